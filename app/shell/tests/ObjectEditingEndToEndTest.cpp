// Object editing in the real editor under the private X server, through real X input: trees and
// a player stone placed, a tree carried over to the neighbouring tile, the stone picked up and
// put back, the world saved and opened again.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <csignal>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "EditorProcess.h"
#include "UserInput.h"
#include "world/core/World.h"
#include "world/core/WorldStorage.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kViewLeft = 10, kViewRight = 1024 - 220;

class ObjectEditingEndToEnd : public WorldEndToEnd {
protected:
    // The tools are chosen with the mouse: the keyboard belongs to the view.
    void ChooseTool(const std::vector<TreeClick>& path) { ASSERT_TRUE(editor->ChooseTool(0, 0, path)) << Trace(); }

    // A press into the view, and the first line after it that starts with what it should bring.
    std::string PressFor(int x, int y, const std::string& line, int button = 1) {
        const std::size_t mark = editor->TraceMark();
        EXPECT_TRUE(PressInView(*editor, x, y, button));
        return editor->WaitForTraceAfter(mark, line, kStepTimeoutMs).value_or("no \"" + line + "\"");
    }
};

TEST_F(ObjectEditingEndToEnd, TreesAndAStoneArePlacedCarriedCancelledSavedAndReopened) {
    QImage empty, placed;
    std::string landed;
    const int stoneX = 330, stoneY = 726;
    const std::vector<std::pair<int, int>> trees = {{250, 705}, {400, 718}, {560, 700}};
    {
        ASSERT_TRUE(Start());
        empty = x.Screenshot();
        KeepScreenshot(empty, "objects-empty.png");

        // The whole tree, under "Objekte": each heading down to the linden opened.
        ChooseTool({{3, 3, 2}, {4, 4, 2}, {5, 5, 2}, {6, 6, 2}, {7, 7, 2}, {8, 8}});
        for (const auto& [tx, ty] : trees) ASSERT_EQ(PressFor(tx, ty, "placed tree "), "placed tree 0 0") << Trace();
        // The player stone: "Sonstiges" opened below the open plants.
        ChooseTool({{10, 19, 2}, {11, 20}});
        ASSERT_EQ(PressFor(stoneX, stoneY, "placed object "), "placed object 0 0") << Trace();
        ChooseTool({{0, 0}});
        placed = x.Screenshot();
        KeepScreenshot(placed, "objects-placed.png");

        // The first camera stands at the world's corner looking over the first tile: the ground
        // shows in the lowest part of the view, the far ground beyond the tile's border just
        // under the horizon. Pick up the last tree and carry it away until it lands on a
        // neighbouring tile.
        int atX = trees[2].first, atY = trees[2].second;
        const std::vector<std::pair<int, int>> targets = {{692, 673}, {731, 667}, {751, 663}, {644, 661}, {751, 658}, {692, 656}, {595, 655}, {751, 654}, {498, 653}, {692, 652}};
        for (const auto& [tx, ty] : targets) {
            ASSERT_EQ(PressFor(atX, atY, "selected "), "selected 0 0") << Trace();
            landed = PressFor(tx, ty, "dropped tree ");
            ASSERT_EQ(landed.rfind("dropped tree ", 0), 0u) << Trace();
            landed = landed.substr(13);
            atX = tx;
            atY = ty;
            if (landed != "0 0") break;
        }
        ASSERT_NE(landed, "0 0") << "no drop reached the neighbouring tile";
        KeepScreenshot(x.Screenshot(), "objects-carried.png");

        // The stone: picked up, carried a little, and put back with the other action. While it
        // is carried the edit menu offers no undo or redo: both are refused then.
        std::size_t mark = editor->TraceMark();
        ASSERT_EQ(PressFor(stoneX, stoneY, "selected "), "selected 0 0") << Trace();
        EXPECT_TRUE(editor->WaitForTraceAfter(mark, "edit items 0 0", kStepTimeoutMs)) << Trace();
        mark = editor->TraceMark();
        ASSERT_EQ(PressFor(500, 700, "cancelled", 3), "cancelled") << Trace();
        EXPECT_TRUE(editor->WaitForTraceAfter(mark, "edit items 1 0", kStepTimeoutMs)) << Trace();

        ASSERT_TRUE(SaveFromMenu(*editor, x, main));
        editor->Signal(SIGKILL);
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
    ASSERT_TRUE(Start());
    const QImage reopened = x.Screenshot();
    KeepScreenshot(reopened, "objects-reopened.png");
    int differs = 0;
    for (int y = 664; y < 736; y += 2)
        for (int xx = kViewLeft; xx < kViewRight; xx += 4) differs += reopened.pixelColor(xx, y) != empty.pixelColor(xx, y);
    EXPECT_GT(differs, 20) << "the objects are drawn";
    editor->Signal(SIGKILL);
}

TEST_F(ObjectEditingEndToEnd, DeleteTakesTheStoneUnderThePointerAndTheCarriedTreeAndUndoBringsThemBack) {
    ASSERT_TRUE(Start());
    ChooseTool({{3, 3, 2}, {4, 4, 2}, {5, 5, 2}, {6, 6, 2}, {7, 7, 2}, {8, 8}});
    ASSERT_EQ(PressFor(250, 705, "placed tree "), "placed tree 0 0") << Trace();
    ChooseTool({{10, 19, 2}, {11, 20}});
    ASSERT_EQ(PressFor(330, 726, "placed object "), "placed object 0 0") << Trace();
    ChooseTool({{0, 0}});
    const auto pressFor = [&](const std::vector<std::string>& keys, const std::string& line) {
        const std::size_t mark = editor->TraceMark();
        EXPECT_TRUE(PressKeys(*editor, keys));
        return editor->WaitForTraceAfter(mark, line, kStepTimeoutMs).value_or("no \"" + line + "\"");
    };

    // The key takes the stone under the pointer.
    Xdotool("mousemove 330 726");
    EXPECT_EQ(pressFor({xkey::kDelete}, "deleted "), "deleted object 0 0") << Trace();

    // The tree picked up shows its own stored values (a new tree has lived 0), and the key takes
    // it with all its parts.
    std::size_t mark = editor->TraceMark();
    ASSERT_EQ(PressFor(250, 705, "selected "), "selected 0 0") << Trace();
    EXPECT_TRUE(editor->WaitForTraceAfter(mark, "panel carried 82000 82000 0 1500", kStepTimeoutMs)) << Trace();
    EXPECT_EQ(pressFor({xkey::kDelete}, "deleted "), "deleted tree 0 0") << Trace();

    // Each was one step of the history.
    EXPECT_EQ(pressFor({xkey::kLeftCtrl, "52"}, "undo "), "undo delete") << Trace();
    EXPECT_EQ(pressFor({xkey::kLeftCtrl, "52"}, "undo "), "undo delete") << Trace();
    ASSERT_EQ(PressFor(250, 705, "selected "), "selected 0 0") << "the tree is back" << Trace();
    ASSERT_EQ(PressFor(500, 700, "cancelled", 3), "cancelled") << Trace();
    Xdotool("mousemove 330 726");
    EXPECT_EQ(pressFor({xkey::kDelete}, "deleted "), "deleted object 0 0") << "the stone is back" << Trace();
    editor->Signal(SIGKILL);
}

}  // namespace
}  // namespace orv::test
