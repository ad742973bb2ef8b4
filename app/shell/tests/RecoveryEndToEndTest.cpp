// Nothing lost, through the real editor and real X input: edits autosaved while the editor
// runs survive its being killed, and unsaved edits survive SIGTERM; the next start on the
// same world asks, recovers them as unsaved changes, and saving puts them into the folder.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "EditorProcess.h"
#include "app/core/Identifiers.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"
#include "world/core/Autosave.h"
#include "world/core/World.h"
#include "world/core/WorldSession.h"
#include "world/core/WorldStorage.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kStartTimeoutMs = 60000;
constexpr int kStepTimeoutMs = 10000;
constexpr int kTreeX = 1024 - 210 + 40;  // inside the tool tree
constexpr int kTerrainRowY = 50;
constexpr int kTabX = 826, kTabPointY = 426;  // the terrain panel's point tab

void Xdotool(const std::string& arguments) { ASSERT_EQ(RunCommand("xdotool " + arguments), 0) << arguments; }

int CountLines(const std::string& text, const std::string& line) {
    int n = 0;
    for (std::size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1))
        n += at == 0 || text[at - 1] == '\n';
    return n;
}

// The editor's fingerprint of tile (0, 0)'s terrain in this stretch of its trace, or "".
std::string DigestOfFirstTile(const std::string& trace) {
    const std::string key = "terrain digest 0 0 ";
    const std::size_t at = trace.find(key);
    if (at == std::string::npos) return "";
    return trace.substr(at + key.size(), trace.find('\n', at) - at - key.size());
}

class RecoveryEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(world / "weltGroesse.txt", "2\r\n");
        WriteFile(world / "Baeume.txt", "");
        WriteFile(world / "Objekte.txt", "");
    }

    void Settings(const std::string& more) {
        WriteFile(runtime.settingsFile(), "PosX=0\nPosY=0\nBreite=1024\nHoehe=768\nSichtdistanz=2\n" + more);
    }

    std::string Trace() const { return ReadText(runtime.traceLog()); }

    // Started on the world; waits until it is open.
    std::unique_ptr<EditorProcess> Start(const std::vector<std::string>& environment = {}) {
        const int opened = CountLines(Trace(), "spielZustand 2");
        startedAt = Trace().size();
        auto editor = std::make_unique<EditorProcess>(runtime, std::vector<std::string>{world.string()}, environment);
        EXPECT_TRUE(editor->WaitForTrace("spielZustand 2", kStartTimeoutMs, opened + 1))
            << ReadText(runtime.messageLog()) << Trace();
        return editor;
    }

    // Acts, then waits for the line to appear once more than before.
    void Expect(EditorProcess& editor, const std::function<void()>& act, const std::string& line) {
        const int before = CountLines(Trace(), line);
        act();
        ASSERT_TRUE(editor.WaitForTrace(line, kStepTimeoutMs, before + 1)) << line << "\n" << Trace();
    }

    static void Press(int x, int y, int button = 1) {
        Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Xdotool("mousedown " + std::to_string(button));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Xdotool("mouseup " + std::to_string(button));
    }

    // A point of tile (0, 0) raised, then a player stone placed on it.
    void Edit(EditorProcess& editor) {
        Expect(editor, [] { Xdotool("mousemove " + std::to_string(kTreeX) + " " + std::to_string(kTerrainRowY) + " click 1"); },
               "tool " + std::to_string(app::tool::kTerrain));
        Xdotool("mousemove " + std::to_string(kTabX) + " " + std::to_string(kTabPointY) + " click 1");
        Expect(editor, [] { Press(250, 730); }, "stroke raise point");
        // The player stone: "Objekte" and "Sonstiges" opened, then the stone.
        ASSERT_TRUE(editor.ChooseTool(0, 0, {{3, 3, 2}, {5, 19, 2}, {6, 20}})) << Trace();
        Expect(editor, [] { Press(330, 726); }, "placed object 0 0");
    }

    // The second start: asked, answered yes, the edits back as unsaved changes; the fingerprint
    // of tile (0, 0) as drawn.
    std::string Recover(EditorProcess& editor) {
        const int drawn = CountLines(Trace(), "frames 10") - CountLines(Trace().substr(startedAt), "frames 10");
        const std::size_t from = startedAt;
        EXPECT_TRUE(editor.WaitForTrace("recovered", kStepTimeoutMs)) << Trace();
        EXPECT_TRUE(editor.WaitForMessage("question", kStepTimeoutMs));
        EXPECT_NE(ReadText(runtime.messageLog()).find("automatisch gesicherte"), std::string::npos)
            << ReadText(runtime.messageLog());
        EXPECT_TRUE(editor.WaitForTrace("frames 10", kStartTimeoutMs, drawn + 1)) << Trace();
        EXPECT_NE(Trace().substr(from).find("title unsaved\n"), std::string::npos) << "recovered work is unsaved";
        return DigestOfFirstTile(Trace().substr(from));
    }

    // Saves through the menu's second item and checks what the folder holds.
    void SaveAndCheck(EditorProcess& editor) {
        Expect(editor, [] {
            Xdotool("mousemove 12 10 click 1");
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            Xdotool("key --delay 150 116 116 36");
        }, "title saved");
        world::World saved;
        ASSERT_TRUE(world::LoadWorldFiles(saved, world, 2));
        EXPECT_EQ(saved.grid.cell(0, 0).objects.size(), std::int64_t{1}) << "the placed stone";
        EXPECT_FALSE(world::HasAutosave(world / world::SessionFolderName)) << "a save leaves no stale autosave";
    }

    std::size_t startedAt = 0;  // where the trace of the last start begins
    TempDir temp;
    RuntimeCopy runtime{temp.path()};
    XSession x;
    fs::path world = temp.path() / "Welt";
};

TEST_F(RecoveryEndToEnd, KilledAfterAnAutosaveTheEditsAreRecovered) {
    Settings("");
    std::string autosaved;
    {
        std::unique_ptr<EditorProcess> editor = Start({"ORV_AUTOSAVE_MILLIS=1500"});
        Edit(*editor);
        // The autosave begun after the last edit holds it.
        const std::size_t from = Trace().size();
        std::string tail;
        for (int i = 0; i < 200; ++i) {
            tail = Trace().substr(from);
            if (tail.find("autosave begun ") != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        const std::size_t at = tail.find("autosave begun ");
        ASSERT_NE(at, std::string::npos) << Trace();
        const std::string number = tail.substr(at + 15, tail.find('\n', at) - at - 15);
        ASSERT_TRUE(editor->WaitForTrace("autosave " + number, kStepTimeoutMs)) << Trace();
        autosaved = DigestOfFirstTile(tail);
        ASSERT_FALSE(autosaved.empty()) << Trace();
        editor->Signal(SIGKILL);
        editor->Wait(kStepTimeoutMs);
    }
    EXPECT_EQ(ReadText(world / "Objekte.txt"), "") << "an autosave never touches the world folder";

    std::unique_ptr<EditorProcess> editor = Start();
    EXPECT_EQ(Recover(*editor), autosaved) << "the raised point is back";
    SaveAndCheck(*editor);
    editor->Signal(SIGKILL);
}

TEST_F(RecoveryEndToEnd, TerminatedWithUnsavedEditsTheyAreAutosavedAndRecovered) {
    Settings("AutosicherungMinuten=0\n");  // only the signal autosaves
    {
        std::unique_ptr<EditorProcess> editor = Start();
        Edit(*editor);
        const std::size_t from = Trace().size();
        editor->Signal(SIGTERM);
        EXPECT_EQ(editor->Wait(kStartTimeoutMs), 0);
        EXPECT_NE(Trace().substr(from).find("autosave 1\n"), std::string::npos) << Trace();
    }
    ASSERT_TRUE(world::HasAutosave(world / world::SessionFolderName));

    std::unique_ptr<EditorProcess> editor = Start();
    EXPECT_FALSE(Recover(*editor).empty());
    SaveAndCheck(*editor);
    // Nothing unsaved now: SIGTERM just ends, and the session goes with a normal end.
    editor->Signal(SIGTERM);
    EXPECT_EQ(editor->Wait(kStartTimeoutMs), 0);
    EXPECT_FALSE(fs::exists(world / world::SessionFolderName));
}

}  // namespace
}  // namespace orv::test
