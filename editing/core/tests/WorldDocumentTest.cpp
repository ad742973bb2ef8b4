#include "editing/core/WorldDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orv::editing {
namespace {

class Nudge : public Command {
public:
    explicit Nudge(int& value) : value_(value) {}
    void Undo() override { --value_; }
    void Redo() override { ++value_; }
    std::size_t MemoryBytes() const override { return 1; }
    std::string Label() const override { return "nudge"; }

private:
    int& value_;
};

class WorldDocumentTest : public testing::Test {
protected:
    WorldDocumentTest() {
        document.OnModified([this] { seen.push_back(document.Modified()); });
    }
    void Edit() {
        ++value;
        document.undo().Push(std::make_unique<Nudge>(value));
    }

    WorldDocument document;
    int value = 0;
    std::vector<bool> seen;  // Modified() as each signal found it
};

TEST_F(WorldDocumentTest, ModifiedFollowsEditsUndoAndSaveAndEverySignalSeesTheNewState) {
    EXPECT_FALSE(document.Modified());
    Edit();
    EXPECT_FALSE(document.Modified()) << "no world open";
    document.Closed();
    seen.clear();

    document.Opened(false);
    Edit();
    Edit();
    ASSERT_TRUE(document.undo().Undo());
    ASSERT_TRUE(document.undo().Undo());
    ASSERT_TRUE(document.undo().Redo());
    document.Saved();
    Edit();
    ASSERT_TRUE(document.undo().Undo());
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, true, false, true, false, true, false}));
    EXPECT_FALSE(document.Modified()) << "back at the saved step";
    EXPECT_TRUE(document.undo().CanUndo()) << "saving keeps the history";
}

TEST_F(WorldDocumentTest, RecoveredWorkStaysModifiedUntilSavedAndClosingDropsTheHistory) {
    document.world().worldFolder = "Welt";
    document.Opened(true);
    EXPECT_TRUE(document.Recovered());
    EXPECT_TRUE(document.Modified());
    Edit();
    ASSERT_TRUE(document.undo().Undo());
    EXPECT_TRUE(document.Modified()) << "no step of the history leads to the folder's state";
    document.Saved();
    EXPECT_FALSE(document.Recovered());
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.folder(), "Welt");

    Edit();
    ASSERT_TRUE(document.Modified());
    seen.clear();
    document.Closed();
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    EXPECT_FALSE(document.IsOpen());
    EXPECT_FALSE(document.undo().CanUndo());
    document.Opened(false);
    EXPECT_FALSE(document.Modified()) << "nothing of the world before comes along";
}

}  // namespace
}  // namespace orv::editing
