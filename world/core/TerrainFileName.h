#pragma once

#include <cstdint>
#include <string>

namespace orv::world {

// A tile's terrain lives in a terrain group of its own, holding one terrain at slot (0, 0).
// The group is given a prefix relative to the world's resource location and this extension,
// and names the file of slot (0, 0) "<prefix>_00000000.<extension>".
inline constexpr const char* TerrainFileExtension = "Dat";

std::string TerrainFilePrefix(int64_t row, int64_t col);    // "terrain3X12"
std::string TerrainFileName(int64_t row, int64_t col);      // "terrain3X12_00000000.Dat"

}  // namespace orv::world
