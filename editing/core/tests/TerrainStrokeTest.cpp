#include "editing/core/TerrainStroke.h"

#include <gtest/gtest.h>

#include "TerrainFixture.h"
#include "editing/core/TerrainBrushes.h"
#include "editing/core/UndoStack.h"

namespace orv::editing {
namespace {

using test::TerrainFixture;

TEST(TerrainStroke, UndoAndRedoPutBackEveryValueExactly) {
    TerrainFixture terrain(2);
    UndoStack history;
    const auto start = terrain.Snapshot();

    // A held stroke: several frames, across a border, heights and paint.
    terrain.target.BeginStroke("raise");
    for (int frame = 0; frame < 5; ++frame)
        HeightBrush(terrain.target, HeightBrushMode::RaiseToLevel, 25, 1.5f, 505.0 + frame, 20.0 + frame, 300.0);
    history.Push(terrain.target.EndStroke());
    const auto afterRaise = terrain.Snapshot();

    terrain.target.BeginStroke("paint");
    TextureBrush(terrain.target, 1, 30, 512.0, 520.0);
    TextureBrush(terrain.target, 2, 10, 515.0, 515.0);
    history.Push(terrain.target.EndStroke());
    const auto afterPaint = terrain.Snapshot();
    ASSERT_FALSE(terrain.Same(afterRaise));
    ASSERT_EQ(history.Count(), 2u);

    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(terrain.Same(afterRaise));
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(terrain.Same(start));
    ASSERT_TRUE(history.Redo());
    EXPECT_TRUE(terrain.Same(afterRaise));
    ASSERT_TRUE(history.Redo());
    EXPECT_TRUE(terrain.Same(afterPaint));
}

TEST(TerrainStroke, KeepsOnlyTheTouchedRectanglesAndNothingForAStrokeWithoutChange) {
    TerrainFixture terrain(2, false);
    terrain.target.BeginStroke("smooth");
    std::vector<float> queue;
    SmoothBrush(terrain.target, 40, 300, 300, queue);  // flat ground: nothing changes
    EXPECT_EQ(terrain.target.EndStroke(), nullptr);

    terrain.target.BeginStroke("level");
    HeightBrush(terrain.target, HeightBrushMode::SetLevel, 10, 3, 512, 0, 300);
    auto command = terrain.target.EndStroke();
    ASSERT_NE(command, nullptr);
    const auto& patches = static_cast<TerrainStrokeCommand&>(*command).patches();
    ASSERT_EQ(patches.size(), 2u);  // the two tiles of the border
    for (const TerrainPatch& patch : patches) {
        EXPECT_EQ(patch.layer, 0);
        EXPECT_LE(patch.rect.x1 - patch.rect.x0, 11);
        EXPECT_LE(patch.rect.y1 - patch.rect.y0, 21);
        EXPECT_EQ(patch.before.size(), patch.after.size());
    }
    EXPECT_LT(command->MemoryBytes(), 4096u);
}

TEST(TerrainStroke, ATileThatLeavesDuringTheStrokeKeepsItsPart) {
    TerrainFixture terrain(2);
    const auto start = terrain.Snapshot();
    terrain.target.BeginStroke("level");
    HeightBrush(terrain.target, HeightBrushMode::SetLevel, 20, 3, 512, 0, 300);
    terrain.target.Detach(1, 0);
    auto command = terrain.target.EndStroke();
    ASSERT_NE(command, nullptr);
    terrain.Attach(1, 0);
    command->Undo();
    EXPECT_TRUE(terrain.Same(start));
}

// A step whose tile has streamed out waits for it, rather than leave the world half undone
// while the history counts the step as undone.
TEST(TerrainStroke, AStepWaitsUntilEveryTileItTouchedIsLoaded) {
    TerrainFixture terrain(2);
    UndoStack history;
    const auto start = terrain.Snapshot();
    terrain.target.BeginStroke("raise");
    HeightBrush(terrain.target, HeightBrushMode::RaiseToLevel, 25, 1.5f, 512.0, 20.0, 300.0);
    history.Push(terrain.target.EndStroke());
    const auto after = terrain.Snapshot();
    ASSERT_FALSE(terrain.Same(start));

    terrain.target.Detach(1, 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo());
    EXPECT_TRUE(terrain.Same(after));
    EXPECT_EQ(history.Index(), 1u);

    terrain.Attach(1, 0);
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(terrain.Same(start));

    terrain.target.Detach(0, 0);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo());
    EXPECT_TRUE(terrain.Same(start));
    terrain.Attach(0, 0);
    ASSERT_TRUE(history.Redo());
    EXPECT_TRUE(terrain.Same(after));
}

}  // namespace
}  // namespace orv::editing
