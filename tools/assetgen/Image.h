#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orv::assetgen {

// An 8-bit image, rows top to bottom, channels interleaved (1 grey, 3 RGB, 4 RGBA).
struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int w, int h, int c)
        : width(w), height(h), channels(c), pixels(static_cast<std::size_t>(w) * h * c) {}

    std::uint8_t* At(int x, int y) {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
    }
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
    }
};

// Clamps and rounds a colour channel given in [0, 1].
std::uint8_t ToByte(double value);

// PNG files through libpng. Writing carries no time stamp, so equal images give equal bytes.
// Both throw std::runtime_error with libpng's reason on failure.
void WritePng(const std::filesystem::path& file, const Image& image);
Image ReadPng(const std::filesystem::path& file);

}  // namespace orv::assetgen
