#include "world/core/OwedEdges.h"

#include "world/core/WorldConstants.h"

namespace orv::world {

void OwedEdges::Owe(TileIndex tile, int i, int j, float h) {
    owed_[{tile.row, tile.col}][static_cast<std::int64_t>(j) * TerrainPointsPerSide + i] = h;
}

bool OwedEdges::PayInto(TileIndex tile, float* heights) const {
    const auto owed = owed_.find({tile.row, tile.col});
    if (owed == owed_.end()) return false;
    for (const auto& [point, h] : owed->second) heights[point] = h;
    return true;
}

std::vector<TileIndex> OwedEdges::Tiles() const {
    std::vector<TileIndex> tiles;
    for (const auto& [tile, points] : owed_) tiles.push_back({tile.first, tile.second});
    return tiles;
}

}  // namespace orv::world
