#pragma once

// The height tools and the texture brush as walks of one sample at a time over any access type
// (see editing/core/TerrainBrushes.h): the reference that the strokes over the tiles' own
// buffers are checked against, through the same buffers or through the engine's per-call
// interface. Declared beside the buffer strokes, so that one call picks the walk by the access.

#include <cstdint>
#include <vector>

#include "editing/core/BrushDisc.h"
#include "editing/core/TerrainBrushes.h"

namespace orv::editing {

template <typename Access>
void HeightBrush(Access& access, HeightBrushMode mode, float r, float v, double px, double py, double pz) {
    const float level = BrushLevel(mode, py, v);
    const double edge = static_cast<double>(world::TileSize * access.tilesPerSide());
    // Column by column: the tile row of a column is looked up once.
    ForEachDiscColumn(r, [&](const DiscColumn& col) {
        const double x = px + static_cast<double>(col.dx);
        if (!(x >= 0 && x <= edge)) return;
        const std::int64_t row = access.TileAlong(x);
        const float fx = static_cast<float>(x);
        float dz = -col.s;
        for (std::int64_t k = 0; k < col.samples; ++k, dz = dz + col.step) {
            const double z = pz + static_cast<double>(dz);
            if (!(z >= 0 && z <= edge)) continue;
            const world::TileIndex t{row, access.TileAlong(z)};
            auto* tile = access.Loaded(t.row, t.col);
            if (!tile) continue;
            const PointIndex p = NearestPoint(access.TerrainPosition(*tile, fx, static_cast<float>(z)));
            if (!InsideGrid(p)) continue;
            const float h = access.PointHeight(*tile, p.i, p.j);
            const float next = BrushHeight(mode, h, level);
            if (next != h) WriteSharedPoint(access, t, *tile, p, next);
        }
    });
}

template <typename Access>
void SmoothBrush(Access& access, float r, double px, double pz, std::vector<float>& queue) {
    queue.clear();
    const float ex = r / static_cast<float>(DiscColumnsHalf(r));
    const double edge = static_cast<double>(world::TileSize * access.tilesPerSide());
    using Tile = typename Access::Tile;
    // fn(xs, zs, tiles): positions one step before, at and after the sample on each axis, and
    // the tile of each of the nine combinations, tiles[a][b] for xs[a], zs[b].
    auto forEachSample = [&](auto&& fn) {
        ForEachDiscColumn(r, [&](const DiscColumn& col) {
            const double x = px + static_cast<double>(col.dx);
            if (!(x >= 0 && x <= edge)) return;
            const double xs[3] = {x + static_cast<double>(-ex), x, x + static_cast<double>(ex)};
            const std::int64_t rows[3] = {access.TileAlong(xs[0]), access.TileAlong(xs[1]), access.TileAlong(xs[2])};
            float dz = -col.s;
            for (std::int64_t k = 0; k < col.samples; ++k, dz = dz + col.step) {
                const double z = pz + static_cast<double>(dz);
                if (!(z >= 0 && z <= edge)) continue;
                const double zs[3] = {z + static_cast<double>(-col.step), z, z + static_cast<double>(col.step)};
                const std::int64_t cols[3] = {access.TileAlong(zs[0]), access.TileAlong(zs[1]),
                                              access.TileAlong(zs[2])};
                Tile* tiles[3][3];
                bool loaded = true;
                for (int a = 0; a < 3 && loaded; ++a)
                    for (int b = 0; b < 3 && loaded; ++b) loaded = (tiles[a][b] = access.Loaded(rows[a], cols[b])) != nullptr;
                if (!loaded) continue;
                fn(xs, zs, tiles, world::TileIndex{rows[1], cols[1]});
            }
        });
    };
    // The neighbours in their reading order, as (x step, z step) + 1.
    static constexpr int kOrder[8][2] = {{2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 2}, {0, 0}, {0, 1}, {0, 2}};
    forEachSample([&](const double* xs, const double* zs, Tile* (*tiles)[3], world::TileIndex) {
        const float h = access.HeightAt(*tiles[1][1], static_cast<float>(xs[1]), static_cast<float>(zs[1]));
        float sum = 0;
        for (const auto& n : kOrder)
            sum += access.HeightAt(*tiles[n[0]][n[1]], static_cast<float>(xs[n[0]]), static_cast<float>(zs[n[1]]));
        queue.push_back((sum / 8.0f + h) / 2.0f);
    });
    std::size_t next = 0;
    forEachSample([&](const double* xs, const double* zs, Tile* (*tiles)[3], world::TileIndex t) {
        const float value = queue[next++];
        const PointIndex p =
            NearestPoint(access.TerrainPosition(*tiles[1][1], static_cast<float>(xs[1]), static_cast<float>(zs[1])));
        if (InsideGrid(p)) WriteSharedPoint(access, t, *tiles[1][1], p, value);
    });
}
template <typename Access>
void TextureBrush(Access& access, std::int64_t c, float r, double px, double pz) {
    const TexelDisc disc = TexelDiscOf(r, px, pz);
    const std::int64_t n = access.tilesPerSide();
    for (std::int64_t j = -disc.d; j <= disc.d; ++j) {
        const std::int64_t half = disc.HalfChord(j);
        const std::int64_t gx = disc.cx + j;
        const std::int64_t row = TileOfTexel(gx);
        if (row < 0 || row > n - 1) continue;
        const int x = static_cast<int>(gx - row * world::BlendTexelsPerTile - 1);
        for (std::int64_t k = -half; k <= half; ++k) {
            const std::int64_t gz = disc.cz + k;
            const std::int64_t col = TileOfTexel(gz);
            if (col < 0 || col > n - 1) continue;
            auto* tile = access.Loaded(row, col);
            if (!tile) continue;
            const int y = static_cast<int>(gz - col * world::BlendTexelsPerTile - 1);
            for (int layer = 1; layer <= 2; ++layer) {
                const bool full = CountsAsFull(access.Blend(*tile, layer, x, y));
                if (full && layer != c)
                    access.WriteBlend(*tile, layer, x, y, 0.0f);
                else if (layer == c && !full)
                    access.WriteBlend(*tile, layer, x, y, 1.0f);
            }
        }
    }
}
}  // namespace orv::editing
