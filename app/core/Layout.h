#pragma once

// Where the side panels and the 3D view sit in the main window.

#include "editing/core/ViewMargins.h"

namespace orv::app {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct SidePanels {
    Rect toolTree;
    Rect panelContainer;
};

inline constexpr int kMinimumInnerSize = 400;
using editing::kViewMargin;
using editing::kViewRightMargin;
inline constexpr int kSideStripWidth = 210;
inline constexpr int kSidePanelWidth = 200;  // the tool tree's and the panel container's width

// W and H are the inner width and height with the menu bar, menuBarHeight the menu bar's height.
// The coordinates are those of the client area below the menu bar.
SidePanels SidePanelLayout(int innerWidth, int innerHeight, int menuBarHeight);

// The 3D view's place in a client area of the given size.
Rect ViewLayout(int clientWidth, int clientHeight);

}  // namespace orv::app
