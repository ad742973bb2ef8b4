#pragma once

#include <cstdint>

#include "world/core/TileGrid.h"

namespace orv::rules {
struct RulesApi;
}

namespace orv::world {

// The tile of a world position, by the rules library's TerrainTile on X (row) and Z (col),
// which clamps positions outside the world to the border tiles. tilesPerSide must be >= 1.
TileIndex TileOfPosition(const rules::RulesApi& rules, int64_t tilesPerSide, double x, double z);

}  // namespace orv::world
