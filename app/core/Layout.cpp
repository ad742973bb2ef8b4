/*
 * Places the tool tree and the panel container one above the other in a strip at the window's
 * right edge, and places the 3D view inside its margins in the client area.
 */
#include "app/core/Layout.h"

namespace orv::app {

SidePanels SidePanelLayout(int innerWidth, int innerHeight, int menuBarHeight) {
    // For example, an inner height of 600 with a 20-high menu bar gives (600 - 20 - 30) / 2 = 275,
    // so the second panel starts at 295 and ends 10 above the 580-high client area's bottom.
    const int panelHeight = (innerHeight - menuBarHeight - 30) / 2;  // truncates toward zero
    const int x = innerWidth - kSideStripWidth;
    return {{x, 10, kSidePanelWidth, panelHeight}, {x, panelHeight + 20, kSidePanelWidth, panelHeight}};
}

Rect ViewLayout(int clientWidth, int clientHeight) {
    return {kViewMargin, kViewMargin, clientWidth - kViewMargin - kViewRightMargin,
            clientHeight - 2 * kViewMargin};
}

}  // namespace orv::app
