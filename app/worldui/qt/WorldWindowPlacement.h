#pragma once

class QWidget;

namespace orv::app {

// Moves a fixed-size window so that it is centred on the main window (or on the screen when
// there is none).
void CentreOnMainWindow(QWidget* window, QWidget* mainWindow);

}  // namespace orv::app
