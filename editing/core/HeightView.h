#pragma once

// One tile's heights as the terrain stores them, and the terrain's own arithmetic over them.
// The interpolation repeats the engine's operation for operation, in 32-bit floats, so that a
// height read here equals the engine's to the bit; the library is built without FMA contraction.

#include <cmath>
#include <cstdint>

#include "editing/core/BrushDisc.h"
#include "world/core/WorldConstants.h"

namespace orv::editing {

using world::TerrainPointsPerSide;
inline constexpr int kLastPoint = TerrainPointsPerSide - 1;

// A position in terrain space: u grows with world X, v against world Z; 0 and 1 are the edges.
struct TerrainSpace {
    float u = 0;
    float v = 0;
};

struct PointIndex {
    int i = 0;  // along u (world X)
    int j = 0;  // along v (toward world -Z)
};

struct HeightView {
    static constexpr float kBase = -static_cast<float>(world::TileSize) * 0.5f;
    static constexpr float kScale = static_cast<float>(world::TileSize) / static_cast<float>(kLastPoint);

    float* heights = nullptr;  // 513 x 513, row j (v) after row, point i (u) within a row
    float centreX = 0;         // the terrain's position: the tile's centre
    float centreZ = 0;

    float& at(int i, int j) const { return heights[static_cast<std::int64_t>(j) * TerrainPointsPerSide + i]; }

    // Each axis alone, so that walks along one axis keep the other fixed.
    float TerrainU(float x) const {
        return (x - kBase - centreX) / (static_cast<float>(kLastPoint) * kScale);
    }
    float TerrainV(float z) const {
        return (z + kBase - centreZ) / (static_cast<float>(kLastPoint) * -kScale);
    }
    TerrainSpace TerrainPosition(float x, float z) const { return {TerrainU(x), TerrainV(z)}; }
    // The world position of point (i, j): the way back from TerrainU and TerrainV.
    float PointX(int i) const { return centreX + kBase + static_cast<float>(i) * kScale; }
    float PointZ(int j) const { return centreZ - kBase - static_cast<float>(j) * kScale; }

    float HeightAtTerrain(float x, float y) const;
    float HeightAt(float worldX, float worldZ) const {
        const TerrainSpace t = TerrainPosition(worldX, worldZ);
        return HeightAtTerrain(t.u, t.v);
    }
};

// The nearest point index of a terrain-space coordinate; may lie outside 0 .. 512.
inline int NearestIndex(float t) { return static_cast<int>(RoundHalfEven(t * static_cast<float>(kLastPoint))); }
inline PointIndex NearestPoint(TerrainSpace t) { return {NearestIndex(t.u), NearestIndex(t.v)}; }

inline bool InsideGrid(PointIndex p) { return p.i >= 0 && p.j >= 0 && p.i <= kLastPoint && p.j <= kLastPoint; }

// The heights along a line of fixed u, as the engine interpolates them. What depends on u
// alone is worked out once, so that a walk along v pays only for the rest.
class HeightLine {
public:
    static constexpr float kFactor = static_cast<float>(TerrainPointsPerSide) - 1.0f;
    static constexpr float kInvFactor = 1.0f / kFactor;

    HeightLine() = default;
    HeightLine(const HeightView& view, float x) : heights_(view.heights), x_(x) {
        const long startX = static_cast<long>(x * kFactor);
        const long endX = startX + 1;
        startXTS_ = static_cast<float>(startX) * kInvFactor;
        endXTS_ = static_cast<float>(endX) * kInvFactor;
        xParam_ = (x - startXTS_) / kInvFactor;
        startX_ = Clamp(startX);
        endX_ = Clamp(endX < kLastPoint ? endX : kLastPoint);
    }

    float At(float y) const;

private:
    static long Clamp(long k) { return k < 0 ? 0 : (k > kLastPoint ? kLastPoint : k); }

    const float* heights_ = nullptr;
    float x_ = 0;
    long startX_ = 0, endX_ = 0;  // held inside the grid for reading
    float startXTS_ = 0, endXTS_ = 0, xParam_ = 0;
};

inline float HeightView::HeightAtTerrain(float x, float y) const { return HeightLine(*this, x).At(y); }

// The triangle plane through the four surrounding points, as the engine picks it.
inline float HeightLine::At(float y) const {
    const long startY = static_cast<long>(y * kFactor);
    long endY = startY + 1;
    const float startYTS = static_cast<float>(startY) * kInvFactor;
    const float endYTS = static_cast<float>(endY) * kInvFactor;
    endY = endY < kLastPoint ? endY : kLastPoint;
    const float yParam = (y - startYTS) / kInvFactor;
    const float* startRow = heights_ + Clamp(startY) * TerrainPointsPerSide;
    const float* endRow = heights_ + Clamp(endY) * TerrainPointsPerSide;

    struct V {
        float x, y, z;
    };
    const V v0{startXTS_, startYTS, startRow[startX_]};
    const V v1{endXTS_, startYTS, startRow[endX_]};
    const V v2{endXTS_, endYTS, endRow[endX_]};
    const V v3{startXTS_, endYTS, endRow[startX_]};

    const V* a;
    const V* b;
    const V* c;
    if (startY % 2) {
        if ((1.0 - static_cast<double>(yParam)) > static_cast<double>(xParam_)) {
            a = &v0, b = &v1, c = &v3;
        } else {
            a = &v1, b = &v2, c = &v3;
        }
    } else {
        if (yParam > xParam_) {
            a = &v0, b = &v2, c = &v3;
        } else {
            a = &v0, b = &v1, c = &v2;
        }
    }
    // Unnormalised face normal (b - a) x (c - a) and w = -(n . a), as the engine's helper.
    const V e1{b->x - a->x, b->y - a->y, b->z - a->z};
    const V e2{c->x - a->x, c->y - a->y, c->z - a->z};
    const V n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    float dot = 0;
    dot += n.x * a->x;
    dot += n.y * a->y;
    dot += n.z * a->z;
    const float w = -dot;
    return (-n.x * x_ - n.y * y - w) / n.z;
}

}  // namespace orv::editing
