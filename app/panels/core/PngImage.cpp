/*
 * Decodes a PNG with libpng's simplified API. The header is read first, and the size is checked
 * against kMaxPngSide before any pixel buffer is allocated. The image is then read into a packed
 * RGBA buffer of width × height × 4 bytes, where a stride of 0 means no row padding. Each failure
 * frees the png_image and reports the reason through error.
 */
#include "app/panels/core/PngImage.h"

#include <png.h>

namespace orv::app {

std::optional<RgbaImage> DecodePng(const std::string& path, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    auto fail = [&](const std::string& why) -> std::optional<RgbaImage> {
        if (error) *error = why;
        png_image_free(&image);
        return std::nullopt;
    };
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return fail(path + ": " + image.message);
    if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide || image.height > kMaxPngSide)
        return fail(path + ": image size out of range");
    image.format = PNG_FORMAT_RGBA;
    RgbaImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr))
        return fail(path + ": " + image.message);
    return result;
}

}  // namespace orv::app
