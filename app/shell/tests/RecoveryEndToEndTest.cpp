// Nothing lost, through the real editor and real X input: edits autosaved while the editor
// runs survive its being killed, and unsaved edits survive SIGTERM; the next start on the
// same world asks, recovers them as unsaved changes, and saving puts them into the folder.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include "EditorFixture.h"
#include "EditorProcess.h"
#include "UserInput.h"
#include "app/core/Identifiers.h"
#include "world/core/Autosave.h"
#include "world/core/World.h"
#include "world/core/WorldSession.h"
#include "world/core/WorldStorage.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class RecoveryEndToEnd : public WorldEndToEnd {
protected:
    void Settings(const std::string& more) {
        WriteFile(runtime.settingsFile(), "PosX=0\nPosY=0\nBreite=1024\nHoehe=768\nSichtdistanz=2\n" + more);
    }

    // Acts, then waits for the line to follow.
    void Expect(const std::function<testing::AssertionResult()>& act, const std::string& line) {
        const std::size_t mark = editor->TraceMark();
        ASSERT_TRUE(act());
        ASSERT_EQ(editor->WaitForTraceAfter(mark, line, kStepTimeoutMs), line) << Trace();
    }

    // A point of tile (0, 0) raised (the terrain panel opens on its point tab), then a player
    // stone placed on it.
    void Edit() {
        ASSERT_TRUE(editor->ChooseTool(0, 0, {{app::tool::kTerrain, app::tool::kTerrain}})) << Trace();
        Expect([&] { return PressInView(*editor, 250, 730); }, "stroke raise point");
        // The player stone: "Objekte" and "Sonstiges" opened, then the stone.
        ASSERT_TRUE(editor->ChooseTool(0, 0, {{3, 3, 2}, {5, 19, 2}, {6, 20}})) << Trace();
        Expect([&] { return PressInView(*editor, 330, 726); }, "placed object 0 0");
    }

    // After the second start: asked, answered yes, the edits back as unsaved changes; the
    // fingerprint of tile (0, 0) as drawn.
    std::string Recover() {
        const std::string run = Trace().substr(startedAt);
        EXPECT_NE(run.find("recovered\n"), std::string::npos) << Trace();
        EXPECT_TRUE(editor->WaitForMessage("question", kStepTimeoutMs));
        EXPECT_NE(ReadText(runtime.messageLog()).find("automatisch gesicherte"), std::string::npos)
            << ReadText(runtime.messageLog());
        EXPECT_NE(run.find("title unsaved\n"), std::string::npos) << "recovered work is unsaved";
        return DigestOfFirstTile(run);
    }

    // Saves through the menu and checks what the folder holds.
    void SaveAndCheck() {
        ASSERT_TRUE(SaveFromMenu(*editor, x, main));
        world::World saved;
        ASSERT_TRUE(world::LoadWorldFiles(saved, world, 2));
        EXPECT_EQ(saved.grid.cell(0, 0).objects.size(), std::int64_t{1}) << "the placed stone";
        EXPECT_FALSE(world::HasAutosave(world / world::SessionFolderName)) << "a save leaves no stale autosave";
    }
};

TEST_F(RecoveryEndToEnd, KilledAfterAnAutosaveTheEditsAreRecovered) {
    Settings("");
    ASSERT_TRUE(Start({"ORV_AUTOSAVE_MILLIS=1500"}));
    Edit();
    // The autosave begun after the last edit holds it.
    const std::size_t mark = editor->TraceMark();
    const std::optional<std::string> begun = editor->WaitForTraceAfter(mark, "autosave begun ", kStartTimeoutMs);
    ASSERT_TRUE(begun) << Trace();
    ASSERT_TRUE(editor->WaitForTraceAfter(mark, "autosave " + begun->substr(15), kStepTimeoutMs)) << Trace();
    const std::string autosaved = DigestOfFirstTile(Trace().substr(mark));
    ASSERT_FALSE(autosaved.empty()) << Trace();
    editor->Signal(SIGKILL);
    editor->Wait(kStepTimeoutMs);
    EXPECT_EQ(ReadText(world / "Objekte.txt"), "") << "an autosave never touches the world folder";

    ASSERT_TRUE(Start({}));
    EXPECT_EQ(Recover(), autosaved) << "the raised point is back";
    SaveAndCheck();
    editor->Signal(SIGKILL);
}

TEST_F(RecoveryEndToEnd, TerminatedWithUnsavedEditsTheyAreAutosavedAndRecovered) {
    Settings("AutosicherungMinuten=0\n");  // only the signal autosaves
    ASSERT_TRUE(Start({}));
    Edit();
    const std::size_t from = editor->TraceMark();
    editor->Signal(SIGTERM);
    EXPECT_EQ(editor->Wait(kStartTimeoutMs), 0);
    EXPECT_NE(Trace().substr(from).find("autosave 1\n"), std::string::npos) << Trace();
    ASSERT_TRUE(world::HasAutosave(world / world::SessionFolderName));

    ASSERT_TRUE(Start({}));
    EXPECT_FALSE(Recover().empty());
    SaveAndCheck();
    // Nothing unsaved now: SIGTERM just ends, and the session goes with a normal end.
    editor->Signal(SIGTERM);
    EXPECT_EQ(editor->Wait(kStartTimeoutMs), 0);
    EXPECT_FALSE(fs::exists(world / world::SessionFolderName));
}

}  // namespace
}  // namespace orv::test
