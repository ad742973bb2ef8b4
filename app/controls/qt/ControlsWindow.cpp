/*
 * Builds the Qt controls window from a WindowDescription, one child widget per entry with its
 * number and rectangle, and forwards slider moves and the close click through two callbacks.
 * Fields and sliders are found again by number, and capture code switches field focus off and back
 * on around a capture.
 */
#include "app/controls/qt/ControlsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "app/core/Identifiers.h"
#include "app/qt/Gadgets.h"
#include "app/qt/OwnedWindow.h"
#include "app/qt/Text.h"

namespace orv::app::controls {
namespace {

void Place(QWidget* control, int id, const Rect& r) {
    SetGadgetId(control, id);
    control->setGeometry(r.x, r.y, r.width, r.height);
}

}  // namespace

ControlsWindow::ControlsWindow(QWidget* mainWindow, const WindowDescription& description) : QWidget(mainWindow) {
    SetWindowId(this, window::kControls);
    setWindowFlags(kOwnedWindowFlags | Qt::WindowStaysOnTopHint);
    setFixedSize(description.width, description.height);
    const QRect main = mainWindow->geometry();
    // For example, a 1024 by 768 main window at the origin puts this 790 by 660 window at 117, 54.
    move(main.x() + (main.width() - description.width) / 2, main.y() + (main.height() - description.height) / 2);
    setWindowTitle(ToQString(description.title));

    for (const ControlDescription& c : description.controls) {
        switch (c.kind) {
            case ControlKind::Label: Place(new QLabel(ToQString(c.text), this), c.id, c.rect); break;
            case ControlKind::BindingField: {
                auto* edit = new QLineEdit(ToQString(c.text), this);
                edit->setReadOnly(true);
                // Focus by click only: window activation hands the focus to the first control
                // that takes tab focus, and a field getting the focus starts a capture.
                edit->setFocusPolicy(Qt::ClickFocus);
                Place(edit, c.id, c.rect);
                break;
            }
            case ControlKind::Slider: {
                auto* slider = new QSlider(Qt::Horizontal, this);
                slider->setRange(kSliderMinimum, kSliderMaximum);
                slider->setTickPosition(QSlider::TicksBelow);
                slider->setTickInterval(1);
                // A page step of 1 makes a click on the groove move one notch of the 0 to 10
                // range.
                slider->setPageStep(1);
                // The value is set before the signal is connected, so building the window reports
                // no slider change.
                slider->setValue(static_cast<int>(c.value));
                Place(slider, c.id, c.rect);
                // The id is copied for each slider, so each lambda reports its own slider.
                const int id = c.id;
                connect(slider, &QSlider::valueChanged, this, [this, id] {
                    if (onSliderChanged) onSliderChanged(id);
                });
                break;
            }
            case ControlKind::Button: {
                auto* button = new QPushButton(ToQString(c.text), this);
                Place(button, c.id, c.rect);
                connect(button, &QPushButton::clicked, this, [this] {
                    if (onCloseButton) onCloseButton();
                });
                break;
            }
        }
    }
}

QLineEdit* ControlsWindow::field(int id) { return FindGadget<QLineEdit>(this, id); }

QSlider* ControlsWindow::slider(int id) { return FindGadget<QSlider>(this, id); }

void ControlsWindow::SetFieldText(int id, const std::string& text) {
    // An id with no field found is ignored.
    if (QLineEdit* edit = field(id)) edit->setText(ToQString(text));
}

void ControlsWindow::SetFieldsTakeFocus(bool take) {
    // Turning focus back on restores click focus, not tab focus, for the same reason as in the
    // constructor.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->setFocusPolicy(take ? Qt::ClickFocus : Qt::NoFocus);
}

}  // namespace orv::app::controls
