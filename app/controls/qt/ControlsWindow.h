#pragma once

// Window 4 built from its description: labels, read-only binding fields, two sliders and the
// close button, each carrying its number as objectName.

#include <QWidget>
#include <functional>
#include <string>

#include "app/controls/core/ControlsWindowLayout.h"

class QLineEdit;
class QSlider;

namespace orv::app::controls {

class ControlsWindow : public QWidget {
public:
    // Owned by mainWindow and centred on it; fixed inner size, stays on top. Not yet shown.
    ControlsWindow(QWidget* mainWindow, const WindowDescription& description);

    // What the shell hears: a slider moved, the close button was clicked.
    std::function<void(int slider)> onSliderChanged;
    std::function<void()> onCloseButton;

    QLineEdit* field(int id);
    QSlider* slider(int id);
    void SetFieldText(int field, const std::string& text);
    // While a capture waits, a click on a field is an input to capture, not a new capture.
    void SetFieldsTakeFocus(bool take);
};

}  // namespace orv::app::controls
