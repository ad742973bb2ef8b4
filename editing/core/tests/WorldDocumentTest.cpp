/*
 * Tests how WorldDocument tracks its modified state through opening, edits, undo, redo, saving and
 * closing. The fixture records Modified() each time the document signals a change, so each test
 * can check that the new state is already set when the signal arrives. Edits go through the
 * history as Nudge commands, which change the world's tree template through the document handed to
 * them.
 */
#include "editing/core/WorldDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::editing {
namespace {

// Holds nothing of the world: it changes the tree template of the document it is given.
class Nudge : public Command {
public:
    // Undo and Redo act on the document passed in, so Value() moves with the history's steps.
    void Undo(WorldDocument& document) override { --document.world().treeTemplate.life; }
    void Redo(WorldDocument& document) override { ++document.world().treeTemplate.life; }
    std::size_t MemoryBytes() const override { return 1; }
    std::string Label() const override { return "nudge"; }
};

class WorldDocumentTest : public testing::Test {
protected:
    WorldDocumentTest() {
        // Reading Modified() inside the callback checks that the state was updated before the
        // signal went out.
        document.OnModified([this] { seen.push_back(document.Modified()); });
    }
    void Edit() {
        // Edit makes the change itself before pushing, so the pushed command only has to replay it
        // on Undo and Redo.
        ++document.world().treeTemplate.life;
        document.undo().Push(std::make_unique<Nudge>());
    }
    std::int64_t Value() const { return document.world().treeTemplate.life; }

    WorldDocument document;
    std::vector<bool> seen;  // Modified() as each signal found it
};

TEST_F(WorldDocumentTest, ModifiedFollowsEditsUndoAndSaveAndEverySignalSeesTheNewState) {
    EXPECT_FALSE(document.Modified());
    Edit();
    EXPECT_FALSE(document.Modified()) << "no world open";
    // Clearing after Closed keeps only the signals of the world opened next.
    document.Closed();
    seen.clear();

    document.Opened(false);
    Edit();
    Edit();
    ASSERT_TRUE(document.Undo());
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Value(), 1) << "the document gives its steps itself";
    ASSERT_TRUE(document.Redo());
    EXPECT_EQ(Value(), 2);
    document.Saved();
    Edit();
    ASSERT_TRUE(document.Undo());
    // One entry per signal: open false, two edits true, first undo true, second undo back at the
    // open state false, redo true, save false, edit true, undo back at the saved step false.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, true, false, true, false, true, false}));
    EXPECT_FALSE(document.Modified()) << "back at the saved step";
    EXPECT_TRUE(document.CanUndo()) << "saving keeps the history";
}

TEST_F(WorldDocumentTest, RecoveredWorkStaysModifiedUntilSavedAndClosingDropsTheHistory) {
    // Set before opening, so folder() can report it once the recovered work is saved.
    document.world().worldFolder = "Welt";
    document.Opened(true);
    EXPECT_TRUE(document.Recovered());
    EXPECT_TRUE(document.Modified());
    Edit();
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(document.Modified()) << "no step of the history leads to the folder's state";
    document.Saved();
    EXPECT_FALSE(document.Recovered());
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.folder(), "Welt");

    Edit();
    ASSERT_TRUE(document.Modified());
    seen.clear();
    document.Closed();
    // Closing a modified world signals once, with Modified() already false.
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    EXPECT_FALSE(document.IsOpen());
    EXPECT_FALSE(document.CanUndo());
    document.Opened(false);
    EXPECT_FALSE(document.Modified()) << "nothing of the world before comes along";
}

}  // namespace
}  // namespace orv::editing
