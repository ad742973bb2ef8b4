/*
 * Bounds and resets the tile grid's storage: Resize checks the side against memory before swapping
 * in a new block, and Reset returns to one placeholder cell.
 */
#include "world/core/TileGrid.h"

#include <unistd.h>

namespace orv::world {

// The limit is 1 << 20 tiles a side, or 2^40 cells. For example, n = 128 gives 16,384 cells.
bool GridFitsInMemory(int64_t n) {
    // Beyond this side the cell count alone would not fit the index arithmetic.
    constexpr int64_t kLargestSide = 1 << 20;
    if (n < 1 || n > kLargestSide) return false;
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    // When sysconf reports no value, the machine is assumed to have 1 GiB.
    const uint64_t memory = pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize)
                                                      : uint64_t{1} << 30;
    const auto cells = static_cast<uint64_t>(n) * static_cast<uint64_t>(n);
    return cells * sizeof(WorldTile) <= memory / 4;
}

bool TileGrid::Resize(int64_t n) {
    if (!GridFitsInMemory(n)) return false;
    // The new block is built before the swap, so a throwing allocation leaves the old grid
    // untouched.
    std::vector<WorldTile> fresh(static_cast<size_t>(n * n));
    cells_.swap(fresh);
    tilesPerSide_ = n;
    return true;
}

void TileGrid::Reset() {
    // One cell remains so that cell(0, 0) stays valid while tilesPerSide is 0, since index then
    // multiplies by 1.
    std::vector<WorldTile> fresh(1);
    cells_.swap(fresh);
    tilesPerSide_ = 0;
}

}  // namespace orv::world
