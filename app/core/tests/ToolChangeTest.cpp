/*
 * Checks ToolPanelFor, which picks, for a tool number, the side panel, whether tree fields and
 * values show, and which preview appears with which object id and preview index.
 */
#include "app/core/ToolChange.h"

#include <gtest/gtest.h>

namespace orv::app {
namespace {

TEST(ToolChange, PanelAndPreviewOfEachTool) {
    struct Case {
        int tool;
        PanelKind panel;
        bool treeFields, treeValues;
        PreviewKind preview;
        std::int64_t objectId, previewIndex;
    };
    // Tools 10 to 18 show an object preview with their own object id. Tool 20 has a preview but no
    // panel, and negative or unmapped numbers give an empty panel.
    const Case cases[] = {
        {0, PanelKind::Object, true, false, PreviewKind::None, 0, 0},
        {1, PanelKind::Terrain, false, false, PreviewKind::None, 0, 0},
        {2, PanelKind::Texture, false, false, PreviewKind::None, 0, 0},
        {3, PanelKind::Empty, false, false, PreviewKind::None, 0, 0},
        {8, PanelKind::Object, true, true, PreviewKind::Tree, 0, 0},
        {9, PanelKind::Empty, false, false, PreviewKind::None, 0, 0},
        {10, PanelKind::Object, false, false, PreviewKind::Object, 17001, 2},
        {18, PanelKind::Object, false, false, PreviewKind::Object, 25001, 10},
        {19, PanelKind::Empty, false, false, PreviewKind::None, 0, 0},
        {20, PanelKind::Empty, false, false, PreviewKind::Object, 0, 1},
        {-1, PanelKind::Empty, false, false, PreviewKind::None, 0, 0},
    };
    for (const Case& c : cases) {
        ToolPanel p = ToolPanelFor(c.tool);
        EXPECT_EQ(p.panel, c.panel) << c.tool;
        EXPECT_EQ(p.treeFields, c.treeFields) << c.tool;
        EXPECT_EQ(p.treeValues, c.treeValues) << c.tool;
        EXPECT_EQ(p.preview, c.preview) << c.tool;
        EXPECT_EQ(p.objectId, c.objectId) << c.tool;
        EXPECT_EQ(p.previewIndex, c.previewIndex) << c.tool;
        // Only tools 10 through 18 show the object's life values.
        EXPECT_EQ(p.showObjectLife, c.tool >= 10 && c.tool <= 18) << c.tool;
    }
}

}  // namespace
}  // namespace orv::app
