// Object editing in the real editor under the private X server, through real X input: trees and
// a player stone placed, a tree carried over to the neighbouring tile, the stone picked up and
// put back, the world saved and opened again.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <csignal>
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

// The main window stands at (0, 0), 1024 x 768 inside; its client area starts below the menu
// bar. The view fills the client area but for 10 pixels around and 220 on the right.
constexpr int kViewLeft = 10, kViewRight = 1024 - 220;

void Xdotool(const std::string& arguments) { ASSERT_EQ(RunCommand("xdotool " + arguments), 0) << arguments; }

void KeepScreenshot(const QImage& shot, const std::string& name) {
    if (const char* folder = std::getenv("ORV_SCREENSHOT_DIR")) {
        shot.save(QString::fromStdString((fs::path(folder) / name).string()), "PNG");
    }
}

class ObjectEditingEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(world / "weltGroesse.txt", "2\r\n");
        WriteFile(world / "Baeume.txt", "");
        WriteFile(world / "Objekte.txt", "");
        // The neighbouring tiles within reach of the first camera.
        WriteFile(runtime.settingsFile(), "PosX=0\nPosY=0\nBreite=1024\nHoehe=768\nSichtdistanz=2\n");
    }

    std::string Trace() const { return ReadText(runtime.traceLog()); }

    // The tools are chosen with the mouse: the keyboard belongs to the view.
    void ChooseTool(EditorProcess& editor, const std::vector<TreeClick>& path) {
        ASSERT_TRUE(editor.ChooseTool(0, 0, path)) << Trace();
    }

    // A click as a hand makes it: the tools act on the press while the button is held, so it
    // is held for a few frames.
    void ClickView(int x, int y, int button = 1) {
        Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Xdotool("mousedown " + std::to_string(button));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Xdotool("mouseup " + std::to_string(button));
    }

    // Waits for the trace line to appear once more than it did before the action.
    bool After(EditorProcess& editor, const std::string& line, size_t before) const {
        return editor.WaitForTrace(line, kStepTimeoutMs, static_cast<int>(before) + 1);
    }

    TempDir temp;
    RuntimeCopy runtime{temp.path()};
    XSession x;
    fs::path world = temp.path() / "Welt";
};

TEST_F(ObjectEditingEndToEnd, TreesAndAStoneArePlacedCarriedCancelledSavedAndReopened) {
    QImage empty, placed;
    std::string landed;
    int stoneX = 0, stoneY = 0;
    std::vector<std::pair<int, int>> trees;
    {
        EditorProcess editor(runtime, {world.string()}, {"ORV_MESSAGE_ANSWER=no"});
        ASSERT_TRUE(editor.WaitForTrace("spielZustand 2", kStartTimeoutMs)) << ReadText(runtime.messageLog());
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        empty = x.Screenshot();
        KeepScreenshot(empty, "objects-empty.png");

        // The whole tree, under "Objekte": each heading down to the linden opened.
        ChooseTool(editor, {{3, 3, 2}, {4, 4, 2}, {5, 5, 2}, {6, 6, 2}, {7, 7, 2}, {8, 8}});
        trees = {{250, 705}, {400, 718}, {560, 700}};
        for (size_t i = 0; i < trees.size(); ++i) {
            ClickView(trees[i].first, trees[i].second);
            ASSERT_TRUE(After(editor, "placed tree 0 0", i)) << Trace();
        }
        // The player stone: "Sonstiges" opened below the open plants.
        ChooseTool(editor, {{10, 19, 2}, {11, 20}});
        stoneX = 330;
        stoneY = 726;
        ClickView(stoneX, stoneY);
        ASSERT_TRUE(After(editor, "placed object 0 0", 0)) << Trace();
        ChooseTool(editor, {{0, 0}});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        placed = x.Screenshot();
        KeepScreenshot(placed, "objects-placed.png");

        // The first camera stands at the world's corner looking over the first tile: the ground
        // shows in the lowest part of the view, the far ground beyond the tile's border just
        // under the horizon. Pick up the last tree and carry it away until it lands on a
        // neighbouring tile.
        int atX = trees[2].first, atY = trees[2].second;
        const std::vector<std::pair<int, int>> targets = {{700, 690}, {740, 684}, {760, 680}, {650, 678},
                                                         {760, 675}, {700, 673}, {600, 672}, {760, 671},
                                                         {500, 670}, {700, 669}};
        for (const auto& [tx, ty] : targets) {
            const size_t selected = Count(Trace(), "selected ");
            ClickView(atX, atY);
            ASSERT_TRUE(After(editor, "selected 0 0", selected)) << Trace();
            const size_t dropped = Count(Trace(), "dropped tree ");
            ClickView(tx, ty);
            for (int i = 0; i < 200 && Count(Trace(), "dropped tree ") == dropped; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ASSERT_GT(Count(Trace(), "dropped tree "), dropped) << Trace();
            const std::string trace = Trace();
            landed = trace.substr(trace.rfind("dropped tree ") + 13);
            landed = landed.substr(0, landed.find('\n'));
            atX = tx;
            atY = ty;
            if (landed != "0 0") break;
        }
        ASSERT_NE(landed, "0 0") << "no drop reached the neighbouring tile";
        KeepScreenshot(x.Screenshot(), "objects-carried.png");

        // The stone: picked up, carried a little, and put back with the other action. While it
        // is carried the edit menu offers no undo or redo: both are refused then.
        const size_t selected = Count(Trace(), "selected ");
        const size_t menuOff = Count(Trace(), "edit items 0 0\n"), menuOn = Count(Trace(), "edit items 1 0\n");
        ClickView(stoneX, stoneY);
        ASSERT_TRUE(After(editor, "selected 0 0", selected)) << Trace();
        EXPECT_TRUE(After(editor, "edit items 0 0", menuOff)) << Trace();
        Xdotool("mousemove 500 700");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ClickView(500, 700, 3);
        ASSERT_TRUE(After(editor, "cancelled", 0)) << Trace();
        EXPECT_TRUE(After(editor, "edit items 1 0", menuOn)) << Trace();

        // Save: the menu's second item.
        const auto before = fs::last_write_time(world / "Objekte.txt");
        Xdotool("mousemove 12 10 click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Xdotool("key --delay 150 116 116 36");
        for (int i = 0; i < 100 && fs::last_write_time(world / "Objekte.txt") == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_NE(fs::last_write_time(world / "Objekte.txt"), before) << "not saved";
        editor.Signal(SIGKILL);
    }

    // Read back with the editor's own code: two trees and the stone at home, the third tree on
    // the neighbouring tile, every tree with its nine parts.
    world::World saved;
    ASSERT_TRUE(world::LoadWorldFiles(saved, world, 2));
    int64_t treesSeen = 0, stones = 0;
    for (int64_t r = 0; r < 2; ++r)
        for (int64_t c = 0; c < 2; ++c) {
            const world::WorldTile& tile = saved.grid.cell(r, c);
            const int64_t expectedTrees = r == 0 && c == 0 ? 2 : (std::to_string(r) + " " + std::to_string(c) == landed);
            EXPECT_EQ(tile.trees.size(), expectedTrees) << r << " " << c;
            treesSeen += tile.trees.size();
            for (const world::PlacedTree& tree : tile.trees) {
                int64_t parts = 0;
                for (const world::PlacedObject& o : tile.objects) parts += o.tree == &tree;
                EXPECT_EQ(parts, 9);
                EXPECT_EQ(tree.stage, world::PlacedTreeStage);
            }
            for (const world::PlacedObject& o : tile.objects) {
                if (o.tree) continue;
                EXPECT_EQ(o.kind, world::Spielerstein);
                EXPECT_TRUE(r == 0 && c == 0) << "the stone stays home";
                ++stones;
            }
        }
    EXPECT_EQ(treesSeen, 3);
    EXPECT_EQ(stones, 1);

    // Opened again, the first camera shows the two trees and the stone where they were placed.
    {
        const int opened = static_cast<int>(Count(Trace(), "spielZustand 2\n"));
        EditorProcess editor(runtime, {world.string()}, {"ORV_MESSAGE_ANSWER=no"});
        ASSERT_TRUE(editor.WaitForTrace("spielZustand 2", kStartTimeoutMs, opened + 1)) << ReadText(runtime.messageLog());
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        const QImage reopened = x.Screenshot();
        KeepScreenshot(reopened, "objects-reopened.png");
        int differs = 0;
        for (int y = 664; y < 736; y += 2)
            for (int xx = kViewLeft; xx < kViewRight; xx += 4)
                differs += reopened.pixelColor(xx, y) != empty.pixelColor(xx, y);
        EXPECT_GT(differs, 20) << "the objects are drawn";
        editor.Signal(SIGKILL);
    }
}

}  // namespace
}  // namespace orv::test
