#pragma once

// A few tiles of terrain in plain memory, attached to a TerrainTarget with the real tile
// lookup of the rules library.

#include <cmath>
#include <vector>

#include "editing/core/TerrainTarget.h"
#include "editing/core/WorldDocument.h"
#include "rules/client/RulesApi.h"
#include "support/TestRules.h"

namespace orv::editing::test {

// Relief from the world position of a point, so neighbouring tiles agree on their shared edge.
inline float Relief(double x, double z) {
    return static_cast<float>(20.0 * std::sin(x * 0.031) * std::cos(z * 0.017) + 0.01 * x);
}

struct TileData {
    std::vector<float> heights;
    std::vector<float> blend1, blend2;
};

class TerrainFixture {
public:
    // Tiles per side; `loaded(row, col)` says which are attached.
    template <typename LoadedFn>
    TerrainFixture(std::int64_t n, LoadedFn loaded, bool relief = true) : n_(n) {
        target.SetMapping(orv::test::TestRules().TerrainTile);
        target.Reset(n);
        data_.resize(static_cast<std::size_t>(n * n));
        for (std::int64_t row = 0; row < n; ++row) {
            for (std::int64_t col = 0; col < n; ++col) {
                TileData& d = data(row, col);
                d.heights.resize(TerrainPointsPerSide * TerrainPointsPerSide);
                for (int j = 0; j < TerrainPointsPerSide; ++j)
                    for (int i = 0; i < TerrainPointsPerSide; ++i)
                        d.heights[static_cast<std::size_t>(j * TerrainPointsPerSide + i)] =
                            relief ? Relief(512.0 * static_cast<double>(row) + i, 512.0 * static_cast<double>(col) + 512 - j) : 0.0f;
                d.blend1.assign(world::BlendTexelsPerTile * world::BlendTexelsPerTile, 0.0f);
                d.blend2.assign(world::BlendTexelsPerTile * world::BlendTexelsPerTile, 0.0f);
                if (loaded(row, col)) Attach(row, col);
            }
        }
    }
    explicit TerrainFixture(std::int64_t n, bool relief = true)
        : TerrainFixture(n, [](std::int64_t, std::int64_t) { return true; }, relief) {}

    void Attach(std::int64_t row, std::int64_t col) {
        TileData& d = data(row, col);
        TileViews views;
        views.row = row;
        views.col = col;
        views.heights = {d.heights.data(), static_cast<float>(512 * row + 256), static_cast<float>(512 * col + 256)};
        views.blend = {d.blend1.data(), d.blend2.data()};
        target.Attach(views);
    }

    TileData& data(std::int64_t row, std::int64_t col) { return data_[static_cast<std::size_t>(row * n_ + col)]; }
    float& height(std::int64_t row, std::int64_t col, int i, int j) {
        return data(row, col).heights[static_cast<std::size_t>(j * TerrainPointsPerSide + i)];
    }
    float& blend(std::int64_t row, std::int64_t col, int layer, int x, int y) {
        auto& v = layer == 1 ? data(row, col).blend1 : data(row, col).blend2;
        return v[static_cast<std::size_t>(y * world::BlendTexelsPerTile + x)];
    }
    // The world height at a position, read from the tile the rules library assigns.
    float HeightAt(double x, double z) {
        const world::TileIndex t = target.TileOf(x, z);
        return target.Loaded(t.row, t.col)->heights.HeightAt(static_cast<float>(x), static_cast<float>(z));
    }
    std::vector<TileData> Snapshot() const { return data_; }
    bool Same(const std::vector<TileData>& other) const {
        for (std::size_t k = 0; k < data_.size(); ++k)
            if (data_[k].heights != other[k].heights || data_[k].blend1 != other[k].blend1 ||
                data_[k].blend2 != other[k].blend2)
                return false;
        return true;
    }

    // The terrain target is the document's, which gives it to the strokes' commands.
    WorldDocument document;
    TerrainTarget& target = document.terrain();

private:
    std::int64_t n_;
    std::vector<TileData> data_;
};

}  // namespace orv::editing::test
