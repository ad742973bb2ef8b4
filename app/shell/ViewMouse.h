#pragma once

// The mouse buttons as the window system reports them, for the tools. The global button state
// knows nothing of our menus and dialogs, and a click shorter than the polling period leaves no
// trace in it; the window events carry every click and tell where it went. A press counts when
// it reached the 3D view, a release wherever it went.

#include <QObject>

class QWidget;

namespace orv::input {
class InputSystem;
}

namespace orv::app {

class ViewMouse : public QObject {
public:
    // Watches every event of the application from now on, until destroyed.
    ViewMouse(QWidget& mainWindow, QWidget& view, orv::input::InputSystem& input);
    ~ViewMouse() override;
    ViewMouse(const ViewMouse&) = delete;
    ViewMouse& operator=(const ViewMouse&) = delete;

    // Whether the pointer reaches the view: no popup menu, dialog or other window of ours lies
    // under it, and no other control holds the mouse.
    bool PointerReachesView() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& main_;
    QWidget& view_;
    orv::input::InputSystem& input_;
};

}  // namespace orv::app
