#pragma once

// The keys as the window system reports them to the main window. The polling thread samples
// the keyboard's state, and a tap shorter than its period falls between two samples; the key
// events carry every tap, and the input layer adds those the samples missed.

#include <QObject>

class QWidget;

namespace orv::input {
class InputSystem;
}

namespace orv::app {

class ViewKeyEvents : public QObject {
public:
    // Watches every event of the application from now on, until destroyed.
    ViewKeyEvents(QWidget& mainWindow, orv::input::InputSystem& input);
    ~ViewKeyEvents() override;
    ViewKeyEvents(const ViewKeyEvents&) = delete;
    ViewKeyEvents& operator=(const ViewKeyEvents&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& main_;
    orv::input::InputSystem& input_;
};

}  // namespace orv::app
