// Undo and redo in the real editor through real X input: the shortcuts walk the history of a
// placement, Left Ctrl as their modifier leaves the pointer mode alone, the title marks unsaved
// changes, and the saved files hold what the history says.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "EditorProcess.h"
#include "UserInput.h"
#include "app/language/LanguageEntries.h"
#include "world/core/World.h"
#include "world/core/WorldStorage.h"

namespace orv::test {
namespace {

constexpr const char* kZ = "52";
constexpr const char* kY = "29";

class UndoEndToEnd : public WorldEndToEnd {
protected:
    // Acts, then waits for each line to follow.
    void Expect(const std::function<testing::AssertionResult()>& act, std::initializer_list<std::string> lines) {
        const std::size_t mark = editor->TraceMark();
        ASSERT_TRUE(act());
        for (const std::string& line : lines) {
            EXPECT_EQ(editor->WaitForTraceAfter(mark, line, kStepTimeoutMs), line) << Trace();
        }
    }

    testing::AssertionResult Shortcut(std::vector<std::string> keys) {
        keys.insert(keys.begin(), xkey::kLeftCtrl);
        return PressKeys(*editor, keys);
    }
};

TEST_F(UndoEndToEnd, ShortcutsWalkTheHistoryKeepThePointerModeAndTheTitleFollows) {
    ASSERT_TRUE(Start());
    const std::string title = LanguageEntry(runtime, app::lang::kMainWindowTitle);
    EXPECT_TRUE(x.FindWindow("Welt - " + title, kStepTimeoutMs)) << "the world folder's name in the title";

    // The player stone: "Objekte" and "Sonstiges" opened, then the stone.
    ASSERT_TRUE(editor->ChooseTool(0, 0, {{3, 3, 2}, {5, 19, 2}, {6, 20}})) << Trace();

    Expect([&] { return PressInView(*editor, 330, 726); }, {"placed object 0 0", "title unsaved"});
    EXPECT_TRUE(x.FindWindow("*Welt - " + title, kStepTimeoutMs)) << "marked while unsaved";
    Expect([&] { return Shortcut({kZ}); }, {"undo place", "title saved"});
    Expect([&] { return Shortcut({kY}); }, {"redo place", "title unsaved"});
    Expect([&] { return Shortcut({kZ}); }, {"undo place"});
    Expect([&] { return Shortcut({xkey::kLeftShift, kZ}); }, {"redo place"});

    // The tools still act under the pointer: Ctrl did not switch to look mode.
    Expect([&] { return PressInView(*editor, 400, 718); }, {"placed object 0 0"});
    Expect([&] { return Shortcut({kZ}); }, {"undo place"});

    // Saved: the title loses its mark; the file holds one stone.
    ASSERT_TRUE(SaveFromMenu(*editor, x, main));
    editor->Signal(SIGKILL);

    world::World saved;
    ASSERT_TRUE(world::LoadWorldFiles(saved, world, 2));
    EXPECT_EQ(saved.grid.cell(0, 0).objects.size(), std::int64_t{1});
}

}  // namespace
}  // namespace orv::test
