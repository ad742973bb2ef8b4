// The ring of the terrain tools: on the ground as the terrain interpolates it, at the chosen
// radius, cut where there is no loaded ground, and for the point tool around the very point
// the tool moves.

#include <gtest/gtest.h>

#include <cmath>

#include "TerrainFixture.h"
#include "editing/core/BrushOutline.h"
#include "editing/core/TerrainBrushes.h"
#include "editing/core/ToolDispatch.h"

namespace orv::editing::test {
namespace {

constexpr float kHalfWidth = 0.2f;

double Distance(const OutlinePoint& p, double cx, double cz) { return std::hypot(p.x - cx, p.z - cz); }

std::size_t Corners(const BrushOutline& outline) {
    std::size_t n = 0;
    for (const OutlineRun& run : outline.runs) n += run.size();
    return n;
}

// Every corner lies on the ground, inner corners on the inner circle and outer ones on the outer.
void ExpectOnTheGround(TerrainFixture& terrain, const BrushOutline& outline, double cx, double cz, float radius,
                       float halfWidth) {
    for (const OutlineRun& run : outline.runs) {
        ASSERT_EQ(run.size() % 2, 0u);
        for (std::size_t k = 0; k < run.size(); ++k) {
            const OutlinePoint& p = run[k];
            const double wanted = k % 2 == 0 ? std::max(0.0f, radius - halfWidth) : radius + halfWidth;
            ASSERT_NEAR(Distance(p, cx, cz), wanted, 1e-3 * (1 + wanted)) << k;
            ASSERT_EQ(p.y, terrain.HeightAt(p.x, p.z)) << p.x << ", " << p.z;
        }
    }
}

TEST(BrushOutline, LiesOnTheReliefAtTheChosenRadiusAllAround) {
    TerrainFixture terrain(4);
    std::size_t corners = 0;
    // From the default radius to one that spans the corner of four tiles.
    for (float radius : {1.0f, 10.0f, 40.0f, 300.0f}) {
        SCOPED_TRACE(radius);
        const double cx = 1024.3, cz = 1000.7;
        const BrushOutline outline = RingOutline(terrain.target, radius, kHalfWidth, cx, cz);
        ASSERT_EQ(outline.runs.size(), 1u);
        const OutlineRun& run = outline.runs.front();
        ASSERT_GE(run.size(), 4u);
        // Closed: it ends where it began.
        EXPECT_EQ(run[0].x, run[run.size() - 2].x);
        EXPECT_EQ(run[1].z, run[run.size() - 1].z);
        ExpectOnTheGround(terrain, outline, cx, cz, radius, kHalfWidth);
        // A larger ring has at least as many corners, and a large one follows the relief closely.
        EXPECT_GE(Corners(outline), corners);
        corners = Corners(outline);
        if (radius >= 40) {
            for (std::size_t k = 2; k < run.size(); k += 2)
                ASSERT_LE(std::hypot(run[k].x - run[k - 2].x, run[k].z - run[k - 2].z), 1.01) << k;
        }
    }
}

TEST(BrushOutline, IsCutWhereThereIsNoLoadedGround) {
    // Tiles (1, 0) and (0, 1) are not loaded.
    auto loaded = [](std::int64_t row, std::int64_t col) { return row == col; };
    TerrainFixture terrain(2, loaded);
    struct Case {
        const char* name;
        double cx, cz;
        float radius;
        std::size_t runs;
    };
    const Case cases[] = {
        {"over the world's edge at X = 0", 5.0, 300.0, 10.0f, 1},
        {"over the corner at the origin", 3.0, 3.0, 10.0f, 1},
        {"into a tile that is not loaded", 500.0, 256.0, 30.0f, 1},
        {"around the corner of two tiles that are not loaded", 512.0, 511.0, 40.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BrushOutline outline = RingOutline(terrain.target, c.radius, kHalfWidth, c.cx, c.cz);
        EXPECT_EQ(outline.runs.size(), c.runs);
        ExpectOnTheGround(terrain, outline, c.cx, c.cz, c.radius, kHalfWidth);
        for (const OutlineRun& run : outline.runs) {
            for (const OutlinePoint& p : run) {
                ASSERT_GE(p.x, 0.0f);
                ASSERT_GE(p.z, 0.0f);
                const world::TileIndex t = terrain.target.TileOf(p.x, p.z);
                ASSERT_TRUE(loaded(t.row, t.col)) << p.x << ", " << p.z;
            }
            // The stretches join up: no two corners of a stretch are further apart than a step.
            for (std::size_t k = 2; k < run.size(); k += 2)
                ASSERT_LE(std::hypot(run[k].x - run[k - 2].x, run[k].z - run[k - 2].z), 2.0) << k;
        }
    }
    // Wholly outside the world, or on a tile that is not loaded: no ring.
    EXPECT_TRUE(RingOutline(terrain.target, 10, kHalfWidth, -50.0, 300.0).empty());
    EXPECT_TRUE(RingOutline(terrain.target, 10, kHalfWidth, 768.0, 256.0).empty());
}

TEST(BrushOutline, ThePointToolsRingSurroundsThePointItMoves) {
    TerrainFixture terrain(2);
    constexpr float kMarker = 0.35f;
    // Picked points inside a tile, on the shared edge, and at the corner of four tiles.
    for (auto [px, pz] : {std::pair{100.4, 200.6}, {512.2, 300.49}, {511.6, 511.5}, {700.5, 3.5}}) {
        SCOPED_TRACE(testing::Message() << px << ", " << pz);
        const BrushOutline marker = ToolOutline(terrain.target, ToolMode::PointHeightMode, 25.0f, 0.05f, kMarker, px, pz);
        ASSERT_EQ(marker.runs.size(), 1u);
        // Where the tool writes: the one point whose height changes on its own tile.
        SetPointHeight(terrain.target, px, 0.0, pz, 1000.0f);
        const world::TileIndex t = terrain.target.TileOf(px, pz);
        const TileViews& tile = *terrain.target.Loaded(t.row, t.col);
        // The centre: the mean of the corners, the closing pair (the first again) left out.
        const OutlineRun& run = marker.runs.front();
        double mx = 0, mz = 0;
        for (std::size_t k = 0; k + 2 < run.size(); ++k) {
            mx += run[k].x;
            mz += run[k].z;
        }
        mx /= static_cast<double>(run.size() - 2);
        mz /= static_cast<double>(run.size() - 2);
        const auto i = static_cast<int>(std::lround(mx - static_cast<double>(tile.heights.PointX(0))));
        const auto j = static_cast<int>(std::lround(static_cast<double>(tile.heights.PointZ(0)) - mz));
        ASSERT_TRUE(i >= 0 && i <= kLastPoint && j >= 0 && j <= kLastPoint);
        EXPECT_NEAR(mx, tile.heights.PointX(i), 1e-3);
        EXPECT_NEAR(mz, tile.heights.PointZ(j), 1e-3);
        EXPECT_EQ(terrain.height(t.row, t.col, i, j), 1000.0f) << "the marker is on another point than the tool's";
    }
}

TEST(BrushOutline, EachToolShowsItsOwnRingAndTheObjectToolsNone) {
    TerrainFixture terrain(1);
    const double px = 200.3, pz = 300.8;
    auto outline = [&](ToolMode mode) {
        return ToolOutline(terrain.target, mode, 12.0f, kHalfWidth, 0.35f, px, pz);
    };
    for (ToolMode mode : {ToolMode::RaiseLowerMode, ToolMode::LevelMode, ToolMode::SmoothMode, ToolMode::PaintMode}) {
        const BrushOutline ring = outline(mode);
        ASSERT_EQ(ring.runs.size(), 1u);
        EXPECT_NEAR(Distance(ring.runs.front()[1], px, pz), 12.0 + kHalfWidth, 1e-3);
    }
    for (ToolMode mode : {ToolMode::PlaceMode, ToolMode::SelectMode}) EXPECT_TRUE(outline(mode).empty());
}

}  // namespace
}  // namespace orv::editing::test
