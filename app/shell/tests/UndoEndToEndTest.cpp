// Undo and redo in the real editor through real X input: the shortcuts walk the history of a
// placement, Left Ctrl as their modifier leaves the pointer mode alone, the title marks unsaved
// changes, and the saved files hold what the history says.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EditorProcess.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"
#include "world/core/World.h"
#include "world/core/WorldStorage.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kStartTimeoutMs = 60000;
constexpr int kStepTimeoutMs = 10000;

// X keycodes (evdev + 8): names may press other keys too.
constexpr const char* kLeftCtrl = "37";
constexpr const char* kLeftShift = "50";
constexpr const char* kZ = "52";
constexpr const char* kY = "29";

void Xdotool(const std::string& arguments) { ASSERT_EQ(RunCommand("xdotool " + arguments), 0) << arguments; }

std::size_t Count(const std::string& text, const std::string& line) {
    std::size_t n = 0;
    for (std::size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1))
        n += at == 0 || text[at - 1] == '\n';
    return n;
}

class UndoEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(world / "weltGroesse.txt", "2\r\n");
        WriteFile(world / "Baeume.txt", "");
        WriteFile(world / "Objekte.txt", "");
        WriteFile(runtime.settingsFile(), "PosX=0\nPosY=0\nBreite=1024\nHoehe=768\n");
    }

    std::string Trace() const { return ReadText(runtime.traceLog()); }

    // Acts, then waits for each line to appear once more than before.
    void Expect(EditorProcess& editor, const std::function<void()>& act, std::initializer_list<std::string> lines) {
        std::vector<std::size_t> before;
        for (const std::string& line : lines) before.push_back(Count(Trace(), line));
        act();
        std::size_t i = 0;
        for (const std::string& line : lines) {
            EXPECT_TRUE(editor.WaitForTrace(line, kStepTimeoutMs, static_cast<int>(before[i++]) + 1))
                << line << "\n" << Trace();
        }
    }

    // The shortcut as a hand types it: Ctrl first and alone for a moment, then the keys.
    static void Shortcut(std::initializer_list<const char*> keys) {
        Xdotool(std::string("keydown ") + kLeftCtrl);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (const char* key : keys) Xdotool(std::string("keydown ") + key);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (const char* key : keys) Xdotool(std::string("keyup ") + key);
        Xdotool(std::string("keyup ") + kLeftCtrl);
    }

    static void ClickView(int x, int y) {
        Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Xdotool("mousedown 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Xdotool("mouseup 1");
    }

    TempDir temp;
    RuntimeCopy runtime{temp.path()};
    XSession x;
    fs::path world = temp.path() / "Welt";
};

TEST_F(UndoEndToEnd, ShortcutsWalkTheHistoryKeepThePointerModeAndTheTitleFollows) {
    EditorProcess editor(runtime, {world.string()}, {"ORV_MESSAGE_ANSWER=no"});
    ASSERT_TRUE(editor.WaitForTrace("spielZustand 2", kStartTimeoutMs)) << ReadText(runtime.messageLog());
    std::string title = ReadText(runtime.data() / "Sprachen/Welteneditor/DE.de");
    title = title.substr(0, title.find_first_of("\r\n"));
    EXPECT_TRUE(x.FindWindow("Welt - " + title, 5000)) << "the world folder's name in the title";

    // The player stone: "Objekte" and "Sonstiges" opened, then the stone.
    ASSERT_TRUE(editor.ChooseTool(0, 0, {{3, 3, 2}, {5, 19, 2}, {6, 20}})) << Trace();

    Expect(editor, [] { ClickView(330, 726); }, {"placed object 0 0", "title unsaved"});
    EXPECT_TRUE(x.FindWindow("*Welt - " + title, 5000)) << "marked while unsaved";
    Expect(editor, [] { Shortcut({kZ}); }, {"undo place", "title saved"});
    Expect(editor, [] { Shortcut({kY}); }, {"redo place", "title unsaved"});
    Expect(editor, [] { Shortcut({kZ}); }, {"undo place"});
    Expect(editor, [] { Shortcut({kLeftShift, kZ}); }, {"redo place"});

    // The tools still act under the pointer: Ctrl did not switch to look mode.
    Expect(editor, [] { ClickView(400, 718); }, {"placed object 0 0"});
    Expect(editor, [] { Shortcut({kZ}); }, {"undo place"});

    // Save: the menu's second item. The title loses its mark; the file holds one stone.
    Expect(editor, [] {
        Xdotool("mousemove 12 10 click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Xdotool("key --delay 150 116 116 36");
    }, {"title saved"});
    editor.Signal(SIGKILL);

    world::World saved;
    ASSERT_TRUE(world::LoadWorldFiles(saved, world, 2));
    EXPECT_EQ(saved.grid.cell(0, 0).objects.size(), std::int64_t{1});
}

}  // namespace
}  // namespace orv::test
