#include "world/core/TerrainFileName.h"

namespace orv::world {

std::string TerrainFilePrefix(int64_t row, int64_t col) {
    return "terrain" + std::to_string(row) + "X" + std::to_string(col);
}

std::string TerrainFileName(int64_t row, int64_t col) {
    // The terrain group appends the packed slot index (0 for slot (0, 0)) as 8 hex digits.
    return TerrainFilePrefix(row, col) + "_00000000." + TerrainFileExtension;
}

}  // namespace orv::world
