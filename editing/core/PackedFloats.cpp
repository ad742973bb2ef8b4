#include "editing/core/PackedFloats.h"

#include <zstd.h>

#include <bit>
#include <stdexcept>

namespace orv::editing {
namespace {

// Fast level: the copy is made once per stroke on a worker thread, and the higher levels save
// little on float data.
constexpr int kLevel = 1;

// Small differences of either sign become small numbers.
std::uint32_t ZigZag(std::uint32_t d) { return (d << 1) ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(d) >> 31); }
std::uint32_t UnZigZag(std::uint32_t z) { return (z >> 1) ^ (0u - (z & 1u)); }

}  // namespace

std::vector<std::uint8_t> PackFloats(std::span<const float> values) {
    const std::size_t n = values.size();
    std::vector<std::uint8_t> planes(n * 4);
    std::uint32_t previous = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(values[k]);
        const std::uint32_t z = ZigZag(bits - previous);
        previous = bits;
        for (std::size_t b = 0; b < 4; ++b) planes[b * n + k] = static_cast<std::uint8_t>(z >> (24 - 8 * b));
    }
    std::vector<std::uint8_t> out(ZSTD_compressBound(planes.size()));
    const std::size_t size = ZSTD_compress(out.data(), out.size(), planes.data(), planes.size(), kLevel);
    if (ZSTD_isError(size)) throw std::runtime_error(ZSTD_getErrorName(size));
    // An exact copy rather than a resize: the history counts what the copy holds.
    return {out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size)};
}

void UnpackFloats(std::span<const std::uint8_t> packed, std::span<float> values) {
    const std::size_t n = values.size();
    if (ZSTD_getFrameContentSize(packed.data(), packed.size()) != n * 4) throw std::runtime_error("packed floats: wrong size");
    std::vector<std::uint8_t> planes(n * 4);
    const std::size_t size = ZSTD_decompress(planes.data(), planes.size(), packed.data(), packed.size());
    if (ZSTD_isError(size) || size != planes.size()) throw std::runtime_error("packed floats: damaged");
    std::uint32_t previous = 0;
    for (std::size_t k = 0; k < n; ++k) {
        std::uint32_t z = 0;
        for (std::size_t b = 0; b < 4; ++b) z |= static_cast<std::uint32_t>(planes[b * n + k]) << (24 - 8 * b);
        previous += UnZigZag(z);
        values[k] = std::bit_cast<float>(previous);
    }
}

}  // namespace orv::editing
