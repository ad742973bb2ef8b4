#include "editing/core/PackedFloats.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

namespace orv::editing {
namespace {

std::vector<float> FromBits(std::initializer_list<std::uint32_t> bits) {
    std::vector<float> values;
    for (std::uint32_t b : bits) values.push_back(std::bit_cast<float>(b));
    return values;
}

TEST(PackedFloats, EveryBitPatternComesBackAndSmoothValuesPackSmall) {
    std::vector<float> random(10000);
    std::mt19937 bits(7);
    for (float& v : random) v = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    std::vector<float> relief(513 * 513);
    for (std::size_t k = 0; k < relief.size(); ++k)
        relief[k] = static_cast<float>(20.0 * std::sin(static_cast<double>(k % 513) * 0.031) * std::cos(static_cast<double>(k / 513) * 0.017));
    const std::vector<std::vector<float>> cases = {
        {},
        {0.0f},
        // Signed zero, infinities, NaNs with payloads (quiet and signalling), the smallest
        // subnormal, the extremes, all bits set; then jumps between far apart patterns.
        FromBits({0x80000000u, 0x7f800000u, 0xff800000u, 0x7fc12345u, 0x7f800001u, 0x00000001u, 0x7f7fffffu,
                  0x80800000u, 0xffffffffu, 0x00000000u, 0xffffffffu}),
        random,
        relief,
    };
    for (const std::vector<float>& values : cases) {
        SCOPED_TRACE(values.size());
        const std::vector<std::uint8_t> packed = PackFloats(values);
        std::vector<float> back(values.size(), 1.0f);
        UnpackFloats(packed, back);
        EXPECT_TRUE(values.empty() || std::memcmp(back.data(), values.data(), values.size() * sizeof(float)) == 0);
    }
    // Differences of neighbours: smooth relief packs to well under its raw size (plain zstd
    // keeps about nine tenths of it), a level plateau to almost nothing.
    EXPECT_LT(PackFloats(relief).size(), relief.size() * sizeof(float) * 2 / 3);
    const std::vector<float> plateau(relief.size(), 12.5f);
    EXPECT_LT(PackFloats(plateau).size(), plateau.size() * sizeof(float) / 100);
}

TEST(PackedFloats, BytesThatHoldOtherValuesThrow) {
    std::vector<float> values(1000, 3.5f);
    values[10] = -1.0f;
    std::vector<std::uint8_t> packed = PackFloats(values);
    std::vector<float> fewer(999);
    EXPECT_THROW(UnpackFloats(packed, fewer), std::runtime_error);
    packed.resize(packed.size() / 2);
    EXPECT_THROW(UnpackFloats(packed, values), std::runtime_error);
}

}  // namespace
}  // namespace orv::editing
