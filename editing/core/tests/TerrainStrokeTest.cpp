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

    ASSERT_TRUE(history.Undo(terrain.document));
    EXPECT_TRUE(terrain.Same(afterRaise));
    ASSERT_TRUE(history.Undo(terrain.document));
    EXPECT_TRUE(terrain.Same(start));
    ASSERT_TRUE(history.Redo(terrain.document));
    EXPECT_TRUE(terrain.Same(afterRaise));
    ASSERT_TRUE(history.Redo(terrain.document));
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
    command->Undo(terrain.document);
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
    EXPECT_FALSE(history.CanUndo(terrain.document));
    EXPECT_FALSE(history.Undo(terrain.document));
    EXPECT_TRUE(terrain.Same(after));
    EXPECT_EQ(history.Index(), 1u);

    terrain.Attach(1, 0);
    ASSERT_TRUE(history.Undo(terrain.document));
    EXPECT_TRUE(terrain.Same(start));

    terrain.target.Detach(0, 0);
    EXPECT_FALSE(history.CanRedo(terrain.document));
    EXPECT_FALSE(history.Redo(terrain.document));
    EXPECT_TRUE(terrain.Same(start));
    terrain.Attach(0, 0);
    ASSERT_TRUE(history.Redo(terrain.document));
    EXPECT_TRUE(terrain.Same(after));
}

// Undo at once, while the worker is still packing the copy, and after it has: every swap puts
// back every value exactly.
TEST(TerrainStroke, UndoAndRedoAreExactWhetherTheCopyIsPackedOrNot) {
    TerrainFixture terrain(2);
    UndoStack history;
    const auto start = terrain.Snapshot();
    terrain.target.BeginStroke("raise and paint");
    HeightBrush(terrain.target, HeightBrushMode::RaiseToLevel, 300, 4, 512.0, 20.0, 512.0);
    TextureBrush(terrain.target, 1, 200, 512.0, 520.0);
    const auto after = terrain.Snapshot();  // the stroke's end changes no value
    auto command = terrain.target.EndStroke();
    ASSERT_NE(command, nullptr);
    auto& stroke = static_cast<TerrainStrokeCommand&>(*command);
    history.Push(std::move(command));

    // Back to back: each swap stops, part way, the worker that the one before started.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(history.Undo(terrain.document));
        ASSERT_TRUE(history.Redo(terrain.document));
    }
    EXPECT_TRUE(terrain.Same(after));
    ASSERT_TRUE(history.Undo(terrain.document));
    EXPECT_TRUE(terrain.Same(start));

    stroke.WaitUntilPacked();
    ASSERT_TRUE(history.Redo(terrain.document));
    EXPECT_TRUE(terrain.Same(after));
    stroke.WaitUntilPacked();
    ASSERT_TRUE(history.Undo(terrain.document));
    EXPECT_TRUE(terrain.Same(start));
}


// The bound counts a stroke's copy as the worker leaves it: once packed, it makes room for
// strokes that would not fit beside its raw copy.
TEST(TerrainStroke, TheHistoryBoundCountsTheCopyAsPacked) {
    TerrainFixture terrain(2, false);
    auto stroke = [&](double picked) {
        terrain.target.BeginStroke("raise");
        HeightBrush(terrain.target, HeightBrushMode::RaiseToLevel, 400, 1, 512.0, picked, 512.0);
        return terrain.target.EndStroke();
    };
    auto first = stroke(0);
    ASSERT_NE(first, nullptr);
    auto& packedFirst = static_cast<TerrainStrokeCommand&>(*first);
    const std::size_t raw = packedFirst.ValueCount() * sizeof(float);
    ASSERT_GT(raw, std::size_t{1} << 20);
    UndoStack history(raw * 3 / 2);
    history.Push(std::move(first));
    packedFirst.WaitUntilPacked();
    EXPECT_FALSE(packedFirst.Shrinking());
    // Flat ground raised to a plateau packs to almost nothing.
    EXPECT_LT(packedFirst.MemoryBytes(), raw / 20);
    EXPECT_EQ(history.MemoryBytes(), packedFirst.MemoryBytes());

    auto second = stroke(1);
    ASSERT_NE(second, nullptr);
    auto& packedSecond = static_cast<TerrainStrokeCommand&>(*second);
    history.Push(std::move(second));
    EXPECT_EQ(history.Count(), 2u);
    packedSecond.WaitUntilPacked();
    EXPECT_LT(history.MemoryBytes(), raw / 10);

    // A step dropped while its copy is being packed stops the worker.
    history.Push(stroke(2));
    history.Clear();
    EXPECT_EQ(history.MemoryBytes(), 0u);
}

}  // namespace
}  // namespace orv::editing
