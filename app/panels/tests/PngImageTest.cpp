/*
 * Checks that DecodePng turns grey, RGB and RGBA files into four bytes per pixel. It also checks
 * that broken, empty, missing and oversized files are refused with an error naming the file, and
 * that the failure texts name their preview image.
 */
#include "app/panels/core/PngImage.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "app/panels/core/PreviewImages.h"
#include "app/language/LanguageEntries.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

// Writes pixels of the given libpng format (one byte per channel unless 16-bit).
void WritePng(const std::filesystem::path& file, int width, int height, png_uint_32 format,
              const std::vector<unsigned char>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // A row stride of 0 lets libpng derive it from width and format; a failed write stops the test
    // with libpng's message.
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr)) << image.message;
}

TEST(DecodePng, ColourTypesBecomeRgba) {
    test::TempDir dir;
    WritePng(dir / "grey.png", 2, 1, PNG_FORMAT_GRAY, {0x10, 0xF0});
    WritePng(dir / "rgb.png", 1, 2, PNG_FORMAT_RGB, {1, 2, 3, 200, 100, 50});
    WritePng(dir / "rgba.png", 1, 1, PNG_FORMAT_RGBA, {9, 8, 7, 128});

    std::string error;
    const auto grey = DecodePng(dir / "grey.png", &error);
    ASSERT_TRUE(grey) << error;
    EXPECT_EQ(grey->width, 2);
    EXPECT_EQ(grey->height, 1);
    // Each grey byte fills red, green and blue, and alpha is 255.
    EXPECT_EQ(grey->pixels, (std::vector<std::uint8_t>{0x10, 0x10, 0x10, 255, 0xF0, 0xF0, 0xF0, 255}));

    const auto rgb = DecodePng(dir / "rgb.png", &error);
    ASSERT_TRUE(rgb) << error;
    EXPECT_EQ(rgb->height, 2);
    // RGB gains an opaque alpha byte per pixel.
    EXPECT_EQ(rgb->pixels, (std::vector<std::uint8_t>{1, 2, 3, 255, 200, 100, 50, 255}));

    const auto rgba = DecodePng(dir / "rgba.png", &error);
    ASSERT_TRUE(rgba) << error;
    EXPECT_EQ(rgba->pixels, (std::vector<std::uint8_t>{9, 8, 7, 128}));
}

TEST(DecodePng, BadFilesAreRefusedWithAReason) {
    test::TempDir dir;
    WritePng(dir / "good.png", 16, 16, PNG_FORMAT_RGB, std::vector<unsigned char>(16 * 16 * 3, 77));
    const std::string good = test::ReadFile(dir / "good.png");
    // Half of a valid file keeps the signature but cuts off the image data.
    test::WriteFile(dir / "truncated.png", good.substr(0, good.size() / 2));
    test::WriteFile(dir / "text.png", "this is not an image");
    test::WriteFile(dir / "empty.png", "");
    // Too wide to be a preview: refused before any pixel memory is taken.
    WritePng(dir / "wide.png", kMaxPngSide + 1, 1, PNG_FORMAT_GRAY, std::vector<unsigned char>(kMaxPngSide + 1, 0));

    for (const char* name : {"truncated.png", "text.png", "empty.png", "missing.png", "wide.png"}) {
        std::string error;
        EXPECT_FALSE(DecodePng(dir / name, &error)) << name;
        // For every case the error must contain the file's own name.
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

TEST(FailureMessage, EntryTextAndSuffix) {
    LanguageTable language;
    language[lang::kPreviewImageLoadFailed] = "Bild fehlt";
    // The entry's text is followed directly by the suffix.
    EXPECT_EQ(FailureMessage(language, PreviewLoadFailure(1)), "Bild fehlt\nStein_0");
    // An id of -1 or kEntryCount, both outside the table, gives the suffix alone.
    EXPECT_EQ(FailureMessage(language, {-1, "only"}), "only");
    EXPECT_EQ(FailureMessage(language, {lang::kEntryCount, "x"}), "x");
}

TEST(PreviewFailures, NameTheImage) {
    EXPECT_EQ(PreviewLoadFailure(0), (FailureText{lang::kPreviewImageLoadFailed, "\nGras_0"}));
    EXPECT_EQ(PreviewLoadFailure(1), (FailureText{lang::kPreviewImageLoadFailed, "\nStein_0"}));
    // Load and scale failures differ in their entry but share the image's suffix.
    EXPECT_EQ(PreviewScaleFailure(1), (FailureText{lang::kPreviewImageScaleFailed, "\nStein_0"}));
}

}  // namespace
}  // namespace orv::app
