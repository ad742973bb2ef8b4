#pragma once

// The height tools and the texture brush, written once over an access type so that the same
// walk runs on the tiles' own buffers (TerrainTarget) and, for comparison, through the engine's
// per-call interface. The access type provides:
//   Tile* Loaded(row, col);  world::TileIndex TileOf(x, z);  tilesPerSide();
//   float HeightAt(Tile&, x, z);  TerrainSpace TerrainPosition(Tile&, x, z);
//   float PointHeight(Tile&, i, j);  void WriteHeight(Tile&, i, j, h);
//   float Blend(Tile&, layer, x, y);  void WriteBlend(Tile&, layer, x, y, value).

#include <cmath>
#include <cstdint>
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

inline constexpr std::int64_t kBlendTexelsPerTile = world::BlendTexelsPerTile;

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

// Writes point (i, j) of a tile and the same point of every loaded neighbour that shares it:
// tiles store their common edge twice, and copies that differ open a crack.
template <typename Access>
void WriteSharedPoint(Access& access, world::TileIndex t, typename Access::Tile& tile, PointIndex p, float h) {
    access.WriteHeight(tile, p.i, p.j, h);
    const bool rowEdge = p.i == 0 || p.i == kLastPoint;
    const bool colEdge = p.j == 0 || p.j == kLastPoint;
    if (!rowEdge && !colEdge) return;
    // Point i = 512 of row r is point 0 of row r + 1 (world X grows with i); point j = 0 of
    // column c is point 512 of column c + 1 (world Z falls as j grows).
    const std::int64_t dRow = p.i == 0 ? -1 : 1;
    const std::int64_t dCol = p.j == 0 ? 1 : -1;
    const int otherI = p.i == 0 ? kLastPoint : 0;
    const int otherJ = p.j == 0 ? kLastPoint : 0;
    auto write = [&](std::int64_t row, std::int64_t col, int i, int j) {
        if (auto* other = access.Loaded(row, col)) access.WriteHeight(*other, i, j, h);
    };
    if (rowEdge) write(t.row + dRow, t.col, otherI, p.j);
    if (colEdge) write(t.row, t.col + dCol, p.i, otherJ);
    if (rowEdge && colEdge) write(t.row + dRow, t.col + dCol, otherI, otherJ);
}

// Whether a sample lies where the world has terrain points: from 0 to its far edges.
template <typename Access>
bool InsideWorld(const Access& access, double x, double z) {
    const double edge = static_cast<double>(world::TileSize * access.tilesPerSide());
    return x >= 0 && z >= 0 && x <= edge && z <= edge;
}

// Sets the terrain point nearest to the picked point to its height + delta.
template <typename Access>
void SetPointHeight(Access& access, double px, double py, double pz, float delta) {
    if (!InsideWorld(access, px, pz)) return;
    const world::TileIndex t = access.TileOf(px, pz);
    auto* tile = access.Loaded(t.row, t.col);
    if (!tile) return;
    const PointIndex p =
        NearestPoint(access.TerrainPosition(*tile, static_cast<float>(px), static_cast<float>(pz)));
    if (!InsideGrid(p)) return;
    WriteSharedPoint(access, t, *tile, p, static_cast<float>(py + static_cast<double>(delta)));
}

// The disc brush in one of its four modes. Each sample moves its nearest point by the point's
// own height: raising never lowers a point and lowering never raises one. (Measured at the
// sample, between points, the interpolated height written back would drag points toward
// their neighbours frame after frame.)
template <typename Access>
void HeightBrush(Access& access, HeightBrushMode mode, float r, float v, double px, double py, double pz) {
    const float level = BrushLevel(mode, py, v);
    BrushDisc(r, px, pz, [&](double x, double z, const DiscColumn&) {
        if (!InsideWorld(access, x, z)) return;
        const world::TileIndex t = access.TileOf(x, z);
        auto* tile = access.Loaded(t.row, t.col);
        if (!tile) return;
        const PointIndex p =
            NearestPoint(access.TerrainPosition(*tile, static_cast<float>(x), static_cast<float>(z)));
        if (!InsideGrid(p)) return;
        const float h = access.PointHeight(*tile, p.i, p.j);
        const float next = BrushHeight(mode, h, level);
        if (next != h) WriteSharedPoint(access, t, *tile, p, next);
    });
}

namespace detail {
inline constexpr int kNeighbours = 8;
inline constexpr int kNeighbourX[kNeighbours] = {1, 1, 1, 0, 0, -1, -1, -1};
inline constexpr int kNeighbourZ[kNeighbours] = {-1, 0, 1, -1, 1, -1, 0, 1};
}  // namespace detail

// Smoothing: every sample becomes the mean of its height and the mean of its eight neighbours
// (one column and one sample step away), all read before anything is written. `queue` is
// the working buffer between the passes; pass it again to keep its memory.
template <typename Access>
void SmoothBrush(Access& access, float r, double px, double pz, std::vector<float>& queue) {
    queue.clear();
    const float ex = r / static_cast<float>(DiscColumnsHalf(r));
    // The sample's tile when the sample and all its neighbours lie on loaded tiles.
    auto sampleTile = [&](double x, double z, float ez, world::TileIndex& t) -> typename Access::Tile* {
        if (!InsideWorld(access, x, z)) return nullptr;
        t = access.TileOf(x, z);
        auto* tile = access.Loaded(t.row, t.col);
        if (!tile) return nullptr;
        for (int k = 0; k < detail::kNeighbours; ++k) {
            const world::TileIndex n = access.TileOf(x + static_cast<double>(ex * static_cast<float>(detail::kNeighbourX[k])),
                                                     z + static_cast<double>(ez * static_cast<float>(detail::kNeighbourZ[k])));
            if (!access.Loaded(n.row, n.col)) return nullptr;
        }
        return tile;
    };
    BrushDisc(r, px, pz, [&](double x, double z, const DiscColumn& col) {
        world::TileIndex t;
        auto* tile = sampleTile(x, z, col.step, t);
        if (!tile) return;
        const float h = access.HeightAt(*tile, static_cast<float>(x), static_cast<float>(z));
        float sum = 0;
        for (int k = 0; k < detail::kNeighbours; ++k) {
            const double nx = x + static_cast<double>(ex * static_cast<float>(detail::kNeighbourX[k]));
            const double nz = z + static_cast<double>(col.step * static_cast<float>(detail::kNeighbourZ[k]));
            const world::TileIndex n = access.TileOf(nx, nz);
            sum += access.HeightAt(*access.Loaded(n.row, n.col), static_cast<float>(nx), static_cast<float>(nz));
        }
        queue.push_back((sum / 8.0f + h) / 2.0f);
    });
    std::size_t next = 0;
    BrushDisc(r, px, pz, [&](double x, double z, const DiscColumn& col) {
        world::TileIndex t;
        auto* tile = sampleTile(x, z, col.step, t);
        if (!tile) return;
        const float value = queue[next++];
        const PointIndex p =
            NearestPoint(access.TerrainPosition(*tile, static_cast<float>(x), static_cast<float>(z)));
        if (InsideGrid(p)) WriteSharedPoint(access, t, *tile, p, value);
    });
}

// Rounds halves away from zero.
inline std::int64_t NearestAway(double x) { return static_cast<std::int64_t>(std::llround(x)); }

// The tile of a global texel coordinate along one axis: 1 .. 1024 is tile 0; 0 and below none.
inline std::int64_t TileOfTexel(std::int64_t g) {
    return g > 0 ? (g - 1) / kBlendTexelsPerTile : -1;
}

// Paints layer c (0 to 2; anything else paints none) in a disc of radius r: the layer gets full
// weight, every other layer that counts as full (above 0.5) loses it. Layer 0 is the base
// under layers 1 and 2 and has no values of its own: painting it, like painting none, clears
// layers 1 and 2 where they count as full.
template <typename Access>
void TextureBrush(Access& access, std::int64_t c, float r, double px, double pz) {
    const double texelsPerUnit = static_cast<double>(kBlendTexelsPerTile) / static_cast<double>(world::TileSize);
    const std::int64_t cx = NearestAway(px * texelsPerUnit);
    const std::int64_t cz = NearestAway(pz * texelsPerUnit);
    const std::int64_t d = NearestAway(static_cast<double>(r) * texelsPerUnit);
    const std::int64_t n = access.tilesPerSide();
    for (std::int64_t j = -d; j <= d; ++j) {
        const std::int64_t half = NearestAway(std::sqrt(static_cast<double>(d * d - j * j)));
        const std::int64_t gx = cx + j;
        const std::int64_t row = TileOfTexel(gx);
        if (row < 0 || row > n - 1) continue;
        const int x = static_cast<int>(gx - row * kBlendTexelsPerTile - 1);
        for (std::int64_t k = -half; k <= half; ++k) {
            const std::int64_t gz = cz + k;
            const std::int64_t col = TileOfTexel(gz);
            if (col < 0 || col > n - 1) continue;
            auto* tile = access.Loaded(row, col);
            if (!tile) continue;
            const int y = static_cast<int>(gz - col * kBlendTexelsPerTile - 1);
            for (int layer = 1; layer <= 2; ++layer) {
                const bool full = std::nearbyint(access.Blend(*tile, layer, x, y)) == 1.0f;
                if (full && layer != c)
                    access.WriteBlend(*tile, layer, x, y, 0.0f);
                else if (layer == c && !full)
                    access.WriteBlend(*tile, layer, x, y, 1.0f);
            }
        }
    }
}

// The brushes over the tiles' own buffers are compiled once, in the core library.
class TerrainTarget;
extern template void SetPointHeight(TerrainTarget&, double, double, double, float);
extern template void HeightBrush(TerrainTarget&, HeightBrushMode, float, float, double, double, double);
extern template void SmoothBrush(TerrainTarget&, float, double, double, std::vector<float>&);
extern template void TextureBrush(TerrainTarget&, std::int64_t, float, double, double);

}  // namespace orv::editing
