#include "editing/core/TerrainBrushes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TerrainFixture.h"

namespace orv::editing {
namespace {

using test::TerrainFixture;

// World position of point (i, j) of tile (row, col).
double PointX(std::int64_t row, double i) { return 512.0 * static_cast<double>(row) + i; }
double PointZ(std::int64_t col, double j) { return 512.0 * static_cast<double>(col) + 512.0 - j; }

TEST(HeightView, PicksTheTriangleOfEvenAndOddRows) {
    TerrainFixture terrain(1, false);
    // Only the lower right corner v1 of the quad is raised: it counts in one triangle of each row.
    struct Case {
        int j;
        double p, q;
        float expected;
    };
    const Case cases[] = {
        {100, 0.75, 0.25, 4.0f},  // even row, below the diagonal: (v0, v1, v2)
        {100, 0.25, 0.75, 0.0f},  // even row, above it: (v0, v2, v3)
        {101, 0.25, 0.25, 2.0f},  // odd row, (v0, v1, v3)
        {101, 0.75, 0.5, 4.0f},   // odd row, (v1, v2, v3)
    };
    for (const Case& c : cases) {
        terrain.height(0, 0, 201, c.j) = 8.0f;
        EXPECT_NEAR(terrain.HeightAt(PointX(0, 200 + c.p), PointZ(0, c.j + c.q)), c.expected, 1e-3)
            << "row " << c.j << " p " << c.p << " q " << c.q;
        terrain.height(0, 0, 201, c.j) = 0.0f;
    }
    // At the points themselves the stored height comes back exactly, corners included.
    for (int i : {0, 7, 512})
        for (int j : {0, 8, 512}) {
            terrain.height(0, 0, i, j) = static_cast<float>(i + 1000 * j);
            EXPECT_EQ(terrain.HeightAt(PointX(0, i), PointZ(0, j)), static_cast<float>(i + 1000 * j)) << i << "," << j;
        }
}

TEST(SetPointHeight, WritesTheNearestPointAndItsSharedCopies) {
    struct Case {
        double x, z;
        std::int64_t row, col;
        int i, j;
        bool written;
    };
    const Case cases[] = {
        {300, PointZ(0, 200), 0, 0, 300, 200, true},   // exactly on point 300: point 300
        {300.4, PointZ(0, 200.4), 0, 0, 300, 200, true},
        {300.6, PointZ(0, 200.6), 0, 0, 301, 201, true},
        {511.8, 100, 0, 0, 512, 412, true},           // nearest point is the shared edge
        {1024, 1024, 1, 1, 512, 0, true},             // the world's far corner
        {-0.2, 100, 0, 0, 0, 412, false},             // below 0: no point there
        {100, -0.3, 0, 0, 100, 512, false},
    };
    for (const Case& c : cases) {
        TerrainFixture terrain(2);
        const auto before = terrain.Snapshot();
        SetPointHeight(terrain.target, c.x, 50.0, c.z, 7.0f);
        if (!c.written) {
            EXPECT_TRUE(terrain.Same(before)) << c.x << "," << c.z;
            continue;
        }
        EXPECT_EQ(terrain.height(c.row, c.col, c.i, c.j), 57.0f) << c.x << "," << c.z;
        // Exactly one grid point changed on the picked tile.
        int changed = 0;
        for (std::size_t k = 0; k < before[static_cast<std::size_t>(c.row * 2 + c.col)].heights.size(); ++k)
            changed += terrain.data(c.row, c.col).heights[k] != before[static_cast<std::size_t>(c.row * 2 + c.col)].heights[k];
        EXPECT_EQ(changed, 1) << c.x << "," << c.z;
    }
    // The edge point at X = 512 is stored by tiles 0 and 1; both copies follow.
    TerrainFixture terrain(2);
    SetPointHeight(terrain.target, 511.8, 50.0, PointZ(0, 30), -3.0f);
    EXPECT_EQ(terrain.height(0, 0, 512, 30), 47.0f);
    EXPECT_EQ(terrain.height(1, 0, 0, 30), 47.0f);
}

TEST(SetPointHeight, DoesNothingOnATileThatIsNotLoaded) {
    TerrainFixture terrain(2, [](std::int64_t row, std::int64_t) { return row == 0; });
    const auto before = terrain.Snapshot();
    SetPointHeight(terrain.target, 700, 50.0, 100, 5.0f);
    EXPECT_TRUE(terrain.Same(before));
}

// Every point within the disc's inner part, for checks that hold there.
template <typename Fn>
void ForPointsWithin(double cx, double cz, double radius, Fn fn) {
    for (int i = 0; i < TerrainPointsPerSide; ++i)
        for (int j = 0; j < TerrainPointsPerSide; ++j)
            if (std::hypot(PointX(0, i) - cx, PointZ(0, j) - cz) < radius) fn(i, j);
}

TEST(HeightBrush, EachModeMovesPointsOnlyItsWay) {
    const double cx = 200, cz = 300, py = 10;
    const float r = 30, v = 4;
    for (HeightBrushMode mode : {HeightBrushMode::RaiseToLevel, HeightBrushMode::LowerToLevel,
                                 HeightBrushMode::SetLevel, HeightBrushMode::SetNegativeLevel}) {
        TerrainFixture terrain(1);
        const auto before = terrain.Snapshot()[0].heights;
        HeightBrush(terrain.target, mode, r, v, cx, py, cz);
        const auto& after = terrain.data(0, 0).heights;
        int changed = 0;
        for (std::size_t k = 0; k < after.size(); ++k) {
            changed += after[k] != before[k];
            if (mode == HeightBrushMode::RaiseToLevel) {
                EXPECT_GE(after[k], before[k]);
            }
            if (mode == HeightBrushMode::LowerToLevel) {
                EXPECT_LE(after[k], before[k]);
            }
        }
        EXPECT_GT(changed, 100) << static_cast<int>(mode);
        ForPointsWithin(cx, cz, r - 1, [&](int i, int j) {
            const float h = terrain.height(0, 0, i, j);
            const float was = before[static_cast<std::size_t>(j * TerrainPointsPerSide + i)];
            switch (mode) {
                case HeightBrushMode::RaiseToLevel: EXPECT_EQ(h, std::max(was, 14.0f)); break;
                case HeightBrushMode::LowerToLevel: EXPECT_EQ(h, std::min(was, 6.0f)); break;
                case HeightBrushMode::SetLevel: EXPECT_EQ(h, 4.0f); break;
                case HeightBrushMode::SetNegativeLevel: EXPECT_EQ(h, -4.0f); break;
            }
        });
        // Nothing outside the disc moves.
        for (int i = 0; i < TerrainPointsPerSide; ++i)
            for (int j = 0; j < TerrainPointsPerSide; ++j)
                if (std::hypot(PointX(0, i) - cx, PointZ(0, j) - cz) > r + 1) {
                    ASSERT_EQ(terrain.height(0, 0, i, j), before[static_cast<std::size_t>(j * TerrainPointsPerSide + i)]);
                }
    }
}

// The copies of every shared edge point agree.
void ExpectNoCrack(TerrainFixture& terrain) {
    for (int k = 0; k < TerrainPointsPerSide; ++k) {
        ASSERT_EQ(terrain.height(0, 0, 512, k), terrain.height(1, 0, 0, k)) << k;
        ASSERT_EQ(terrain.height(0, 1, 512, k), terrain.height(1, 1, 0, k)) << k;
        ASSERT_EQ(terrain.height(0, 0, k, 0), terrain.height(0, 1, k, 512)) << k;
        ASSERT_EQ(terrain.height(1, 0, k, 0), terrain.height(1, 1, k, 512)) << k;
    }
}

TEST(HeightBrush, StrokesAcrossABorderAndACornerLeaveNoCrack) {
    TerrainFixture terrain(2);
    const auto before = terrain.Snapshot();
    HeightBrush(terrain.target, HeightBrushMode::SetLevel, 40, 25, 505.5, 0, 518.3);
    HeightBrush(terrain.target, HeightBrushMode::RaiseToLevel, 60, 9, 530.2, 30, 497.7);
    SetPointHeight(terrain.target, 512.2, 3.0, 511.9, 80);
    std::vector<float> queue;
    SmoothBrush(terrain.target, 50, 512.0, 512.0, queue);
    HeightBrush(terrain.target, HeightBrushMode::LowerToLevel, 20, 2, 300, 0, 512.0);
    for (std::int64_t row : {0, 1})
        for (std::int64_t col : {0, 1})
            EXPECT_NE(terrain.data(row, col).heights, before[static_cast<std::size_t>(row * 2 + col)].heights);
    ExpectNoCrack(terrain);
    // The corner point is one point in four tiles.
    EXPECT_EQ(terrain.height(0, 0, 512, 0), terrain.height(1, 1, 0, 512));
}

TEST(HeightBrush, LeavesTilesThatAreNotLoadedAndSamplesBeyondTheWorldAlone) {
    TerrainFixture terrain(2, [](std::int64_t row, std::int64_t col) { return !(row == 1 && col == 0); });
    const auto before = terrain.Snapshot();
    HeightBrush(terrain.target, HeightBrushMode::SetLevel, 100, 30, 520, 0, 1000);
    EXPECT_EQ(terrain.data(1, 0).heights, before[2].heights);
    EXPECT_NE(terrain.data(1, 1).heights, before[3].heights);
    EXPECT_EQ(terrain.height(1, 1, 30, 20), 30.0f);
    // The loaded copy of an edge point shared with the unloaded tile is written alone.
    EXPECT_EQ(terrain.height(0, 1, 512, 24), 30.0f);
}

TEST(SmoothBrush, FlatGroundStaysFlatAndASpikeSinks) {
    TerrainFixture flat(1, false);
    const auto before = flat.Snapshot();
    std::vector<float> queue;
    SmoothBrush(flat.target, 20, 256, 256, queue);
    EXPECT_TRUE(flat.Same(before));

    TerrainFixture spike(1, false);
    spike.height(0, 0, 256, 256) = 40.0f;
    SmoothBrush(spike.target, 5, 256, 256, queue);
    EXPECT_LT(spike.height(0, 0, 256, 256), 40.0f);
    EXPECT_GT(spike.height(0, 0, 256, 256), 0.0f);
    EXPECT_GT(spike.height(0, 0, 257, 256), 0.0f);
}

TEST(SmoothBrush, SkipsSamplesNearATileThatIsNotLoadedAndKeepsTheRestInStep) {
    // The same stroke with and without the neighbour tile: away from the border the results
    // agree, so the skipped samples did not shift the queue.
    TerrainFixture all(2);
    TerrainFixture part(2, [](std::int64_t row, std::int64_t) { return row == 0; });
    std::vector<float> queue;
    SmoothBrush(all.target, 30, 500, 300, queue);
    SmoothBrush(part.target, 30, 500, 300, queue);
    int compared = 0;
    for (int i = 0; i < 505; ++i)
        for (int j = 0; j < TerrainPointsPerSide; ++j) {
            ++compared;
            ASSERT_EQ(all.height(0, 0, i, j), part.height(0, 0, i, j)) << i << "," << j;
        }
    EXPECT_GT(compared, 0);
    EXPECT_EQ(part.data(1, 0).heights, TerrainFixture(2).data(1, 0).heights);
}

}  // namespace
}  // namespace orv::editing
