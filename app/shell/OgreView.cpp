/*
 * Gives OGRE a native window that Qt neither paints nor clears; a paint request only calls
 * onExposed, when it is set.
 */
#include "app/shell/OgreView.h"

namespace orv::app {

OgreView::OgreView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OgreView::paintEvent(QPaintEvent*) {
    if (onExposed) onExposed();
}

}  // namespace orv::app
