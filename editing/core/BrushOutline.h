#pragma once

// Where the chosen terrain tool will act, as the ring drawn on the ground under the pointer:
// the rim of the brush disc, or a small ring around the point the point tool moves. The ring
// is a band between two circles, each corner lying on the terrain as the engine draws it, so
// that it lies on hills and slopes rather than through them.

#include <cstdint>
#include <vector>

#include "editing/core/TerrainTarget.h"
#include "editing/core/ToolDispatch.h"

namespace orv::editing {

struct OutlinePoint {
    float x = 0, y = 0, z = 0;
};

// One unbroken stretch of the band: inner and outer corner, pair after pair around the circle.
using OutlineRun = std::vector<OutlinePoint>;

// The band is cut where either corner has no loaded ground under it (outside the world, or a
// tile that is not loaded), so it never hangs in the air.
struct BrushOutline {
    std::vector<OutlineRun> runs;
    bool empty() const { return runs.empty(); }
};

// The band from radius - halfWidth to radius + halfWidth around (cx, cz).
BrushOutline RingOutline(const TerrainTarget& target, float radius, float halfWidth, double cx, double cz);

// The ring of a tool around the picked point: for the disc tools the disc's rim at `radius`;
// for the point tool a ring of `markerRadius` around the terrain point it will move. Empty for
// the object tools and where there is no ground.
BrushOutline ToolOutline(const TerrainTarget& target, ToolMode mode, float radius, float halfWidth,
                         float markerRadius, double px, double pz);

// The ground height under (x, z) as the engine gives it, when a loaded tile lies there.
bool GroundHeight(const TerrainTarget& target, double x, double z, float& height);

}  // namespace orv::editing
