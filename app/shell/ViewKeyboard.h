#pragma once

// The keyboard belongs to the 3D view. The flying keys are read from the device by the input
// layer, so no control of the main window may act on them as well: key events for the main
// window reach only a text field the user clicked into, Tab never moves the focus, and a focus
// that lands anywhere else in the window (a click on the tree, a list or a tab, or the window
// being activated) goes back to the view. The menu's shortcuts do not act while a field takes
// typing.

#include <QObject>

class QWidget;

namespace orv::app {

class ViewKeyboard : public QObject {
public:
    // Watches every event of the application from now on, until destroyed.
    ViewKeyboard(QWidget& mainWindow, QWidget& view);
    ~ViewKeyboard() override;
    ViewKeyboard(const ViewKeyboard&) = delete;
    ViewKeyboard& operator=(const ViewKeyboard&) = delete;

    // Whether the user types into a field of the main window: the keys are the field's then.
    bool FieldHasKeyboard() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& main_;
    QWidget& view_;
};

}  // namespace orv::app
