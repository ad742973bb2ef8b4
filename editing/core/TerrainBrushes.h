#pragma once

// The height tools and the texture brush: what a stroke does to a point or a texel, and the
// strokes over the tiles' own buffers (TerrainTarget), declared at the end. The pieces written
// over an access type also serve the walks of one sample at a time that the tests check the
// buffers against. The access type provides:
//   Tile* Loaded(row, col);  world::TileIndex TileOf(x, z);  TileAlong(coordinate);  tilesPerSide();
//   float HeightAt(Tile&, x, z);  TerrainSpace TerrainPosition(Tile&, x, z);
//   float PointHeight(Tile&, i, j);  void WriteHeight(Tile&, i, j, h);
//   float Blend(Tile&, layer, x, y);  void WriteBlend(Tile&, layer, x, y, value).

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "editing/core/BrushDisc.h"
#include "editing/core/HeightView.h"
#include "world/core/TileGrid.h"
#include "world/core/WorldConstants.h"

namespace orv::editing {

enum class HeightBrushMode : int {
    RaiseToLevel = 1,
    LowerToLevel = 2,
    SetLevel = 3,
    SetNegativeLevel = 4,
};

// The new height of a point at height h under the brush; `level` is the mode's target height
// (picked height + v, picked height - v, v or -v).
inline float BrushHeight(HeightBrushMode mode, float h, float level) {
    switch (mode) {
        case HeightBrushMode::RaiseToLevel: return h >= level ? h : level;
        case HeightBrushMode::LowerToLevel: return h >= level ? level : h;
        case HeightBrushMode::SetLevel:
        case HeightBrushMode::SetNegativeLevel: return level;
    }
    return h;
}

inline float BrushLevel(HeightBrushMode mode, double pickedY, float v) {
    switch (mode) {
        case HeightBrushMode::RaiseToLevel: return static_cast<float>(pickedY + static_cast<double>(v));
        case HeightBrushMode::LowerToLevel: return static_cast<float>(pickedY - static_cast<double>(v));
        case HeightBrushMode::SetLevel: return v;
        case HeightBrushMode::SetNegativeLevel: return -v;
    }
    return v;
}

// Calls fn(row, col, i, j) for each copy of point p of tile t that a neighbour holds: tiles
// store their common edge twice. Point i = 512 of row r is point 0 of row r + 1 (world X grows
// with i); point j = 0 of column c is point 512 of column c + 1 (world Z falls as j grows).
template <typename Fn>
void ForEachOtherCopy(world::TileIndex t, PointIndex p, Fn&& fn) {
    const bool rowEdge = p.i == 0 || p.i == kLastPoint;
    const bool colEdge = p.j == 0 || p.j == kLastPoint;
    const std::int64_t dRow = p.i == 0 ? -1 : 1;
    const std::int64_t dCol = p.j == 0 ? 1 : -1;
    const int otherI = p.i == 0 ? kLastPoint : 0;
    const int otherJ = p.j == 0 ? kLastPoint : 0;
    if (rowEdge) fn(t.row + dRow, t.col, otherI, p.j);
    if (colEdge) fn(t.row, t.col + dCol, p.i, otherJ);
    if (rowEdge && colEdge) fn(t.row + dRow, t.col + dCol, otherI, otherJ);
}

// Writes point (i, j) of a tile and every neighbour's copy of it, since copies that differ open
// a crack. A neighbour that is not loaded is owed the height, when the access keeps such debts
// (OweHeight).
template <typename Access>
void WriteSharedPoint(Access& access, world::TileIndex t, typename Access::Tile& tile, PointIndex p, float h) {
    access.WriteHeight(tile, p.i, p.j, h);
    ForEachOtherCopy(t, p, [&](std::int64_t row, std::int64_t col, int i, int j) {
        if (auto* other = access.Loaded(row, col)) access.WriteHeight(*other, i, j, h);
        else if constexpr (requires { access.OweHeight(row, col, i, j, h); }) access.OweHeight(row, col, i, j, h);
    });
}

// Whether a sample lies where the world has terrain points: from 0 to its far edges.
template <typename Access>
bool InsideWorld(const Access& access, double x, double z) {
    const double edge = static_cast<double>(world::TileSize * access.tilesPerSide());
    return x >= 0 && z >= 0 && x <= edge && z <= edge;
}

// The terrain point that the point tool moves for a picked point: the nearest point of the
// tile the picked point lies on.
template <typename Tile>
struct PointTarget {
    world::TileIndex tile;
    Tile* terrain = nullptr;  // null: there is no such point (outside the world, tile not loaded)
    PointIndex point;
};

template <typename Access>
auto PointToolTarget(Access& access, double px, double pz) {
    PointTarget<std::remove_pointer_t<decltype(access.Loaded(0, 0))>> target;
    if (!InsideWorld(access, px, pz)) return target;
    target.tile = access.TileOf(px, pz);
    auto* tile = access.Loaded(target.tile.row, target.tile.col);
    if (!tile) return target;
    target.point = NearestPoint(access.TerrainPosition(*tile, static_cast<float>(px), static_cast<float>(pz)));
    if (InsideGrid(target.point)) target.terrain = tile;
    return target;
}

// Sets the terrain point nearest to the picked point to its height + delta.
template <typename Access>
void SetPointHeight(Access& access, double px, double py, double pz, float delta) {
    const auto target = PointToolTarget(access, px, pz);
    if (!target.terrain) return;
    WriteSharedPoint(access, target.tile, *target.terrain, target.point,
                     static_cast<float>(py + static_cast<double>(delta)));
}

// Rounds halves away from zero.
inline std::int64_t NearestAway(double x) { return static_cast<std::int64_t>(std::llround(x)); }

// The tile of a global texel coordinate along one axis: 1 .. 1024 is tile 0; 0 and below none.
inline std::int64_t TileOfTexel(std::int64_t g) {
    return g > 0 ? (g - 1) / world::BlendTexelsPerTile : -1;
}

// The texel disc of a paint stroke: centre and radius in global texels.
struct TexelDisc {
    std::int64_t cx = 0, cz = 0, d = 0;
    // Texels (cx + j, cz + k) with |k| up to this are in the disc.
    std::int64_t HalfChord(std::int64_t j) const { return NearestAway(std::sqrt(static_cast<double>(d * d - j * j))); }
};

inline TexelDisc TexelDiscOf(float r, double px, double pz) {
    const double texelsPerUnit = static_cast<double>(world::BlendTexelsPerTile) / static_cast<double>(world::TileSize);
    return {NearestAway(px * texelsPerUnit), NearestAway(pz * texelsPerUnit),
            NearestAway(static_cast<double>(r) * texelsPerUnit)};
}

// A blend value counts as full when it rounds to 1, ties to even: above 0.5 and below 1.5.
inline bool CountsAsFull(float b) { return b > 0.5f && b < 1.5f; }


// The strokes over the tiles' own buffers. They run tile span by tile span, with what a span
// shares worked out once, and give the same terrain, to the bit, as a walk of one sample at a
// time would.
class TerrainTarget;
extern template void SetPointHeight(TerrainTarget&, double, double, double, float);

// The disc brush in one of its four modes. Each sample moves its nearest point by the point's
// own height: raising never lowers a point and lowering never raises one. (Measured at the
// sample, between points, the interpolated height written back would drag points toward
// their neighbours frame after frame.)
void HeightBrush(TerrainTarget& target, HeightBrushMode mode, float r, float v, double px, double py, double pz);

// Smoothing: every sample becomes the mean of its height and the mean of its eight neighbours
// (one column and one sample step away), all read before anything is written. `queue` is
// the working buffer between the passes; pass it again to keep its memory. A sample is left
// out, in both passes, when it or a neighbour lies on a tile that is not loaded.
void SmoothBrush(TerrainTarget& target, float r, double px, double pz, std::vector<float>& queue);

// Paints layer c (0 to 2; anything else paints none) in a disc of radius r: the layer gets full
// weight, every other layer that counts as full (above 0.5) loses it. Layer 0 is the base
// under layers 1 and 2 and has no values of its own: painting it, like painting none, clears
// layers 1 and 2 where they count as full.
void TextureBrush(TerrainTarget& target, std::int64_t c, float r, double px, double pz);

}  // namespace orv::editing
