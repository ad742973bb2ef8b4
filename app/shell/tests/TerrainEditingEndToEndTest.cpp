// Terrain editing in the real editor under the private X server, through real X input: tools
// and tabs chosen with the mouse, every height operation and the texture brush held in the view,
// a flight between strokes, the world saved and opened again.

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "EditorFixture.h"
#include "EditorProcess.h"
#include "UserInput.h"
#include "app/core/Identifiers.h"
#include "world/core/TerrainFileName.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// The ground in the lowest part of the view.
constexpr int kLevelX = 150, kPaintX = 650, kGroundY = 730;

class TerrainEditingEndToEnd : public WorldEndToEnd {
protected:
    void ChooseTool(int tool) { ASSERT_TRUE(editor->ChooseTool(0, 0, {{tool, tool}})) << Trace(); }

    // The panel's tab, chosen by its title; the panel opens on the first.
    void ChooseTab(int tab) {
        ASSERT_TRUE(ClickAndWait(*editor, kTerrainTabX, kTerrainTabY[tab], "gadget 5 change")) << Trace();
    }

    // Holds the action in the view; the trace line of the stroke that ended ("stroke raise",
    // "stroke paint unchanged", ...).
    std::string Stroke(int x, int y, int button = 1) {
        const std::size_t mark = editor->TraceMark();
        EXPECT_TRUE(PressInView(*editor, x, y, button));
        return editor->WaitForTraceAfter(mark, "stroke ", kStepTimeoutMs).value_or("no stroke");
    }
};

TEST_F(TerrainEditingEndToEnd, ShapedAndPaintedByMouseSavedAndReopened) {
    const fs::path tile = world / world::TerrainFileName(0, 0);
    std::string saved;
    ASSERT_TRUE(Start());
    const std::string opened = DigestOfFirstTile(Trace());
    ASSERT_FALSE(opened.empty()) << Trace();
    ChooseTool(app::tool::kTerrain);

    EXPECT_EQ(Stroke(250, kGroundY), "stroke raise point");
    EXPECT_EQ(Stroke(250, kGroundY, 3), "stroke lower point");

    ChooseTab(1);
    EXPECT_EQ(Stroke(350, kGroundY), "stroke raise");
    EXPECT_EQ(Stroke(450, kGroundY, 3), "stroke lower");

    ChooseTab(2);
    EXPECT_EQ(Stroke(kLevelX, kGroundY), "stroke level");

    // Flying keeps the tool and its tab: no tool change, the next stroke still smooths.
    ChooseTab(3);
    const std::size_t beforeFlight = editor->TraceMark();
    ASSERT_TRUE(PressKeys(*editor, {"w"}));
    // Smoothing flat ground may leave it as it was ("stroke smooth unchanged").
    EXPECT_EQ(Stroke(350, kGroundY).rfind("stroke smooth", 0), 0u);
    ASSERT_TRUE(PressKeys(*editor, {"s"}));
    EXPECT_EQ(Stroke(450, kGroundY).rfind("stroke smooth", 0), 0u);
    EXPECT_EQ(Count(Trace().substr(beforeFlight), "tool "), 0u) << Trace();

    ChooseTool(app::tool::kTexture);
    ASSERT_TRUE(ClickAndWait(*editor, kTextureListX, kTextureFirstRowY + kTextureRowHeight, "gadget 6 click"));
    EXPECT_EQ(Stroke(kPaintX, kGroundY), "stroke paint");
    // The brush paints full strength: a second stroke on the same spot finds nothing to do.
    EXPECT_EQ(Stroke(kPaintX, kGroundY), "stroke paint unchanged");
    KeepScreenshot(x.Screenshot(), "terrain-edited.png");

    const std::size_t beforeSave = editor->TraceMark();
    const auto before = fs::exists(tile) ? fs::last_write_time(tile) : fs::file_time_type{};
    ASSERT_TRUE(SaveFromMenu(*editor, x, main));
    ASSERT_NE(fs::exists(tile) ? fs::last_write_time(tile) : fs::file_time_type{}, before) << "not saved";
    saved = DigestOfFirstTile(Trace().substr(beforeSave));
    ASSERT_FALSE(saved.empty()) << Trace();
    EXPECT_NE(saved, opened) << "the edits did not reach the tile";
    // Ended as a user quits, so that the save has run to its end.
    editor->Signal(SIGTERM);
    ASSERT_TRUE(editor->Wait(kStepTimeoutMs).has_value());

    // The saved world opens again and is drawn with the same heights and paint as at the save.
    ASSERT_TRUE(Start());
    KeepScreenshot(x.Screenshot(), "terrain-reopened.png");
    EXPECT_EQ(DigestOfFirstTile(Trace().substr(startedAt)), saved) << Trace();
    editor->Signal(SIGKILL);
}

}  // namespace
}  // namespace orv::test
