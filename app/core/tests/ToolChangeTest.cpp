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
        EXPECT_EQ(p.showObjectLife, c.tool >= 10 && c.tool <= 18) << c.tool;
    }
}

TEST(ToolChange, PerFrameCallTakesTheSelectedTabsValues) {
    ToolInputs in;
    in.spin9 = 9, in.spin11 = 11, in.spin13 = 13, in.spin15 = 15, in.spin17 = 17, in.spin19 = 19, in.spin21 = 21;
    in.actionPressed = true;
    struct Case {
        int tool, tab;
        std::int64_t modus;
        float a, b;
    };
    for (const Case& c : {Case{0, 0, 6, 0, 1}, Case{1, 0, 0, 0, 11}, Case{1, 1, 1, 13, 15},
                          Case{1, 2, 2, 17, 19}, Case{1, 3, 3, 21, 0}, Case{2, 3, 4, 9, 0}}) {
        in.terrainTab = c.tab;
        ToolCall call;
        ASSERT_TRUE(ToolCallFor(c.tool, in, call)) << c.tool;
        EXPECT_EQ(call.modus, c.modus);
        EXPECT_EQ(call.a, c.a);
        EXPECT_EQ(call.b, c.b);
        EXPECT_EQ(call.c, 0);
    }
    ToolCall none;
    EXPECT_FALSE(ToolCallFor(8, in, none));
    EXPECT_FALSE(ToolCallFor(20, in, none));
}

}  // namespace
}  // namespace orv::app
