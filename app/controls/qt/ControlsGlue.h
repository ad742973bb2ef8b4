#pragma once

// What the main loop calls for the controls window: open it from the current bindings, capture
// a new binding when a field gets the focus, store a slider's sensitivity.

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/controls/qt/ControlsWindow.h"
#include "app/language/LanguageTable.h"
#include "input/core/BindingCapture.h"
#include "input/core/InputSystem.h"
#include "input/core/KeyBindings.h"
#include "rules/client/RulesApi.h"

namespace orv::app {
class SettingsFile;
}

namespace orv::app::controls {

class CaptureEventFilter;

struct ControlsGlueHooks {
    std::function<std::int64_t()> spielZustand;
    std::function<void()> renderFrame;          // one frame with elapsed time 0, presented
    std::function<void()> discardQueuedEvents;  // drops what the drained window events queued
    std::function<void(const std::string& message)> fatal;  // shows the message, ends the program
    // A yes/no question over parent; true for yes.
    std::function<bool(QWidget* parent, const std::string& title, const std::string& text)> askYesNo;
};

class ControlsGlue {
public:
    ControlsGlue(input::InputSystem& input, input::KeyBindings& bindings, SettingsFile& settings,
                 const LanguageTable& texts, const rules::RulesApi& rules, ControlsGlueHooks hooks);
    ~ControlsGlue();
    ControlsGlue(const ControlsGlue&) = delete;
    ControlsGlue& operator=(const ControlsGlue&) = delete;

    // Builds the controls window afresh from the current bindings and shows it. The caller owns it (as a
    // child of mainWindow) and wires its two callbacks.
    ControlsWindow* Open(QWidget* mainWindow);
    ControlsWindow* window() const { return window_; }

    // A binding field got the focus: capture, store in the settings and the bindings, show the
    // new name. An input another action has is taken only when the user says so; Escape
    // cancels. Returns the code bound now, 0 when the number is no binding field of an open
    // window.
    input::InputCode CaptureBinding(int field);

    // A slider moved: its position goes to the settings and the bindings.
    void SliderChanged(int slider);

    // The display name of a code, copied out of the rules library at once.
    std::string KeyName(input::InputCode code) const;

private:
    input::InputSystem& input_;
    input::KeyBindings& bindings_;
    SettingsFile& settings_;
    const LanguageTable& texts_;
    const rules::RulesApi& rules_;
    ControlsGlueHooks hooks_;
    input::BindingCapture capture_;  // its memory of held keys lasts from one capture to the next
    input::WheelReading wheel_;
    std::unique_ptr<CaptureEventFilter> filter_;
    QPointer<ControlsWindow> window_;
    QPointer<QWidget> mainWindow_;
};

}  // namespace orv::app::controls
