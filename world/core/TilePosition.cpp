#include "world/core/TilePosition.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "rules/client/RulesApi.h"
#include "world/core/WorldConstants.h"

namespace orv::world {

namespace {
// The rules library takes 32-bit floats; keep huge doubles at the float range, which
// still lands past the world's far edge.
float ToFloatCoordinate(double v) {
    if (std::isnan(v)) return NAN;
    return static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}
}  // namespace

TileIndex TileOfPosition(const rules::RulesApi& rules, int64_t tilesPerSide, double x, double z) {
    return TileIndex{
        static_cast<int64_t>(rules.TerrainTile(ToFloatCoordinate(x), tilesPerSide, TileSize)),
        static_cast<int64_t>(rules.TerrainTile(ToFloatCoordinate(z), tilesPerSide, TileSize)),
    };
}

}  // namespace orv::world
