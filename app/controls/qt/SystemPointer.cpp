/*
 * Drives Qt's override cursor from the counted show and hide; only a step that flips visibility
 * pushes or pops, so at most one blank cursor is pushed at a time.
 */
#include "app/controls/qt/SystemPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace orv::app::controls {

SystemPointer::~SystemPointer() {
    if (!count_.visible() && qApp) QGuiApplication::restoreOverrideCursor();
}

void SystemPointer::Step(bool show) {
    if (!count_.Step(show)) return;
    if (count_.visible()) {
        QGuiApplication::restoreOverrideCursor();
    } else {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    }
}

void SystemPointer::Reveal() {
    while (!count_.visible()) Step(true);
}

}  // namespace orv::app::controls
