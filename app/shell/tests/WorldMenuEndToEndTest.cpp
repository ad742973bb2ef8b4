// The file menu in the real editor through real X input: the shortcuts, the question before a
// world with unsaved work is left (and its save button), quitting without a question when
// everything is saved, the recent worlds, the world's controls after a world is gone, and
// SIGTERM while a dialog waits for the user.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include "EditorFixture.h"
#include "EditorProcess.h"
#include "UserInput.h"
#include "app/core/Identifiers.h"
#include "app/language/LanguageEntries.h"
#include "app/settings/SettingsFile.h"
#include "world/core/Autosave.h"
#include "world/core/World.h"
#include "world/core/WorldSession.h"
#include "world/core/WorldStorage.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// X key codes of the letters the shortcuts use.
constexpr const char* kN = "57";
constexpr const char* kO = "32";
constexpr const char* kQ = "24";
constexpr const char* kS = "39";
// "Zuletzt geoeffnet", the fourth item of the file menu that can be chosen while no world is
// open, and its first entry.
constexpr const char* kFirstRecentWorld = "116 116 116 116 114 36";

class WorldMenuEndToEnd : public WorldEndToEnd {
protected:
    void Expect(const std::function<testing::AssertionResult()>& act, const std::string& line) {
        const std::size_t mark = editor->TraceMark();
        ASSERT_TRUE(act());
        ASSERT_EQ(editor->WaitForTraceAfter(mark, line, kStepTimeoutMs), line) << Trace();
    }

    // The player stone placed on tile (0, 0): unsaved work.
    void PlaceStone() {
        ASSERT_TRUE(editor->ChooseTool(0, 0, {{3, 3, 2}, {5, 19, 2}, {6, 20}})) << Trace();
        Expect([&] { return PressInView(*editor, 330, 726); }, "placed object 0 0");
    }

    // A shortcut that may open a dialog or end the program: sent without waiting for the
    // editor's frames to see the keys let go.
    static void Shortcut(const char* key) { Xdotool(std::string("keydown ") + xkey::kLeftCtrl + " key " + key + " keyup " + xkey::kLeftCtrl); }

    std::size_t Questions() const { return Count(ReadText(runtime.messageLog()), "question\n"); }

    std::int64_t StoredObjects() const {
        world::World saved;
        EXPECT_TRUE(world::LoadWorldFiles(saved, world, 2));
        return saved.grid.cell(0, 0).objects.size();
    }

    std::string SizeWindowTitle() const { return LanguageEntry(runtime, app::lang::kWorldSizeTitle); }

    // The editor started without a world; its main window once it is ready.
    std::optional<XWindowId> StartWithoutWorld(const std::vector<std::string>& environment = {}) {
        startedAt = ReadText(runtime.traceLog()).size();
        editor = std::make_unique<EditorProcess>(runtime, std::vector<std::string>{}, environment);
        EXPECT_TRUE(editor->WaitForTraceAfter(startedAt, "ready", kStartTimeoutMs)) << Trace();
        return x.FindWindow(LanguageEntry(runtime, app::lang::kMainWindowTitle), kStepTimeoutMs);
    }

    // Answers the windows of a new world as they come: the number of tiles typed as keys into
    // the size window, then the folder typed into the requester.
    void AnswerNewWorld(const std::string& tileKeys, const fs::path& folder) {
        const std::optional<XWindowId> size = x.FindWindow(SizeWindowTitle(), kStepTimeoutMs);
        ASSERT_TRUE(size) << Trace() << ReadText(runtime.messageLog());
        ASSERT_TRUE(x.WaitFocused(*size, kStepTimeoutMs));
        Xdotool("key --delay 50 22 " + tileKeys + " 36");  // the old number cleared, then Return
        const std::optional<XWindowId> requester =
            x.FindWindow(LanguageEntry(runtime, app::lang::kNewWorldRequesterTitle), kStepTimeoutMs);
        ASSERT_TRUE(requester);
        ASSERT_TRUE(x.WaitFocused(*requester, kStepTimeoutMs));
        Xdotool("key ctrl+a type --delay 30 '" + folder.string() + "'");
        Xdotool("key 36");
    }
};

// A user's day at the edges of a world: work saved with Ctrl+S needs no question at the end;
// work left unsaved is asked about, and the question's save button writes it before the
// editor ends; the world comes back from the recent list of the file menu.
TEST_F(WorldMenuEndToEnd, QuitAsksOnlyForUnsavedWorkAndTheRecentListReopens) {
    ASSERT_TRUE(Start({"ORV_MESSAGE_ANSWER=save"}));
    PlaceStone();
    Expect([&] { return PressKeys(*editor, {xkey::kLeftCtrl, kS}); }, "title saved");
    EXPECT_EQ(StoredObjects(), 1);
    x.RequestClose(main);
    ASSERT_EQ(editor->Wait(kExitTimeoutMs), 0);
    EXPECT_EQ(Questions(), 0u) << "everything was saved";

    {
        app::SettingsFile settings;
        ASSERT_TRUE(settings.Open(runtime.settingsFile().string()));
        EXPECT_EQ(settings.ReadText("LetzteWelt1"), world.string());
    }

    // Unsaved work: asked; the save button saves, then the editor ends.
    ASSERT_TRUE(Start({"ORV_MESSAGE_ANSWER=save"}));
    PlaceStone();
    Shortcut(kQ);
    ASSERT_EQ(editor->Wait(kExitTimeoutMs), 0);
    EXPECT_EQ(Questions(), 1u);
    EXPECT_EQ(StoredObjects(), 2);

    // Started without a world, the recent list opens the last one: "Zuletzt geoeffnet" is the
    // fourth item that can be chosen while no world is open.
    const std::optional<XWindowId> bare = StartWithoutWorld();
    ASSERT_TRUE(bare);
    const std::string title = LanguageEntry(runtime, app::lang::kMainWindowTitle);
    const std::size_t mark = editor->TraceMark();
    ASSERT_TRUE(TypeIntoFileMenu(x, *bare, kFirstRecentWorld));
    ASSERT_TRUE(editor->WaitForTraceAfter(mark, "spielZustand 2", kStartTimeoutMs)) << Trace();
    EXPECT_TRUE(x.FindWindow("Welt - " + title, kStepTimeoutMs));
    editor->Signal(SIGKILL);
}

// A new user's day: a new world typed into a fresh folder, the ground raised, a stone placed, a
// tree placed and deleted again, saved with Ctrl+S, quit with Ctrl+Q without a question; the
// next start opens it from the recent list and finds it all.
TEST_F(WorldMenuEndToEnd, AUsersDayFromANewWorldToTheRecentList) {
    const fs::path folder = temp.path() / "Tage" / "Erste Welt";
    fs::create_directory(folder.parent_path());
    const std::string title = LanguageEntry(runtime, app::lang::kMainWindowTitle);
    std::optional<XWindowId> bare = StartWithoutWorld({"ORV_MESSAGE_ANSWER=no"});
    ASSERT_TRUE(bare);

    // "Neue Welt", the first item of "Datei": two tiles per side, the folder typed new.
    ASSERT_TRUE(TypeIntoFileMenu(x, *bare, std::string(xkey::kDown) + " " + xkey::kReturn));
    ASSERT_NO_FATAL_FAILURE(AnswerNewWorld("11", folder));  // "2"
    ASSERT_TRUE(editor->WaitForTraceAfter(startedAt, "spielZustand 2", kStartTimeoutMs)) << Trace() << ReadText(runtime.messageLog());
    ASSERT_TRUE(editor->WaitForTraceAfter(startedAt, "frames 10", kStartTimeoutMs)) << Trace();
    const std::string flat = DigestOfFirstTile(Trace().substr(startedAt));
    ASSERT_FALSE(flat.empty()) << Trace();
    const std::optional<XWindowId> opened = x.FindWindow("Erste Welt - " + title, kStepTimeoutMs);
    ASSERT_TRUE(opened);
    main = *opened;

    // Sculpt, place, and delete what was placed by mistake.
    ASSERT_TRUE(editor->ChooseTool(0, 0, {{app::tool::kTerrain, app::tool::kTerrain}})) << Trace();
    Expect([&] { return PressInView(*editor, 250, 730); }, "stroke raise point");
    PlaceStone();
    ASSERT_TRUE(editor->ChooseTool(0, 0, {{4, 4, 2}, {5, 5, 2}, {6, 6, 2}, {7, 7, 2}, {8, 8}})) << Trace();
    Expect([&] { return PressInView(*editor, 560, 700); }, "placed tree 0 0");
    ASSERT_TRUE(editor->ChooseTool(0, 0, {{0, 0}})) << Trace();
    Xdotool("mousemove 560 700");
    Expect([&] { return PressKeys(*editor, {xkey::kDelete}); }, "deleted tree 0 0");

    // Saving writes every tile of the new world: waited for as long as a start may take.
    const std::size_t beforeSave = editor->TraceMark();
    Shortcut(kS);
    ASSERT_TRUE(editor->WaitForTraceAfter(beforeSave, "title saved", kStartTimeoutMs)) << Trace();
    const std::string edited = DigestOfFirstTile(Trace().substr(beforeSave));
    EXPECT_NE(edited, flat) << Trace();
    Shortcut(kQ);
    ASSERT_EQ(editor->Wait(kExitTimeoutMs), 0);
    EXPECT_EQ(Questions(), 0u) << "everything was saved";

    // The folder holds it all: the stone, no tree, the raised ground.
    world::World saved;
    ASSERT_TRUE(world::LoadWorldFiles(saved, folder, 2));
    EXPECT_EQ(saved.grid.cell(0, 0).objects.size(), std::int64_t{1});
    EXPECT_EQ(saved.grid.cell(0, 0).trees.size(), std::int64_t{0});

    // The next day: the recent list's first entry ("Zuletzt geoeffnet" is the fourth item that
    // can be chosen while no world is open) brings the world back as it was left.
    bare = StartWithoutWorld({"ORV_MESSAGE_ANSWER=no"});
    ASSERT_TRUE(bare);
    ASSERT_TRUE(TypeIntoFileMenu(x, *bare, kFirstRecentWorld));
    ASSERT_TRUE(editor->WaitForTraceAfter(startedAt, "spielZustand 2", kStartTimeoutMs)) << Trace();
    ASSERT_TRUE(editor->WaitForTraceAfter(startedAt, "frames 10", kStartTimeoutMs)) << Trace();
    const std::string reopened = DigestOfFirstTile(Trace().substr(startedAt));
    EXPECT_FALSE(reopened.empty()) << Trace();
    EXPECT_EQ(reopened, edited) << "the raised ground came back";
    EXPECT_TRUE(x.FindWindow("Erste Welt - " + title, kStepTimeoutMs));
    editor->Signal(SIGKILL);
}

// A world that cannot be opened leaves none: the tool tree and the save item follow.
TEST_F(WorldMenuEndToEnd, ControlsFollowTheWorldWhenOpeningFails) {
    const fs::path empty = temp.path() / "leer";
    fs::create_directory(empty);
    ASSERT_TRUE(Start({"ORV_MESSAGE_ANSWER=no"}));
    EXPECT_NE(Trace().substr(startedAt).find("world controls 1\n"), std::string::npos) << Trace();
    ASSERT_TRUE(PressInView(*editor, 400, 400));  // the keyboard with the view
    Shortcut(kO);
    const std::optional<XWindowId> requester =
        x.FindWindow(LanguageEntry(runtime, app::lang::kOpenWorldRequesterTitle), kStepTimeoutMs);
    ASSERT_TRUE(requester) << "Ctrl+O opens the requester";
    const std::size_t mark = editor->TraceMark();
    ASSERT_TRUE(x.WaitFocused(*requester, kStepTimeoutMs));
    Xdotool("key ctrl+a type --delay 30 '" + empty.string() + "'");
    Xdotool("key 36");
    ASSERT_TRUE(editor->WaitForTraceAfter(mark, "world controls 0", kStepTimeoutMs)) << Trace();
    EXPECT_EQ(Questions(), 0u) << "nothing was unsaved";
    EXPECT_TRUE(editor->WaitForMessage("message", kStepTimeoutMs));
    editor->Signal(SIGKILL);
}

// SIGTERM while the size window waits: it ends as its close box does, the unsaved work is
// autosaved and the editor ends, as it does from the main loop.
TEST_F(WorldMenuEndToEnd, SignalEndsAWaitingDialogAndAutosaves) {
    WriteFile(runtime.settingsFile(), "PosX=0\nPosY=0\nBreite=1024\nHoehe=768\nSichtdistanz=2\nAutosicherungMinuten=0\n");
    ASSERT_TRUE(Start({"ORV_MESSAGE_ANSWER=no"}));
    PlaceStone();
    Shortcut(kN);
    ASSERT_TRUE(editor->WaitForMessage("question", kStepTimeoutMs)) << "unsaved work is asked about";
    ASSERT_TRUE(x.FindWindow(SizeWindowTitle(), kStepTimeoutMs));
    const std::size_t from = editor->TraceMark();
    editor->Signal(SIGTERM);
    EXPECT_EQ(editor->Wait(kStartTimeoutMs), 0);
    EXPECT_NE(Trace().substr(from).find("autosave 1\n"), std::string::npos) << Trace();
    EXPECT_TRUE(world::HasAutosave(world / world::SessionFolderName));
    EXPECT_EQ(StoredObjects(), 0) << "the folder is as it was";
}

// The real question box, not the test's log: SIGTERM ends it as going back to the world, and
// the unsaved work is autosaved before the editor ends.
TEST_F(WorldMenuEndToEnd, SignalEndsTheLeaveQuestionAsGoingBack) {
    WriteFile(runtime.settingsFile(), "PosX=0\nPosY=0\nBreite=1024\nHoehe=768\nSichtdistanz=2\nAutosicherungMinuten=0\n");
    ASSERT_TRUE(Start({"ORV_MESSAGE_LOG="}));
    PlaceStone();
    x.RequestClose(main);
    ASSERT_TRUE(x.FindWindow(LanguageEntry(runtime, app::lang::kQuestionTitle), kStepTimeoutMs));
    const std::size_t from = editor->TraceMark();
    editor->Signal(SIGTERM);
    EXPECT_EQ(editor->Wait(kStartTimeoutMs), 0);
    EXPECT_NE(Trace().substr(from).find("autosave 1\n"), std::string::npos) << Trace();
    EXPECT_EQ(StoredObjects(), 0) << "going back saves nothing";
}

// SIGTERM while the real recovery question waits: the question has no answer, so the autosave
// it asks about stays for the next opening.
TEST_F(WorldMenuEndToEnd, SignalDuringTheRecoveryQuestionKeepsTheAutosave) {
    WriteFile(runtime.settingsFile(), "PosX=0\nPosY=0\nBreite=1024\nHoehe=768\nSichtdistanz=2\nAutosicherungMinuten=0\n");
    ASSERT_TRUE(Start());
    PlaceStone();
    editor->Signal(SIGTERM);
    ASSERT_EQ(editor->Wait(kStartTimeoutMs), 0);
    ASSERT_TRUE(world::HasAutosave(world / world::SessionFolderName));

    editor = std::make_unique<EditorProcess>(runtime, std::vector<std::string>{world.string()},
                                             std::vector<std::string>{"ORV_MESSAGE_LOG="});
    ASSERT_TRUE(x.FindWindow(LanguageEntry(runtime, app::lang::kQuestionTitle), kStartTimeoutMs));
    editor->Signal(SIGTERM);
    EXPECT_EQ(editor->Wait(kStartTimeoutMs), 0);
    EXPECT_TRUE(world::HasAutosave(world / world::SessionFolderName));
}

// A new world into a folder typed in the real requester, that does not exist yet: it is made.
// SIGTERM while its tiles are written ends the run as the progress window's close box does:
// what was made goes, the folder too, and the editor ends.
TEST_F(WorldMenuEndToEnd, SignalEndsANewWorldBeingWrittenAndUndoesIt) {
    const fs::path folder = temp.path() / "neu" / "welt1";
    fs::create_directory(temp.path() / "neu");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(PressInView(*editor, 400, 400));  // the keyboard with the view
    Shortcut(kN);
    ASSERT_NO_FATAL_FAILURE(AnswerNewWorld("10 12", folder));  // "13" tiles per side
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(folder / "terrain0X2_00000000.Dat"); }, std::chrono::milliseconds(kStartTimeoutMs)))
        << "the typed folder was made and tiles are being written";
    editor->Signal(SIGTERM);
    EXPECT_EQ(editor->Wait(kStartTimeoutMs), 0);
    EXPECT_FALSE(fs::exists(folder)) << "the cancelled run took back what it made";
    EXPECT_EQ(Questions(), 0u) << "nothing unsaved, nothing in the folder to replace";
}

// SIGTERM while a binding capture waits for its input: the capture ends unbound and the
// editor ends.
TEST_F(WorldMenuEndToEnd, SignalEndsABindingCaptureUnbound) {
    const std::optional<XWindowId> bare = StartWithoutWorld();
    ASSERT_TRUE(bare);
    ASSERT_TRUE(TypeIntoFileMenu(x, *bare, "116 116 116 114 116 116 36"));  // the controls window
    ASSERT_TRUE(editor->WaitForTrace("spielZustand 1", kStepTimeoutMs)) << Trace();
    // Window 4 (790 x 660) centred: field 51 (Vorne) at (512, 84).
    ASSERT_TRUE(ClickAndWait(*editor, 512, 84, "gadget 51 focus"));
    editor->Signal(SIGTERM);
    EXPECT_EQ(editor->Wait(kStartTimeoutMs), 0);
    app::SettingsFile settings;
    ASSERT_TRUE(settings.Open(runtime.settingsFile().string()));
    EXPECT_EQ(settings.Read("Vorne", 33), 33) << "nothing bound";
}

// A settings file that cannot be rewritten at the end (here its real file's name leaves no room
// for the temporary file beside it) is named in a message, once.
TEST_F(WorldMenuEndToEnd, UnwritableSettingsAreReportedWithTheirPath) {
    const fs::path real = runtime.settingsFile().parent_path() / std::string(250, 'e');
    fs::remove(runtime.settingsFile());
    WriteFile(real, "Breite=1024\nHoehe=768\n");  // the window's place is new: written at the end
    fs::create_symlink(real.filename(), runtime.settingsFile());
    const std::optional<XWindowId> bare = StartWithoutWorld();
    ASSERT_TRUE(bare);
    x.RequestClose(*bare);
    EXPECT_EQ(editor->Wait(kExitTimeoutMs), 0);
    const std::string log = ReadText(runtime.messageLog());
    EXPECT_EQ(Count(log, "message\n"), 1u) << log;
    EXPECT_NE(log.find(fs::canonical(runtime.settingsFile().parent_path()).string() + "/EinstellungenMapEditor.pref"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace orv::test
