#include "app/core/Layout.h"

namespace orv::app {

SidePanels SidePanelLayout(int innerWidth, int innerHeight, int menuBarHeight) {
    const int panelHeight = (innerHeight - menuBarHeight - 30) / 2;  // truncates toward zero
    const int x = innerWidth - kSideStripWidth;
    return {{x, 10, 200, panelHeight}, {x, panelHeight + 20, 200, panelHeight}};
}

Rect ViewLayout(int clientWidth, int clientHeight) {
    return {kViewMargin, kViewMargin, clientWidth - kViewMargin - kViewRightMargin,
            clientHeight - 2 * kViewMargin};
}

}  // namespace orv::app
