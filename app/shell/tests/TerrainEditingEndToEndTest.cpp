// Terrain editing in the real editor under the private X server, through real X input: tools
// and tabs chosen with the mouse, every height operation and the texture brush held in the view,
// a flight between strokes, the world saved and opened again.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "EditorProcess.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"
#include "app/core/Identifiers.h"
#include "world/core/TerrainFileName.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kStartTimeoutMs = 60000;
constexpr int kStepTimeoutMs = 10000;

// Screen positions in the 1024 x 768 main window at (0, 0): the tool tree's rows, the terrain
// tabs (the German titles one below the other at the panel's left side), the texture list's
// second entry, and the ground in the lowest part of the view.
constexpr int kTreeX = 1024 - 210 + 40;
constexpr int kTerrainRowY = 50, kTextureRowY = 64;
constexpr int kTabX = 826;
constexpr int kTabPointY = 426, kTabRaiseLowerY = 511, kTabLevelY = 598, kTabSmoothY = 664;
constexpr int kSecondTextureX = 850, kSecondTextureY = 419;
constexpr int kLevelX = 150, kPaintX = 650, kGroundY = 730;

void Xdotool(const std::string& arguments) { ASSERT_EQ(RunCommand("xdotool " + arguments), 0) << arguments; }

void KeepScreenshot(const XSession& x, const std::string& name) {
    if (const char* folder = std::getenv("ORV_SCREENSHOT_DIR")) {
        x.Screenshot().save(QString::fromStdString((fs::path(folder) / name).string()), "PNG");
    }
}

// The editor's fingerprint of tile (0, 0)'s terrain in this stretch of its trace, or "".
std::string DigestOfFirstTile(const std::string& trace) {
    const std::string key = "terrain digest 0 0 ";
    const size_t at = trace.find(key);
    if (at == std::string::npos) return "";
    return trace.substr(at + key.size(), trace.find('\n', at) - at - key.size());
}

class TerrainEditingEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(world / "weltGroesse.txt", "2\r\n");
        WriteFile(world / "Baeume.txt", "");
        WriteFile(world / "Objekte.txt", "");
        WriteFile(runtime.settingsFile(), "PosX=0\nPosY=0\nBreite=1024\nHoehe=768\nSichtdistanz=2\n");
    }

    std::string Trace() const { return ReadText(runtime.traceLog()); }

    void Click(int x, int y) {
        Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }

    void ChooseTool(EditorProcess& editor, int rowY, int tool) {
        const std::string line = "tool " + std::to_string(tool) + "\n";
        const size_t before = Count(Trace(), line);
        Click(kTreeX, rowY);
        ASSERT_TRUE(editor.WaitForTrace("tool " + std::to_string(tool), kStepTimeoutMs, static_cast<int>(before) + 1))
            << Trace();
    }

    // Holds the action in the view until the editor reports the stroke's end; its trace line
    // ("stroke raise", "stroke paint unchanged", ...).
    std::string Stroke(EditorProcess& editor, int x, int y, int button = 1) {
        const size_t before = Count(Trace(), "stroke ");
        Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Xdotool("mousedown " + std::to_string(button));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Xdotool("mouseup " + std::to_string(button));
        editor.WaitForTrace("stroke ", kStepTimeoutMs, static_cast<int>(before) + 1);
        const std::string trace = Trace();
        if (Count(trace, "stroke ") <= before) return "no stroke";
        std::string last = trace.substr(trace.rfind("stroke "));
        return last.substr(0, last.find('\n'));
    }

    // Holds a flying key for a moment, as a user does.
    void Fly(const std::string& key) {
        Xdotool("mousemove 400 300 keydown " + key);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Xdotool("keyup " + key);
    }

    TempDir temp;
    RuntimeCopy runtime{temp.path()};
    XSession x;
    fs::path world = temp.path() / "Welt";
};

TEST_F(TerrainEditingEndToEnd, ShapedAndPaintedByMouseSavedAndReopened) {
    const fs::path tile = world / world::TerrainFileName(0, 0);
    std::string saved;
    {
        EditorProcess editor(runtime, {world.string()}, {"ORV_MESSAGE_ANSWER=no"});
        ASSERT_TRUE(editor.WaitForTrace("spielZustand 2", kStartTimeoutMs)) << ReadText(runtime.messageLog());
        ChooseTool(editor, kTerrainRowY, app::tool::kTerrain);

        Click(kTabX, kTabPointY);
        EXPECT_EQ(Stroke(editor, 250, kGroundY), "stroke raise point");
        EXPECT_EQ(Stroke(editor, 250, kGroundY, 3), "stroke lower point");

        Click(kTabX, kTabRaiseLowerY);
        EXPECT_EQ(Stroke(editor, 350, kGroundY), "stroke raise");
        EXPECT_EQ(Stroke(editor, 450, kGroundY, 3), "stroke lower");

        Click(kTabX, kTabLevelY);
        EXPECT_EQ(Stroke(editor, kLevelX, kGroundY), "stroke level");

        // Flying keeps the tool and its tab: no tool change, the next stroke still smooths.
        Click(kTabX, kTabSmoothY);
        const size_t toolChanges = Count(Trace(), "tool ");
        Fly("w");
        // Smoothing flat ground may leave it as it was ("stroke smooth unchanged").
        EXPECT_EQ(Stroke(editor, 350, kGroundY).rfind("stroke smooth", 0), 0u);
        Fly("s");
        EXPECT_EQ(Stroke(editor, 450, kGroundY).rfind("stroke smooth", 0), 0u);
        EXPECT_EQ(Count(Trace(), "tool "), toolChanges) << Trace();

        ChooseTool(editor, kTextureRowY, app::tool::kTexture);
        Click(kSecondTextureX, kSecondTextureY);
        EXPECT_EQ(Stroke(editor, kPaintX, kGroundY), "stroke paint");
        // The brush paints full strength: a second stroke on the same spot finds nothing to do.
        EXPECT_EQ(Stroke(editor, kPaintX, kGroundY), "stroke paint unchanged");
        KeepScreenshot(x, "terrain-edited.png");

        // Save: the menu's second item.
        const std::string opened = DigestOfFirstTile(Trace());
        ASSERT_FALSE(opened.empty()) << Trace();
        const size_t traceBeforeSave = Trace().size();
        const auto before = fs::exists(tile) ? fs::last_write_time(tile) : fs::file_time_type{};
        Xdotool("mousemove 12 10 click 1");
        ASSERT_TRUE(x.WaitForPopup(kStepTimeoutMs));
        Xdotool("key --delay 150 116 116 36");
        for (int i = 0; i < 100 && (!fs::exists(tile) || fs::last_write_time(tile) == before); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_NE(fs::last_write_time(tile), before) << "not saved";
        saved = DigestOfFirstTile(Trace().substr(traceBeforeSave));
        ASSERT_FALSE(saved.empty()) << Trace();
        EXPECT_NE(saved, opened) << "the edits did not reach the tile";
        // Ended as a user quits, so that the save has run to its end.
        editor.Signal(SIGTERM);
        ASSERT_TRUE(editor.Wait(kStepTimeoutMs).has_value());
    }

    // The saved world opens again and is drawn.
    {
        const int opened = static_cast<int>(Count(Trace(), "spielZustand 2\n"));
        const int drawn = static_cast<int>(Count(Trace(), "frames 10\n"));
        const size_t traceBeforeReopen = Trace().size();
        EditorProcess editor(runtime, {world.string()}, {"ORV_MESSAGE_ANSWER=no"});
        ASSERT_TRUE(editor.WaitForTrace("spielZustand 2", kStartTimeoutMs, opened + 1))
            << ReadText(runtime.messageLog()) << Trace();
        ASSERT_TRUE(editor.WaitForTrace("frames 10", kStartTimeoutMs, drawn + 1)) << Trace();
        KeepScreenshot(x, "terrain-reopened.png");
        // The same heights and paint as at the save.
        EXPECT_EQ(DigestOfFirstTile(Trace().substr(traceBeforeReopen)), saved) << Trace();
        editor.Signal(SIGKILL);
    }
}

}  // namespace
}  // namespace orv::test
