#include "world/core/OwedEdges.h"

#include <gtest/gtest.h>

#include <vector>

#include "TerrainFixture.h"
#include "editing/core/TerrainBrushes.h"
#include "editing/core/TerrainStroke.h"

namespace orv::editing {
namespace {

using test::TerrainFixture;

// A brush on the border of a tile out of view owes it the points the two share, and its undo
// and redo owe them again, so that the tile takes what its neighbour shows when it loads.
TEST(OwedEdges, ATileOutOfViewIsOwedTheSharedPointsOfABrushItsUndoAndItsRedo) {
    TerrainFixture terrain(2, [](std::int64_t row, std::int64_t col) { return !(row == 1 && col == 0); });
    world::OwedEdges owed;
    terrain.target.SetOwedEdges(&owed);
    std::vector<float> before;
    for (int j = 0; j < TerrainPointsPerSide; ++j) before.push_back(terrain.height(0, 0, kLastPoint, j));

    terrain.target.BeginStroke("level");
    HeightBrush(terrain.target, HeightBrushMode::SetLevel, 6, 9, 511.7, 0.0, 300.0);
    std::unique_ptr<Command> stroke = terrain.target.EndStroke();
    ASSERT_NE(stroke, nullptr);
    ASSERT_EQ(owed.Tiles(), (std::vector<world::TileIndex>{{1, 0}}));

    // What tile (1, 0) takes: its points (0, j) are points (512, j) of tile (0, 0).
    constexpr float kUntouched = -1000;
    auto paid = [&] {
        std::vector<float> grid(TerrainPointsPerSide * TerrainPointsPerSide, kUntouched);
        EXPECT_TRUE(owed.PayInto({1, 0}, grid.data()));
        return grid;
    };
    auto expectOwed = [&](const std::vector<float>& grid, auto expected) {
        int points = 0;
        for (int j = 0; j < TerrainPointsPerSide; ++j)
            for (int i = 0; i < TerrainPointsPerSide; ++i) {
                const float h = grid[static_cast<std::size_t>(j * TerrainPointsPerSide + i)];
                if (h == kUntouched) continue;
                ++points;
                EXPECT_EQ(i, 0);
                EXPECT_EQ(h, expected(j)) << j;
                EXPECT_EQ(h, terrain.height(0, 0, kLastPoint, j)) << j;
            }
        EXPECT_GT(points, 5);
    };
    expectOwed(paid(), [](int) { return 9.0f; });
    stroke->Undo(terrain.document);
    expectOwed(paid(), [&](int j) { return before[static_cast<std::size_t>(j)]; });
    stroke->Redo(terrain.document);
    expectOwed(paid(), [](int) { return 9.0f; });

    owed.Forget({1, 0});
    EXPECT_TRUE(owed.Tiles().empty());
}

}  // namespace
}  // namespace orv::editing
