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
    float* heights = nullptr;  // 513 x 513, row j (v) after row, point i (u) within a row
    float centreX = 0;         // the terrain's position: the tile's centre
    float centreZ = 0;

    float& at(int i, int j) const { return heights[static_cast<std::int64_t>(j) * TerrainPointsPerSide + i]; }

    TerrainSpace TerrainPosition(float x, float z) const {
        const float base = -static_cast<float>(world::TileSize) * 0.5f;
        const float scale = static_cast<float>(world::TileSize) / static_cast<float>(kLastPoint);
        return {(x - base - centreX) / (static_cast<float>(kLastPoint) * scale),
                (z + base - centreZ) / (static_cast<float>(kLastPoint) * -scale)};
    }

    // The stored height with the indices held inside the grid.
    float Point(long x, long y) const {
        x = x < 0 ? 0 : (x > kLastPoint ? kLastPoint : x);
        y = y < 0 ? 0 : (y > kLastPoint ? kLastPoint : y);
        return heights[y * TerrainPointsPerSide + x];
    }

    float HeightAtTerrain(float x, float y) const;
    float HeightAt(float worldX, float worldZ) const {
        const TerrainSpace t = TerrainPosition(worldX, worldZ);
        return HeightAtTerrain(t.u, t.v);
    }
};

// The nearest terrain point of a terrain-space position; may lie outside 0 .. 512.
inline PointIndex NearestPoint(TerrainSpace t) {
    return {static_cast<int>(RoundHalfEven(t.u * static_cast<float>(kLastPoint))),
            static_cast<int>(RoundHalfEven(t.v * static_cast<float>(kLastPoint)))};
}

inline bool InsideGrid(PointIndex p) { return p.i >= 0 && p.j >= 0 && p.i <= kLastPoint && p.j <= kLastPoint; }

// The triangle plane through the four surrounding points, as the engine picks it.
inline float HeightView::HeightAtTerrain(float x, float y) const {
    const float factor = static_cast<float>(TerrainPointsPerSide) - 1.0f;
    const float invFactor = 1.0f / factor;
    const long startX = static_cast<long>(x * factor);
    const long startY = static_cast<long>(y * factor);
    long endX = startX + 1;
    long endY = startY + 1;
    const float startXTS = static_cast<float>(startX) * invFactor;
    const float startYTS = static_cast<float>(startY) * invFactor;
    const float endXTS = static_cast<float>(endX) * invFactor;
    const float endYTS = static_cast<float>(endY) * invFactor;
    endX = endX < kLastPoint ? endX : kLastPoint;
    endY = endY < kLastPoint ? endY : kLastPoint;
    const float xParam = (x - startXTS) / invFactor;
    const float yParam = (y - startYTS) / invFactor;

    struct V {
        float x, y, z;
    };
    const V v0{startXTS, startYTS, Point(startX, startY)};
    const V v1{endXTS, startYTS, Point(endX, startY)};
    const V v2{endXTS, endYTS, Point(endX, endY)};
    const V v3{startXTS, endYTS, Point(startX, endY)};

    const V* a;
    const V* b;
    const V* c;
    if (startY % 2) {
        if ((1.0 - static_cast<double>(yParam)) > static_cast<double>(xParam)) {
            a = &v0, b = &v1, c = &v3;
        } else {
            a = &v1, b = &v2, c = &v3;
        }
    } else {
        if (yParam > xParam) {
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
    return (-n.x * x - n.y * y - w) / n.z;
}

}  // namespace orv::editing
