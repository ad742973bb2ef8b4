#include "editing/core/UndoStack.h"

#include "editing/core/WorldDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::editing {
namespace {

// A command over one integer: what it did is visible in the value and the log.
class SetValue : public Command {
public:
    SetValue(int& target, int from, int to, std::size_t bytes) : target_(target), from_(from), to_(to), bytes_(bytes) {}
    void Undo(WorldDocument&) override { target_ = from_; }
    void Redo(WorldDocument&) override { target_ = to_; }
    std::size_t MemoryBytes() const override { return bytes_; }
    std::string Label() const override { return "set " + std::to_string(to_); }

private:
    int& target_;
    int from_, to_;
    std::size_t bytes_;
};

void Edit(UndoStack& stack, int& value, int to, std::size_t bytes = 10) {
    int from = value;
    value = to;
    stack.Push(std::make_unique<SetValue>(value, from, to, bytes));
}

TEST(UndoStack, UndoRedoWalkTheHistoryAndANewEditDropsTheRedoBranch) {
    UndoStack stack;
    WorldDocument document;
    int value = 0;
    Edit(stack, value, 1);
    Edit(stack, value, 2);
    Edit(stack, value, 3);
    EXPECT_TRUE(stack.Undo(document));
    EXPECT_TRUE(stack.Undo(document));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(stack.Redo(document));
    EXPECT_EQ(value, 2);
    Edit(stack, value, 7);
    EXPECT_FALSE(stack.CanRedo(document));
    EXPECT_EQ(stack.Count(), 3u);
    EXPECT_TRUE(stack.Undo(document));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(stack.Undo(document));
    EXPECT_TRUE(stack.Undo(document));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(stack.Undo(document));
    EXPECT_EQ(value, 0);
}

TEST(UndoStack, CleanMarkFollowsSaveUndoAndALostBranch) {
    WorldDocument document;
    UndoStack stack;
    int value = 0;
    EXPECT_TRUE(stack.IsClean());
    std::uint64_t generation = stack.Generation();
    Edit(stack, value, 1);
    EXPECT_FALSE(stack.IsClean());
    EXPECT_NE(stack.Generation(), generation);
    generation = stack.Generation();
    stack.SetClean();
    EXPECT_EQ(stack.Generation(), generation) << "saving changes nothing in the world";
    stack.SetClean();
    Edit(stack, value, 2);
    EXPECT_FALSE(stack.IsClean());
    stack.Undo(document);
    EXPECT_TRUE(stack.IsClean());
    stack.Undo(document);
    EXPECT_FALSE(stack.IsClean());
    // The saved state (value 1) was in the redo branch that this edit throws away.
    Edit(stack, value, 5);
    stack.Undo(document);
    EXPECT_FALSE(stack.IsClean());
    EXPECT_FALSE(stack.Redo(document) && stack.IsClean());

    // Recovered work: unsaved from the start, and the first edits' undo does not make it clean.
    UndoStack recovered;
    recovered.MarkUnsaved();
    EXPECT_FALSE(recovered.IsClean());
    Edit(recovered, value, 6);
    recovered.Undo(document);
    EXPECT_FALSE(recovered.IsClean());
    recovered.SetClean();
    EXPECT_TRUE(recovered.IsClean());
}

TEST(UndoStack, MemoryBoundDropsOldestStepsButKeepsTheNewest) {
    WorldDocument document;
    UndoStack stack(100);
    int value = 0;
    for (int i = 1; i <= 10; ++i) Edit(stack, value, i, 30);
    EXPECT_EQ(stack.Count(), 3u);
    EXPECT_LE(stack.MemoryBytes(), 100u);
    while (stack.Undo(document)) {
    }
    EXPECT_EQ(value, 7);  // the steps to 1 .. 7 are gone; undo stops at the oldest kept
    EXPECT_FALSE(stack.IsClean());

    Edit(stack, value, 99, 500);  // larger than the bound alone: kept so it can be undone
    EXPECT_EQ(stack.Count(), 1u);
    EXPECT_TRUE(stack.Undo(document));
    EXPECT_EQ(value, 7);

    stack.Redo(document);
    stack.SetMemoryBound(1000);
    Edit(stack, value, 100, 30);
    stack.SetMemoryBound(40);
    EXPECT_EQ(stack.Count(), 1u);
    EXPECT_EQ(stack.MemoryBytes(), 30u);
}

// A step whose copy is packed after its push, as a stroke's is: it holds `raw` bytes until
// Pack, then `packed`.
class PackedLater : public SetValue {
public:
    PackedLater(int& target, int from, int to, std::size_t raw, std::size_t packed)
        : SetValue(target, from, to, raw), packed_(packed) {}
    std::size_t MemoryBytes() const override { return packing_ ? SetValue::MemoryBytes() : packed_; }
    bool Shrinking() const override { return packing_; }
    void Pack() { packing_ = false; }

private:
    std::size_t packed_;
    bool packing_ = true;
};

// Pushes a step that is packed after its push; the step stays the stack's.
PackedLater& PushPackedLater(UndoStack& stack, int& value, int to, std::size_t raw, std::size_t packed) {
    auto step = std::make_unique<PackedLater>(value, value, to, raw, packed);
    PackedLater& kept = *step;
    value = to;
    stack.Push(std::move(step));
    return kept;
}

TEST(UndoStack, AStepStillBeingPackedDropsNothingUntilItsPackedSizeIsKnown) {
    WorldDocument document;
    UndoStack stack(100);
    int value = 0;
    Edit(stack, value, 1, 60);
    PackedLater& packing = PushPackedLater(stack, value, 2, 90, 30);
    // Raw, the two would exceed the bound; packed, they fit.
    EXPECT_EQ(stack.Count(), 2u);
    packing.Pack();
    EXPECT_EQ(stack.MemoryBytes(), 90u);
    EXPECT_TRUE(stack.Undo(document));
    EXPECT_TRUE(stack.Undo(document));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(stack.Redo(document));
    EXPECT_TRUE(stack.Redo(document));

    // Packed, a step that still does not fit beside the older ones drops them at the next trim.
    PackedLater& large = PushPackedLater(stack, value, 3, 500, 80);
    EXPECT_EQ(stack.Count(), 3u);
    large.Pack();
    Edit(stack, value, 4, 10);
    EXPECT_EQ(stack.Count(), 2u);
    EXPECT_EQ(stack.MemoryBytes(), 90u);
}

}  // namespace
}  // namespace orv::editing
