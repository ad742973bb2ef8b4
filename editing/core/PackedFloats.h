#pragma once

// Floats kept compressed, bit for bit, for the undo history. Neighbouring heights and blend
// values differ little, so each value is stored as the difference of its bit pattern from the
// one before, the bytes of those differences grouped by significance (the high bytes are nearly
// all zero), and the whole compressed with zstd.

#include <cstdint>
#include <span>
#include <vector>

namespace orv::editing {

std::vector<std::uint8_t> PackFloats(std::span<const float> values);

// Fills `values` from what PackFloats made of as many floats; throws std::runtime_error when the
// bytes hold anything else.
void UnpackFloats(std::span<const std::uint8_t> packed, std::span<float> values);

}  // namespace orv::editing
