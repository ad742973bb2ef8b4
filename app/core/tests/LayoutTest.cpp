#include "app/core/Layout.h"

#include <gtest/gtest.h>

namespace orv::app {
namespace {

TEST(Layout, SidePanelsFollowTheWindowSize) {
    struct Case {
        int w, h, menu;
        Rect tree, container;
    };
    const Case cases[] = {
        // Defaults with a 20-pixel menu bar: tree y 10…369, container y 379…738 at x 814.
        {1024, 768, 20, {814, 10, 200, 359}, {814, 379, 200, 359}},
        {600, 500, 20, {390, 10, 200, 225}, {390, 245, 200, 225}},
        // An odd H - m - 30 rounds down: the container ends one pixel higher.
        {1024, 769, 20, {814, 10, 200, 359}, {814, 379, 200, 359}},
        {400, 400, 25, {190, 10, 200, 172}, {190, 192, 200, 172}},
    };
    for (const Case& c : cases) {
        SidePanels p = SidePanelLayout(c.w, c.h, c.menu);
        EXPECT_EQ(p.toolTree, c.tree) << c.w << "x" << c.h;
        EXPECT_EQ(p.panelContainer, c.container) << c.w << "x" << c.h;
    }
}

TEST(Layout, PanelHeightTruncatesTowardZero) {
    // A client area smaller than the margins gives a negative height, truncated toward zero.
    EXPECT_EQ(SidePanelLayout(300, 20, 20).toolTree.height, -15);
    EXPECT_EQ(SidePanelLayout(300, 21, 20).toolTree.height, -14);
}

TEST(Layout, ViewKeepsItsMargins) {
    EXPECT_EQ(ViewLayout(1024, 748), (Rect{10, 10, 794, 728}));
    EXPECT_EQ(ViewLayout(400, 380), (Rect{10, 10, 170, 360}));
}

}  // namespace
}  // namespace orv::app
