/*
 * Reads and writes 8-bit PNG files through libpng's simplified png_image interface, mapping an
 * Image channel count of 1, 3 or 4 to grey, RGB or RGBA. Both directions zero the png_image and
 * set its version before use, as that interface requires, and turn a failing call into
 * std::runtime_error carrying libpng's message.
 */
#include "Image.h"

#include <png.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace orv::assetgen {
namespace {

png_uint_32 FormatFor(int channels) {
    switch (channels) {
        case 1: return PNG_FORMAT_GRAY;
        case 3: return PNG_FORMAT_RGB;
        case 4: return PNG_FORMAT_RGBA;
        default: throw std::invalid_argument("unsupported channel count " + std::to_string(channels));
    }
}

}  // namespace

// Rounds, then clamps, so values outside [0, 1] saturate: 1.2 gives 306, stored as 255; -0.1 gives
// -26, stored as 0.
std::uint8_t ToByte(double value) {
    const double v = std::round(value * 255.0);
    return static_cast<std::uint8_t>(v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v));
}

void WritePng(const std::filesystem::path& file, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * image.channels)
        throw std::invalid_argument("inconsistent image for " + file.string());
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = FormatFor(image.channels);
    const int ok = png_image_write_to_file(&png, file.c_str(), 0, image.pixels.data(),
                                           image.width * image.channels, nullptr);
    // The message is copied into a string before png_image_free runs.
    const std::string reason = png.message;
    png_image_free(&png);
    if (!ok) throw std::runtime_error("cannot write " + file.string() + ": " + reason);
}

Image ReadPng(const std::filesystem::path& file) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str()))
        throw std::runtime_error("cannot read " + file.string() + ": " + png.message);
    // Keep the stored layout; grey with alpha is widened to RGBA.
    int channels = 3;
    // Grey without alpha stays one channel; any format with the alpha flag, grey with alpha
    // included, reads as four; everything else reads as three.
    if (png.format == PNG_FORMAT_GRAY) channels = 1;
    else if (png.format & PNG_FORMAT_FLAG_ALPHA) channels = 4;
    // Setting format asks libpng to convert to that layout while decoding.
    png.format = channels == 1 ? PNG_FORMAT_GRAY : (channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA);
    Image image(static_cast<int>(png.width), static_cast<int>(png.height), channels);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), image.width * channels, nullptr)) {
        const std::string reason = png.message;
        png_image_free(&png);
        throw std::runtime_error("cannot decode " + file.string() + ": " + reason);
    }
    return image;
}

}  // namespace orv::assetgen
