#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

// 8-bit RGBA pixels, rows top to bottom, no padding.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Larger images are refused rather than allocated: a preview never needs more.
inline constexpr int kMaxPngSide = 8192;

// Decodes a PNG file of any colour type and depth to RGBA. Nothing when the file is missing,
// not a PNG, damaged or too large; error then tells why.
std::optional<RgbaImage> DecodePng(const std::string& path, std::string* error);

}  // namespace orv::app
