// The editor's windows under a real window manager, acted on through X input: every way of
// closing a secondary window, and the main window's close while one is open.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QColor>
#include <QImage>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "EditorProcess.h"
#include "UserInput.h"
#include "app/core/Identifiers.h"
#include "app/language/LanguageEntries.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"
#include "support/WindowManager.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
namespace lang = orv::app::lang;

// The command line that opens a world of one tile in folder, or none.
std::vector<std::string> WorldArguments(const fs::path& folder, bool worldOpen) {
    if (!worldOpen) return {};
    return {WriteWorld(folder / "Welt", 1).string()};
}

struct Secondary {
    const char* name;
    int titleEntry;
    int submenuItem;     // 0 language, 1 graphics, 2 controls
    int buttonX, buttonY;  // the closing button, relative to the window
};

const Secondary kSecondaries[] = {
    {"language", lang::kLanguageWindowTitle, 0, 395, 80},
    {"graphics", lang::kGraphicsWindowTitle, 1, 545, 440},
    {"controls", lang::kMenuControls, 2, 395, 630},
};

enum class Way { Button, CloseBox, Escape };

class ShellWindows : public testing::Test {
protected:
    TempDir temp;
    RuntimeCopy runtime{temp.path()};
    WindowManager wm;
    XSession x;

    // Opens the submenu item through the menu bar: down to the submenu (past the save item
    // when a world is open), into it, down to the item.
    void OpenFromMenu(XWindowId main, int submenuItem, bool worldOpen) {
        std::string keys = worldOpen ? "116 116 116 116 114" : "116 116 116 114";
        for (int i = 0; i < submenuItem; ++i) keys += " 116";
        ASSERT_TRUE(TypeIntoFileMenu(x, main, keys + " 36"));
    }

    // The main window and its place once the world given on the command line is open and
    // drawn, with the terrain tool chosen in the tree.
    std::optional<XWindowId> WorldWithTerrainTool(const EditorProcess& editor, int& left, int& top, int& width,
                                                  int& height) {
        std::optional<XWindowId> main;
        if (editor.WaitForTrace("frames 10", kStartTimeoutMs))
            main = x.FindWindow(LanguageEntry(runtime, lang::kMainWindowTitle), kStepTimeoutMs);
        if (!main || !x.Geometry(*main, left, top, width, height) ||
            !editor.ChooseTool(left, top, {{orv::app::tool::kTerrain, orv::app::tool::kTerrain}})) {
            ADD_FAILURE() << ReadText(runtime.messageLog()) << ReadText(runtime.traceLog());
            return std::nullopt;
        }
        return main;
    }

    // Waits until the 3D view's area of the main window holds no black pixel, as the empty
    // scene is drawn; false when black remains.
    bool ViewShowsNoBlack(XWindowId main) const {
        int left, top, width, height;
        if (!x.Geometry(main, left, top, width, height)) return false;
        return x.WaitForScreen(
            [&](const QImage& shot) {
                // Below the menu bar, inside the view's margins.
                for (int y = top + 40; y < top + height - 12; y += 4) {
                    for (int px = left + 12; px < left + width - 232; px += 4) {
                        const QColor c = shot.pixelColor(px, y);
                        if (c.red() < 8 && c.green() < 8 && c.blue() < 8) return false;
                    }
                }
                return true;
            },
            kStepTimeoutMs);
    }
};

TEST_F(ShellWindows, EverySecondaryWindowClosesTheSameWayAndReturnsToItsMode) {
    for (const bool worldOpen : {false, true}) {
        SCOPED_TRACE(worldOpen ? "world open" : "no world");
        TempDir caseTemp;
        RuntimeCopy copy(caseTemp.path());
        EditorProcess editor(copy, WorldArguments(caseTemp.path(), worldOpen), {"ORV_MESSAGE_ANSWER=no"});
        const std::string home = worldOpen ? "spielZustand 2" : "spielZustand 0";
        const std::string dialog = worldOpen ? "spielZustand 3" : "spielZustand 1";
        ASSERT_TRUE(editor.WaitForTrace(worldOpen ? home : "ready", kStartTimeoutMs)) << ReadText(copy.messageLog());
        const std::optional<XWindowId> main = x.FindWindow(LanguageEntry(copy, lang::kMainWindowTitle), kStepTimeoutMs);
        ASSERT_TRUE(main);

        int cycles = 0;
        for (const Secondary& s : kSecondaries) {
            for (const Way way : {Way::Button, Way::CloseBox, Way::Escape}) {
                SCOPED_TRACE(std::string(s.name) + " way " + std::to_string(static_cast<int>(way)));
                ++cycles;
                OpenFromMenu(*main, s.submenuItem, worldOpen);
                const std::string title = LanguageEntry(copy, s.titleEntry);
                const std::optional<XWindowId> window = x.FindWindow(title, kStepTimeoutMs);
                ASSERT_TRUE(window);
                ASSERT_TRUE(editor.WaitForTrace(dialog, kStepTimeoutMs, cycles)) << ReadText(copy.traceLog());
                switch (way) {
                    case Way::Button:
                        Xdotool("mousemove --window " + std::to_string(*window) + " " + std::to_string(s.buttonX) +
                                " " + std::to_string(s.buttonY) + " click 1");
                        break;
                    case Way::CloseBox: x.ClickCloseBox(*window); break;
                    case Way::Escape: ASSERT_TRUE(TypeInto(x, *window, "Escape")); break;
                }
                ASSERT_TRUE(x.WaitGone(title, kStepTimeoutMs));
                // Back in the mode it came from, exactly once per window.
                ASSERT_TRUE(editor.WaitForTrace(home, kStepTimeoutMs, cycles + (worldOpen ? 1 : 0)))
                    << ReadText(copy.traceLog());
            }
        }
        // Nothing was changed in the graphics window: none of its closes asked.
        const std::string log = ReadText(copy.messageLog());
        EXPECT_EQ(log.find("question\n"), std::string::npos) << log;

        // Nothing of the world changed: the main window's close ends the program unasked.
        x.ClickCloseBox(*main);
        EXPECT_EQ(editor.Wait(kExitTimeoutMs), 0);
        EXPECT_EQ(ReadText(copy.messageLog()), log);
        EXPECT_EQ(ReadText(copy.traceLog()).find("spielZustand 3\nspielZustand 3"), std::string::npos);
    }
}

// With nothing unsaved the main window's close box ends the editor at once, also while a
// secondary window is in front (unsaved work is asked about there too: the dispatch tests).
TEST_F(ShellWindows, MainWindowClosesWhileASecondaryWindowIsInFront) {
    const fs::path world = WriteWorld(temp.path() / "Welt", 1);
    EditorProcess editor(runtime, {world.string()}, {"ORV_MESSAGE_ANSWER=yes"});
    ASSERT_TRUE(editor.WaitForTrace("spielZustand 2", kStartTimeoutMs)) << ReadText(runtime.messageLog());
    const std::optional<XWindowId> main = x.FindWindow(LanguageEntry(runtime, lang::kMainWindowTitle), kStepTimeoutMs);
    ASSERT_TRUE(main);
    OpenFromMenu(*main, 2, true);
    ASSERT_TRUE(x.FindWindow(LanguageEntry(runtime, lang::kMenuControls), kStepTimeoutMs));
    ASSERT_TRUE(editor.WaitForTrace("spielZustand 3", kStepTimeoutMs));

    x.ClickCloseBox(*main);
    EXPECT_EQ(editor.Wait(kExitTimeoutMs), 0);
    EXPECT_EQ(ReadText(runtime.messageLog()), "");
}

TEST_F(ShellWindows, SecondaryWindowsStayAboveTheMainWindowAfterQuestionsAndClicks) {
    // Real question boxes, answered through X.
    EditorProcess editor(runtime, {}, {"ORV_MESSAGE_LOG="});
    ASSERT_TRUE(editor.WaitForTrace("ready", kStartTimeoutMs));
    const std::optional<XWindowId> main = x.FindWindow(LanguageEntry(runtime, lang::kMainWindowTitle), kStepTimeoutMs);
    ASSERT_TRUE(main);
    OpenFromMenu(*main, 0, false);
    const std::optional<XWindowId> language = x.FindWindow(LanguageEntry(runtime, lang::kLanguageWindowTitle), kStepTimeoutMs);
    ASSERT_TRUE(language);
    OpenFromMenu(*main, 1, false);
    const std::string graphicsTitle = LanguageEntry(runtime, lang::kGraphicsWindowTitle);
    const std::optional<XWindowId> graphics = x.FindWindow(graphicsTitle, kStepTimeoutMs);
    ASSERT_TRUE(graphics);
    EXPECT_TRUE(x.StackedAbove(*graphics, *main));

    // With a choice changed, its button asks before storing; Escape answers no.
    Xdotool("mousemove --window " + std::to_string(*graphics) + " 395 30 click 1");
    ASSERT_TRUE(x.WaitForPopup(kStepTimeoutMs));
    Xdotool(std::string("key --delay 120 ") + xkey::kDown + " " + xkey::kReturn);
    ASSERT_TRUE(x.WaitForPopup(kStepTimeoutMs, false));
    Xdotool("mousemove --window " + std::to_string(*graphics) + " 545 440 click 1");
    const std::string questionTitle = LanguageEntry(runtime, lang::kQuestionTitle);
    const std::optional<XWindowId> question = x.FindWindow(questionTitle, kStepTimeoutMs);
    ASSERT_TRUE(question);
    ASSERT_TRUE(TypeInto(x, *question, "Escape"));
    ASSERT_TRUE(x.WaitGone(questionTitle, kStepTimeoutMs));
    ASSERT_TRUE(x.WaitGone(graphicsTitle, kStepTimeoutMs));
    EXPECT_TRUE(x.StackedAbove(*language, *main));

    // A click into the main window activates it; the language window stays in front of it.
    Xdotool("mousemove --window " + std::to_string(*main) + " 300 300 click 1");
    EXPECT_TRUE(x.WaitActive(*main, kStepTimeoutMs));
    EXPECT_TRUE(x.StackedAbove(*language, *main));
}

TEST_F(ShellWindows, EmptyViewIsDrawnAgainAfterMenusAndDialogs) {
    EditorProcess editor(runtime);
    ASSERT_TRUE(editor.WaitForTrace("ready", kStartTimeoutMs));
    const std::optional<XWindowId> main = x.FindWindow(LanguageEntry(runtime, lang::kMainWindowTitle), kStepTimeoutMs);
    ASSERT_TRUE(main);
    ASSERT_TRUE(ViewShowsNoBlack(*main));
    auto drawn = [&] {
        const std::string trace = ReadText(runtime.traceLog());
        int n = 0;
        for (std::size_t at = trace.find("view drawn\n"); at != std::string::npos; at = trace.find("view drawn\n", at + 1)) ++n;
        return n;
    };

    // A menu opened over the view and closed again.
    int before = drawn();
    Xdotool("mousemove --window " + std::to_string(*main) + " 12 10 click 1");
    ASSERT_TRUE(x.WaitForPopup(kStepTimeoutMs));
    Xdotool("click 1");  // on the menu's title again: closed
    ASSERT_TRUE(editor.WaitForTrace("view drawn", kStepTimeoutMs, before + 1));
    EXPECT_TRUE(ViewShowsNoBlack(*main));

    // New world: the size window, confirmed with Return, then the folder requester, cancelled.
    before = drawn();
    Xdotool("mousemove --window " + std::to_string(*main) + " 12 10 click 1");
    ASSERT_TRUE(x.WaitForPopup(kStepTimeoutMs));
    Xdotool("key --delay 120 116 36");
    const std::string sizeTitle = LanguageEntry(runtime, lang::kWorldSizeTitle);
    const std::optional<XWindowId> size = x.FindWindow(sizeTitle, kStepTimeoutMs);
    ASSERT_TRUE(size);
    ASSERT_TRUE(TypeInto(x, *size, "36"));
    const std::string requesterTitle = LanguageEntry(runtime, lang::kNewWorldRequesterTitle);
    const std::optional<XWindowId> requester = x.FindWindow(requesterTitle, kStepTimeoutMs);
    ASSERT_TRUE(requester) << "Return did not confirm the size";
    ASSERT_TRUE(TypeInto(x, *requester, "Escape"));
    ASSERT_TRUE(x.WaitGone(requesterTitle, kStepTimeoutMs));
    ASSERT_TRUE(editor.WaitForTrace("view drawn", kStepTimeoutMs, before + 1));
    EXPECT_TRUE(ViewShowsNoBlack(*main));
}

// The tool tree and the tool that acts stay the same through a world that is left and another
// that opens.
TEST_F(ShellWindows, TheTreeShowsTheActingToolWhenAWorldOpensAfterOneWasLeft) {
    const fs::path world = WriteWorld(temp.path() / "Welt", 1);
    const fs::path notAWorld = temp.path() / "leer";
    const fs::path fresh = temp.path() / "neu";
    fs::create_directories(notAWorld);
    fs::create_directories(fresh);
    EditorProcess editor(runtime, {world.string()}, {"ORV_MESSAGE_ANSWER=no"});
    int left, top, width, height;
    const std::optional<XWindowId> main = WorldWithTerrainTool(editor, left, top, width, height);
    ASSERT_TRUE(main);

    // The folder typed into the requester once it has the keyboard, confirmed with Return.
    auto chooseFolder = [&](int titleEntry, const fs::path& folder) {
        const std::string title = LanguageEntry(runtime, titleEntry);
        const std::optional<XWindowId> requester = x.FindWindow(title, kStepTimeoutMs);
        ASSERT_TRUE(requester);
        ASSERT_TRUE(x.WaitActive(*requester, kStepTimeoutMs));
        Xdotool("type --delay 20 '" + folder.string() + "'");
        Xdotool(std::string("key ") + xkey::kReturn);
        ASSERT_TRUE(x.WaitGone(title, kStepTimeoutMs));
    };
    // Open, leaving the world ("no" to the question), into a folder without a world: none is
    // open afterwards.
    const std::string down = xkey::kDown;
    ASSERT_TRUE(TypeIntoFileMenu(x, *main, down + " " + down + " " + down + " " + xkey::kReturn));
    chooseFolder(lang::kOpenWorldRequesterTitle, notAWorld);
    ASSERT_TRUE(editor.WaitForTrace("world controls 0", kStepTimeoutMs)) << ReadText(runtime.traceLog());

    // A new world of one tile: the tree highlights the terrain tool that still acts.
    const std::size_t mark = editor.TraceMark();
    ASSERT_TRUE(TypeIntoFileMenu(x, *main, down + " " + xkey::kReturn));
    const std::optional<XWindowId> size = x.FindWindow(LanguageEntry(runtime, lang::kWorldSizeTitle), kStepTimeoutMs);
    ASSERT_TRUE(size);
    ASSERT_TRUE(TypeInto(x, *size, xkey::kReturn));
    chooseFolder(lang::kNewWorldRequesterTitle, fresh);
    ASSERT_TRUE(editor.WaitForTraceAfter(mark, "tree shows ", kStartTimeoutMs)) << ReadText(runtime.traceLog());
    const std::string trace = ReadText(runtime.traceLog());
    EXPECT_NE(trace.find("tree shows " + std::to_string(orv::app::tool::kTerrain) + "\n", mark), std::string::npos)
        << trace;
    EXPECT_EQ(trace.find("\ntool ", mark), std::string::npos) << "no tool change: " << trace;
}

// With a world open, a question box moved over the view leaves no black behind it while it
// is still open: the view is drawn from the box's own event loop.
TEST_F(ShellWindows, TheWorldIsDrawnAgainBehindAQuestionThatMoves) {
    const fs::path world = WriteWorld(temp.path() / "Welt", 1);
    EditorProcess editor(runtime, {world.string()}, {"ORV_MESSAGE_LOG="});
    int mainLeft, mainTop, mainWidth, mainHeight;
    const std::optional<XWindowId> main = WorldWithTerrainTool(editor, mainLeft, mainTop, mainWidth, mainHeight);
    ASSERT_TRUE(main);
    // An unsaved change (a point raised on the ground), so that closing asks.
    const std::size_t beforeEdit = editor.TraceMark();
    ASSERT_TRUE(PressInView(editor, mainLeft + 400, mainTop + 690)) << ReadText(runtime.traceLog());
    ASSERT_TRUE(editor.WaitForTraceAfter(beforeEdit, "title unsaved", kStepTimeoutMs)) << ReadText(runtime.traceLog());

    x.ClickCloseBox(*main);
    const std::string questionTitle = LanguageEntry(runtime, lang::kQuestionTitle);
    const std::optional<XWindowId> question = x.FindWindow(questionTitle, kStepTimeoutMs);
    ASSERT_TRUE(question);
    int left, top, width, height;
    ASSERT_TRUE(x.Geometry(*question, left, top, width, height));
    // Over the side strip, clear of where it was above the view.
    Xdotool("windowmove " + std::to_string(*question) + " " + std::to_string(mainLeft + mainWidth - 200) + " " +
            std::to_string(top));
    const int viewRight = mainLeft + mainWidth - 222;
    QImage shot;
    EXPECT_TRUE(x.WaitForScreen(
        [&](const QImage& screen) {
            for (int y = top; y < top + height; y += 3) {
                for (int px = std::max(left, mainLeft + 12); px < std::min(left + width, viewRight); px += 3) {
                    const QColor c = screen.pixelColor(px, y);
                    if (c.red() < 8 && c.green() < 8 && c.blue() < 8) return false;
                }
            }
            return true;
        },
        kStepTimeoutMs, &shot));
    KeepScreenshot(shot, "question-moved-over-world.png");
    EXPECT_NE(ReadText(runtime.traceLog()).find("view drawn behind a dialog"), std::string::npos);
    ASSERT_TRUE(TypeInto(x, *question, "Escape"));  // the safe answer: back to the world
    EXPECT_TRUE(x.WaitGone(questionTitle, kStepTimeoutMs));
    editor.Signal(SIGKILL);
}

TEST_F(ShellWindows, ViewTreeAndPanelFollowTheResizedWindow) {
    EditorProcess editor(runtime);
    ASSERT_TRUE(editor.WaitForTrace("ready", kStartTimeoutMs)) << ReadText(runtime.messageLog());
    const std::optional<XWindowId> main = x.FindWindow(LanguageEntry(runtime, lang::kMainWindowTitle), kStepTimeoutMs);
    ASSERT_TRUE(main);
    const QColor view(40, 48, 64);  // the empty scene
    auto isView = [&](const QImage& shot, int x, int y) {
        const QColor c = shot.pixelColor(x, y);
        return std::abs(c.red() - view.red()) <= 3 && std::abs(c.green() - view.green()) <= 3 &&
               std::abs(c.blue() - view.blue()) <= 3;
    };
    // Smallest first, then larger than at the start: the view shrinks away from the side strip
    // and grows into the new room.
    for (const auto& [width, height] : {std::pair{400, 400}, std::pair{1100, 800}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        x.Resize(*main, width, height);
        ASSERT_TRUE(editor.WaitForTrace("size " + std::to_string(width) + " " + std::to_string(height),
                                        kStepTimeoutMs))
            << ReadText(runtime.traceLog());
        int left, top, w, h;
        ASSERT_TRUE(x.Geometry(*main, left, top, w, h));
        const QImage shot = x.Screenshot();
        // The tree's strip (the rightmost 210 pixels) shows no view; the view's far corner does.
        EXPECT_FALSE(isView(shot, left + width - 100, top + 100));
        EXPECT_FALSE(isView(shot, left + width - 100, top + height - 100));
        // Above the status line and the view's margin.
        EXPECT_TRUE(isView(shot, left + width - 240, top + height - 45));
        EXPECT_TRUE(isView(shot, left + 20, top + 60));
    }
}

TEST_F(ShellWindows, TerminationSignalEndsAsTheAnsweredQuitQuestionDoes) {
    for (const bool worldOpen : {false, true}) {
        SCOPED_TRACE(worldOpen ? "world open" : "no world");
        TempDir caseTemp;
        RuntimeCopy copy(caseTemp.path());
        EditorProcess editor(copy, WorldArguments(caseTemp.path(), worldOpen));
        ASSERT_TRUE(editor.WaitForTrace(worldOpen ? "spielZustand 2" : "ready", kStartTimeoutMs));
        ASSERT_TRUE(x.FindWindow(LanguageEntry(copy, lang::kMainWindowTitle), kStepTimeoutMs));
        editor.Signal(SIGTERM);
        EXPECT_EQ(editor.Wait(kExitTimeoutMs), 0);
        EXPECT_NE(ReadText(copy.settingsFile()).find("Breite"), std::string::npos) << "the geometry is stored";
        EXPECT_EQ(ReadText(copy.messageLog()), "") << "nothing asked";
    }
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// A place in the view of the main window's client area at its default 1024 x 768.
constexpr int kViewX = 400, kViewY = 300;

std::vector<std::string> ToolLines(const std::string& trace) {
    std::vector<std::string> tools;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("tool ", 0) == 0) tools.push_back(line);
    }
    return tools;
}

struct Language {
    const char* name;
    const char* setting;  // the settings file's line; empty: the first start's default
    const char* file;
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

class FlyingKeys : public ShellWindows, public testing::WithParamInterface<Language> {};

// The letters W and S match a tree entry's first letter in either language: German "Wurzel" and
// "Stamm", English "Whole tree" and "Select".
INSTANTIATE_TEST_SUITE_P(Languages, FlyingKeys,
                         testing::Values(Language{"German", "", "DE.de"}, Language{"English", "Sprache=1\n", "EN.en"}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

TEST_P(FlyingKeys, NeverReachTheTreeListsOrPanelFields) {
    const fs::path world = WriteWorld(temp.path() / "Welt", 1);
    if (*GetParam().setting) std::ofstream(runtime.settingsFile(), std::ios::binary) << GetParam().setting;
    EditorProcess editor(runtime, {world.string()}, {"ORV_MESSAGE_ANSWER=no"});
    ASSERT_TRUE(editor.WaitForTrace("spielZustand 2", kStartTimeoutMs)) << ReadText(runtime.messageLog());
    const std::optional<XWindowId> main =
        x.FindWindow(LanguageEntry(runtime, lang::kMainWindowTitle, GetParam().file), kStepTimeoutMs);
    ASSERT_TRUE(main);
    auto click = [&](int cx, int cy, int times) {
        Xdotool("mousemove --window " + std::to_string(*main) + " " + std::to_string(cx) + " " + std::to_string(cy) +
                " click --repeat " + std::to_string(times) + " --delay 80 1");
    };
    int left, top, width, height;
    ASSERT_TRUE(x.Geometry(*main, left, top, width, height));
    auto chooseRow = [&](int row, int clicks) {
        ASSERT_TRUE(editor.ChooseTool(left, top, {{row, row, clicks}})) << ReadText(runtime.traceLog());
    };

    // Down to the tree parts, each heading opened by a double click: the entries that W and S
    // would pick by their first letters are shown.
    for (const int row : {3, 4, 5, 6, 7, 9}) chooseRow(row, 2);
    Xdotool("key w s Tab w s");

    // The texture tool and its list chosen by mouse; then letters, Tab and a digit, before and
    // after a click into the view.
    chooseRow(2, 1);
    click(kTextureListX, kTextureFirstRowY, 1);
    ASSERT_TRUE(editor.WaitForTrace("gadget 6 click", kStepTimeoutMs)) << ReadText(runtime.traceLog());
    const std::size_t mark = ReadText(runtime.traceLog()).size();
    Xdotool("key s Tab 7 s");
    click(kViewX, kViewY, 1);
    Xdotool("key s 7 Tab d");
    chooseRow(1, 1);  // the events before it have all been handled

    const std::string trace = ReadText(runtime.traceLog());
    EXPECT_EQ(ToolLines(trace),
              (std::vector<std::string>{"tool 3", "tool 4", "tool 5", "tool 6", "tool 7", "tool 9", "tool 2", "tool 1"}))
        << trace;
    const std::string after = trace.substr(mark);
    EXPECT_EQ(after.find("gadget 6 change"), std::string::npos) << after;  // the texture list
    EXPECT_EQ(after.find("gadget 9 change"), std::string::npos) << after;  // its radius spin
}

TEST_F(ShellWindows, OpeningTheControlsWindowLeavesTheSettingsFileAsItIs) {
    {
        // The first start writes the settings with this screen's window geometry.
        EditorProcess first(runtime);
        ASSERT_TRUE(first.WaitForTrace("ready", kStartTimeoutMs));
        const std::optional<XWindowId> main = x.FindWindow(LanguageEntry(runtime, lang::kMainWindowTitle), kStepTimeoutMs);
        ASSERT_TRUE(main);
        x.ClickCloseBox(*main);
        ASSERT_EQ(first.Wait(kExitTimeoutMs), 0);
    }
    const std::string bytes = ReadText(runtime.settingsFile());
    const fs::file_time_type written = fs::last_write_time(runtime.settingsFile());
    ASSERT_NE(bytes.find("TrackUmX"), std::string::npos) << bytes;

    EditorProcess editor(runtime);
    ASSERT_TRUE(editor.WaitForTrace("ready", kStartTimeoutMs));
    const std::optional<XWindowId> main = x.FindWindow(LanguageEntry(runtime, lang::kMainWindowTitle), kStepTimeoutMs);
    ASSERT_TRUE(main);
    OpenFromMenu(*main, 2, false);
    const std::string title = LanguageEntry(runtime, lang::kMenuControls);
    const std::optional<XWindowId> controls = x.FindWindow(title, kStepTimeoutMs);
    ASSERT_TRUE(controls);
    ASSERT_TRUE(editor.WaitForTrace("spielZustand 1", kStepTimeoutMs));
    ASSERT_TRUE(TypeInto(x, *controls, "Escape"));
    ASSERT_TRUE(x.WaitGone(title, kStepTimeoutMs));
    ASSERT_TRUE(editor.WaitForTrace("spielZustand 0", kStepTimeoutMs));
    x.ClickCloseBox(*main);
    ASSERT_EQ(editor.Wait(kExitTimeoutMs), 0);

    EXPECT_EQ(ReadText(runtime.traceLog()).find("gadget 60 change"), std::string::npos) << ReadText(runtime.traceLog());
    EXPECT_EQ(ReadText(runtime.settingsFile()), bytes);
    EXPECT_EQ(fs::last_write_time(runtime.settingsFile()), written);
}

}  // namespace
}  // namespace orv::test
