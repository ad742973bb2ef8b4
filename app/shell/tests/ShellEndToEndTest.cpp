// The editor program under the private X server, acted on like a user would.

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "EditorProcess.h"
#include "UserInput.h"
#include "app/language/LanguageEntries.h"
#include "app/settings/SettingKeys.h"
#include "app/settings/SettingsFile.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
namespace lang = orv::app::lang;

std::int64_t StoredValue(const RuntimeCopy& runtime, std::string_view key) {
    orv::app::SettingsFile file;
    EXPECT_TRUE(file.Open(runtime.settingsFile().string()));
    return file.Read(key, -12345);
}

std::string MainTitle(const RuntimeCopy& runtime) { return LanguageEntry(runtime, lang::kMainWindowTitle); }

class ShellEndToEnd : public testing::Test {
protected:
    // The main window once the editor is ready, with its place on the screen and inner size.
    std::optional<XWindowId> ReadyMainWindow(const EditorProcess& editor, int& px, int& py, int& width, int& height) {
        EXPECT_TRUE(editor.WaitForTrace("ready", kStartTimeoutMs)) << ReadText(runtime.messageLog());
        std::optional<XWindowId> main = x.FindWindow(MainTitle(runtime), kStepTimeoutMs);
        if (!main || !x.Geometry(*main, px, py, width, height)) return std::nullopt;
        return main;
    }

    // The main window once the world given on the command line is open and drawn a few times.
    std::optional<XWindowId> DrawnWorldWindow(const EditorProcess& editor) {
        if (!editor.WaitForTrace("spielZustand 2", kStartTimeoutMs)) {
            ADD_FAILURE() << ReadText(runtime.messageLog());
            return std::nullopt;
        }
        std::optional<XWindowId> main = x.FindWindow(MainTitle(runtime), kStepTimeoutMs);
        if (main && !editor.WaitForTrace("frames 10", kStartTimeoutMs)) {
            ADD_FAILURE() << ReadText(runtime.traceLog());
            return std::nullopt;
        }
        return main;
    }

    TempDir temp;
    RuntimeCopy runtime{temp.path()};
    XSession x;
};

TEST_F(ShellEndToEnd, FirstStartOpensTheDefaultWindowAndStoresTheDefaultsAtQuit) {
    ASSERT_FALSE(fs::exists(runtime.settingsFile()));
    EditorProcess editor(runtime);
    int px, py, width, height;
    const std::optional<XWindowId> main = ReadyMainWindow(editor, px, py, width, height);
    ASSERT_TRUE(main);
    EXPECT_EQ(std::vector<int>({px, py, width, height}), std::vector<int>({0, 0, 1024, 768}));

    const QImage shot = x.Screenshot();
    KeepScreenshot(shot, "first-start.png");
    // The 3D view was rendered: its middle shows the empty scene's colour.
    const QColor view = shot.pixelColor(400, 400);
    EXPECT_NEAR(view.red(), 40, 3);
    EXPECT_NEAR(view.green(), 48, 3);
    EXPECT_NEAR(view.blue(), 64, 3);
    // The disabled tool tree and the panel container stand on the right, in the window's colours.
    EXPECT_NE(shot.pixelColor(900, 200), view);
    EXPECT_NE(shot.pixelColor(900, 600), view);

    x.RequestClose(*main);
    EXPECT_EQ(editor.Wait(kExitTimeoutMs), 0);
    for (const orv::app::SettingKey& key : orv::app::kSettingKeys) {
        EXPECT_EQ(StoredValue(runtime, key.key), key.defaultValue) << key.key;
    }
    EXPECT_EQ(ReadText(runtime.messageLog()), "");
}

TEST_F(ShellEndToEnd, StoredGeometryIsUsedAndAResizedWindowIsWrittenBack) {
    WriteFile(runtime.settingsFile(), "PosX=30\nPosY=40\nBreite=800\nHoehe=600\n");
    EditorProcess editor(runtime);
    int px, py, width, height;
    const std::optional<XWindowId> main = ReadyMainWindow(editor, px, py, width, height);
    ASSERT_TRUE(main);
    EXPECT_EQ(std::vector<int>({px, py, width, height}), std::vector<int>({30, 40, 800, 600}));

    // The window manager keeps the window at 400 × 400 or more; this server has none, so only
    // the request is checked.
    int minWidth = 0, minHeight = 0;
    ASSERT_TRUE(x.MinimumSize(*main, minWidth, minHeight));
    EXPECT_EQ(minWidth, 400);
    EXPECT_EQ(minHeight, 400);

    const std::size_t mark = editor.TraceMark();
    x.Resize(*main, 700, 500);
    ASSERT_TRUE(editor.WaitForTraceAfter(mark, "size 700 500", kStepTimeoutMs)) << ReadText(runtime.traceLog());
    x.RequestClose(*main);
    EXPECT_EQ(editor.Wait(kExitTimeoutMs), 0);
    EXPECT_EQ(StoredValue(runtime, "PosX"), 30);
    EXPECT_EQ(StoredValue(runtime, "PosY"), 40);
    EXPECT_EQ(StoredValue(runtime, "Breite"), 700);
    EXPECT_EQ(StoredValue(runtime, "Hoehe"), 500);
}

TEST_F(ShellEndToEnd, FatalStartFailuresEndWithTheirMessageBeforeAnyWindow) {
    struct Case {
        const char* name;
        fs::path removed;
        const char* message;
    };
    const Case cases[] = {
        {"programs folder", runtime.data() / "Programme", "Programmordner wurde nicht gefunden!"},
        {"terrain textures", runtime.data() / "Texturen/Terrain", "Terraintexturordner wurde nicht gefunden!"},
        {"rules library", runtime.bin() / "Tarnholm (x64).so", ""},  // entry 2 of the language file
    };
    const std::string entry2 = LanguageEntry(runtime, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseTemp;
        RuntimeCopy copy(caseTemp.path());
        const fs::path removed = copy.bin().parent_path() / fs::relative(c.removed, runtime.bin().parent_path());
        fs::remove_all(removed);
        EditorProcess editor(copy);
        const std::optional<int> code = editor.Wait(kStartTimeoutMs);
        ASSERT_TRUE(code);
        EXPECT_NE(*code, 0);
        const std::string log = ReadText(copy.messageLog());
        const std::string expected = *c.message ? std::string(c.message) : entry2;
        ASSERT_FALSE(expected.empty());
        EXPECT_NE(log.find("message\n"), std::string::npos) << log;
        EXPECT_NE(log.find("\n" + expected + "\n"), std::string::npos) << log;
        EXPECT_EQ(ReadText(copy.traceLog()), "");  // never got as far as the main loop
        EXPECT_FALSE(fs::exists(copy.settingsFile()));  // nor as far as the settings
    }
}

TEST_F(ShellEndToEnd, LanguageWindowOpensFromTheMenuAndStoresTheChoice) {
    EditorProcess editor(runtime);
    ASSERT_TRUE(editor.WaitForTrace("ready", kStartTimeoutMs)) << ReadText(runtime.messageLog());
    std::optional<XWindowId> main = x.FindWindow(MainTitle(runtime), kStepTimeoutMs);
    ASSERT_TRUE(main);

    // Menu title, then down to the submenu (the disabled save item is skipped), into it: the
    // language item comes first.
    ASSERT_TRUE(TypeIntoFileMenu(x, *main, "116 116 116 114 36"));
    ASSERT_TRUE(editor.WaitForTrace("spielZustand 1", kStepTimeoutMs)) << ReadText(runtime.traceLog());
    // Where the menus stood, the view shows the scene again.
    QImage shot;
    EXPECT_TRUE(x.WaitForScreen(
        [](const QImage& screen) {
            for (const QPoint p : {QPoint(40, 40), QPoint(200, 120)}) {
                const QColor c = screen.pixelColor(p);
                if (std::abs(c.red() - 40) > 3 || std::abs(c.blue() - 64) > 3) return false;
            }
            return true;
        },
        kStepTimeoutMs, &shot));
    KeepScreenshot(shot, "language-window.png");

    // The window is centred on the 1024 × 768 main window: its choice box at (247 + 270, 329 + 10).
    Xdotool("mousemove 600 350 click 1");
    ASSERT_TRUE(x.WaitForPopup(kStepTimeoutMs));
    Xdotool("key --delay 120 116 36");
    ASSERT_TRUE(editor.WaitForTrace("Sprache 1", kStepTimeoutMs)) << ReadText(runtime.traceLog());
    EXPECT_NE(ReadText(runtime.messageLog()).find("message\nInfo\nLanguage will be changed with next start.\n"),
              std::string::npos);

    Xdotool("mousemove 600 410 click 1");  // button 77
    ASSERT_TRUE(editor.WaitForTrace("spielZustand 0", kStepTimeoutMs)) << ReadText(runtime.traceLog());

    x.RequestClose(*main);
    EXPECT_EQ(editor.Wait(kExitTimeoutMs), 0);
    EXPECT_EQ(StoredValue(runtime, "Sprache"), 1);
}

TEST_F(ShellEndToEnd, GraphicsWindowStoresItsChoicesOnlyWhenConfirmed) {
    for (const char* answer : {"yes", "no"}) {
        SCOPED_TRACE(answer);
        TempDir caseTemp;
        RuntimeCopy copy(caseTemp.path());
        EditorProcess editor(copy, {}, {std::string("ORV_MESSAGE_ANSWER=") + answer});
        ASSERT_TRUE(editor.WaitForTrace("ready", kStartTimeoutMs)) << ReadText(copy.messageLog());
        std::optional<XWindowId> main = x.FindWindow(MainTitle(copy), kStepTimeoutMs);
        ASSERT_TRUE(main);

        ASSERT_TRUE(TypeIntoFileMenu(x, *main, "116 116 116 114 116 36"));  // submenu, second item
        ASSERT_TRUE(editor.WaitForTrace("spielZustand 1", kStepTimeoutMs)) << ReadText(copy.traceLog());
        KeepScreenshot(x.Screenshot(), "graphics-window.png");

        // Window 2 (700 × 500) centred on the main window: at (162, 134). Each choice box's list
        // opened, a value chosen with the keys, the list closed.
        auto choose = [&](int y, const std::string& keys, const std::string& changed) {
            const std::size_t mark = editor.TraceMark();
            Xdotool("mousemove 557 " + std::to_string(y) + " click 1");
            ASSERT_TRUE(x.WaitForPopup(kStepTimeoutMs));
            Xdotool("key --delay 100 " + keys + " 36");
            ASSERT_TRUE(editor.WaitForTraceAfter(mark, changed, kStepTimeoutMs)) << ReadText(copy.traceLog());
            ASSERT_TRUE(x.WaitForPopup(kStepTimeoutMs, false));
        };
        choose(214, "116", "gadget 25 change");  // shadow type: "Modulative"
        choose(264, "116 116 116 116 116 116 116", "gadget 27 change");  // shadow size: "8192"
        Xdotool("mousemove 707 574 click 1");  // button 32: the question, then the window closes
        ASSERT_TRUE(editor.WaitForTrace("spielZustand 0", kStepTimeoutMs)) << ReadText(copy.traceLog());
        EXPECT_NE(ReadText(copy.messageLog()).find("question\n"), std::string::npos);

        x.RequestClose(*main);
        EXPECT_EQ(editor.Wait(kExitTimeoutMs), 0);
        orv::app::SettingsFile file;
        ASSERT_TRUE(file.Open(copy.settingsFile().string()));
        const bool stored = std::string(answer) == "yes";
        EXPECT_EQ(file.Read("Schattenart", -1), stored ? 1 : 0);
        EXPECT_EQ(file.Read("Schattengroesse", -1), stored ? 7 : 0);
    }
}

TEST_F(ShellEndToEnd, ControlsWindowCapturesABindingAndStoresIt) {
    EditorProcess editor(runtime);
    ASSERT_TRUE(editor.WaitForTrace("ready", kStartTimeoutMs)) << ReadText(runtime.messageLog());
    std::optional<XWindowId> main = x.FindWindow(MainTitle(runtime), kStepTimeoutMs);
    ASSERT_TRUE(main);

    ASSERT_TRUE(TypeIntoFileMenu(x, *main, "116 116 116 114 116 116 36"));  // submenu, third item
    ASSERT_TRUE(editor.WaitForTrace("spielZustand 1", kStepTimeoutMs)) << ReadText(runtime.traceLog());

    // Window 4 (790 × 660) centred: at (117, 54). Field 51 (Vorne), then E pressed and let go,
    // each seen by the capture.
    const std::size_t mark = editor.TraceMark();
    Xdotool("mousemove 512 84 click 1");
    ASSERT_TRUE(PressKeys(editor, {"26"}));
    ASSERT_TRUE(editor.WaitForTraceAfter(mark, "binding 51 ", kStepTimeoutMs)) << ReadText(runtime.traceLog());
    KeepScreenshot(x.Screenshot(), "controls-window.png");

    Xdotool("mousemove 512 684 click 1");  // button 74
    ASSERT_TRUE(editor.WaitForTrace("spielZustand 0", kStepTimeoutMs)) << ReadText(runtime.traceLog());
    x.RequestClose(*main);
    EXPECT_EQ(editor.Wait(kExitTimeoutMs), 0);
    EXPECT_EQ(StoredValue(runtime, "Vorne"), 15);  // E, not the default W
}

TEST_F(ShellEndToEnd, WorldFromTheCommandLineIsShownFlownOverAndClosedWithoutAQuestion) {
    const fs::path world = WriteWorld(temp.path() / "Welt", 2);
    EditorProcess editor(runtime, {world.string()}, {"ORV_MESSAGE_ANSWER=no"});
    std::optional<XWindowId> main = DrawnWorldWindow(editor);
    ASSERT_TRUE(main);

    // Sky above, terrain below: the world is drawn, not the empty scene.
    const QImage opened = x.Screenshot();
    KeepScreenshot(opened, "world-opened.png");
    const QColor sky = opened.pixelColor(400, 100);
    const QColor ground = opened.pixelColor(400, 735);
    EXPECT_GT(sky.blue(), sky.red() + 40) << "sky";
    EXPECT_GT(ground.green(), ground.blue()) << "ground";

    // Holding the key bound to moving back flies the camera: the picture changes.
    Xdotool("mousemove 400 400 click 1");
    ASSERT_TRUE(SendInput(editor, "keydown 39", 1, 0));
    QImage flown;
    EXPECT_TRUE(x.WaitForScreen([&](const QImage& shot) { return shot.pixelColor(400, 735) != ground; },
                                kStepTimeoutMs, &flown));
    ASSERT_TRUE(SendInput(editor, "keyup 39", 0, 0));
    KeepScreenshot(flown, "world-flown.png");

    // Flying changes nothing of the world: closing ends the program without a question.
    x.RequestClose(*main);
    EXPECT_EQ(editor.Wait(kExitTimeoutMs), 0);
    EXPECT_EQ(ReadText(runtime.messageLog()), "");
}

// Lost far from the terrain: the bound key, and the edit menu's item, bring back the view of
// the world as it opened. The status line names the terrain under the pointer.
TEST_F(ShellEndToEnd, BackToTheWorldsCentreByKeyAndMenuAndThePositionUnderThePointer) {
    const fs::path world = WriteWorld(temp.path() / "Welt", 2);
    EditorProcess editor(runtime, {world.string()}, {"ORV_MESSAGE_ANSWER=no"});
    std::optional<XWindowId> main = DrawnWorldWindow(editor);
    ASSERT_TRUE(main);

    // The pointer on the ground (the view shows it above its bottom strip): tile, x, z and height in the status line.
    std::size_t mark = editor.TraceMark();
    Xdotool("mousemove 400 690");
    const std::string tileWord = LanguageEntry(runtime, lang::kStatusTile);
    const std::optional<std::string> status = editor.WaitForTraceAfter(mark, "status " + tileWord + " ", kStepTimeoutMs);
    ASSERT_TRUE(status) << ReadText(runtime.traceLog());
    // Below the camera at the world's centre, on the terrain of the world's tiles.
    EXPECT_NE(status->find(" x "), std::string::npos) << *status;
    EXPECT_NE(status->find(" z "), std::string::npos) << *status;
    EXPECT_EQ(std::count(status->begin(), status->end(), '.'), 3) << "x, z and the height: " << *status;
    // Off the view, nothing is under the pointer.
    mark = editor.TraceMark();
    Xdotool("mousemove 900 300");
    ASSERT_TRUE(editor.WaitForTraceAfter(mark, "status none", kStepTimeoutMs)) << ReadText(runtime.traceLog());

    // The view as opened, sampled on a grid.
    auto viewSamples = [](const QImage& shot) {
        std::vector<QRgb> samples;
        for (int y = 60; y < 700; y += 40)
            for (int px = 30; px < 780; px += 40) samples.push_back(shot.pixel(px, y));
        return samples;
    };
    auto alike = [](const std::vector<QRgb>& a, const std::vector<QRgb>& b) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::abs(qRed(a[i]) - qRed(b[i])) > 6 || std::abs(qGreen(a[i]) - qGreen(b[i])) > 6 ||
                std::abs(qBlue(a[i]) - qBlue(b[i])) > 6)
                return false;
        }
        return true;
    };
    const std::vector<QRgb> opened = viewSamples(x.Screenshot());

    for (const bool byMenu : {false, true}) {
        SCOPED_TRACE(byMenu ? "menu" : "key");
        // Flown back and up out of sight of where it opened; the click gives the view the keyboard.
        Xdotool("mousemove 400 400 click 1");
        ASSERT_TRUE(SendInput(editor, "keydown 39", 1, 0));
        EXPECT_TRUE(x.WaitForScreen([&](const QImage& shot) { return !alike(viewSamples(shot), opened); },
                                    kStepTimeoutMs));
        ASSERT_TRUE(SendInput(editor, "keyup 39", 0, 0));

        mark = editor.TraceMark();
        if (byMenu) {
            // The edit menu, right of the file menu; its last item.
            Xdotool("mousemove --window " + std::to_string(*main) + " 80 10 click 1");
            ASSERT_TRUE(x.WaitForPopup(kStepTimeoutMs));
            Xdotool("key --delay 120 111 36");
        } else {
            Xdotool("key Home");
        }
        ASSERT_TRUE(editor.WaitForTraceAfter(mark, "camera at centre", kStepTimeoutMs)) << ReadText(runtime.traceLog());
        QImage back;
        EXPECT_TRUE(x.WaitForScreen([&](const QImage& shot) { return alike(viewSamples(shot), opened); },
                                    kStepTimeoutMs, &back));
        KeepScreenshot(back, byMenu ? "back-to-centre-menu.png" : "back-to-centre-key.png");
    }

    x.RequestClose(*main);
    EXPECT_EQ(editor.Wait(kExitTimeoutMs), 0);
}

TEST_F(ShellEndToEnd, HelpAndVersionPrintAndEnd) {
    const std::string bin = runtime.bin().string();
    EXPECT_EQ(RunCommand("cd '" + bin + "' && ./Orvandel --help | grep -q 'Usage: Orvandel'"), 0);
    EXPECT_EQ(RunCommand("cd '" + bin + "' && ./Orvandel --version | grep -q '^Orvandel [0-9]'"), 0);
    EXPECT_EQ(RunCommand("cd '" + bin + "' && ./Orvandel --bogus 2>/dev/null"), 2);
    EXPECT_FALSE(fs::exists(runtime.settingsFile()));
}

}  // namespace
}  // namespace orv::test
