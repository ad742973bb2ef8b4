/*
 * Centres a window on the main window's frame, or else on the primary screen's free area.
 */
#include "app/worldui/qt/WorldWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace orv::app {

void CentreOnMainWindow(QWidget* window, QWidget* mainWindow) {
    QRect around;
    if (mainWindow) {
        around = mainWindow->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        around = screen->availableGeometry();
    }
    // With no main window and no primary screen, the rectangle stays null and the window is left
    // where it is. Example: a frame at (0, 0) of 800 x 600 has centre (399, 299), so a 240 x 170
    // window moves to (279, 214).
    if (around.isValid()) window->move(around.center() - QPoint(window->width() / 2, window->height() / 2));
}

}  // namespace orv::app
