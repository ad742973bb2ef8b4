#include "world/core/TileGrid.h"

#include "world/core/WorldConstants.h"

namespace orv::world {

bool TileGrid::Resize(int64_t n) {
    if (n < 1 || n > MaxTilesPerSide) return false;
    std::vector<WorldTile> fresh(static_cast<size_t>(n * n));
    cells_.swap(fresh);
    tilesPerSide_ = n;
    return true;
}

void TileGrid::Reset() {
    std::vector<WorldTile> fresh(1);
    cells_.swap(fresh);
    tilesPerSide_ = 0;
}

}  // namespace orv::world
