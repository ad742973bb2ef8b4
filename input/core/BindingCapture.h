#pragma once

#include "input/core/DeviceState.h"
#include "input/core/InputCode.h"
#include "input/core/InputSystem.h"
#include "rules/client/RulesApi.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv::input {

// The wheel is not a state X11 can be asked for (its buttons come only as events), so the
// window layer forwards every wheel event of our windows here and the capture takes it.
class WheelReading {
public:
    inline static constexpr int kNotch = 120;
    // platformDelta: positive away from the user, 120 per notch.
    void Record(std::int64_t platformDelta) { notches_.store(-(platformDelta / kNotch)); }
    // Notches toward the user of the most recent wheel event, cleared by reading.
    std::int64_t Take() { return notches_.exchange(0); }

private:
    std::atomic<std::int64_t> notches_{0};
};

// Everything one capture pass looks at.
struct CaptureReadings {
    unsigned buttonsHeld = 0;  // MouseButton bits
    std::int64_t deltaX = 0;
    std::int64_t deltaY = 0;
    std::int64_t wheelNotches = 0;
    std::int64_t joystickCount = 0;
    DeviceSnapshot devices;
};

// The search for a new binding over successive passes. Keys count when they are let go, so
// it remembers which keys it has seen held, from one capture to the next.
class BindingCapture {
public:
    // A capture begins. The mouse buttons held now (the click on the field that started it)
    // count only once they have been let go and pressed again.
    void Begin(unsigned buttonsHeld) { startButtons_ = buttonsHeld; }

    // One pass: the first input found in the order mouse buttons, motion, wheel, keys,
    // joysticks; 0 when none.
    InputCode SearchPass(const CaptureReadings& readings);

private:
    InputCode ReleasedKey(const KeyStates& keys);
    KeyStates seenHeld_{};
    unsigned startButtons_ = 0;
};

struct CaptureHooks {
    std::function<void()> renderFrame;  // one frame, elapsed time 0, presented
    std::function<void()> drainEvents;  // takes pending window events and drops them
    WheelReading* wheel = nullptr;
};

// The rules library's display name of a code, copied out of its per-thread buffer at once.
std::string KeyName(const rules::RulesApi& rules, InputCode code);

// Waits, without pause or time limit, for the next input and returns its code. A mouse button
// held when it starts is not that input.
InputCode NeueTaste(InputSystem& input, BindingCapture& capture, bool render, const CaptureHooks& hooks);

struct VerwalteTasteHooks {
    CaptureHooks capture;
    std::string prompt;  // shown in the field while the capture waits
    std::function<void(int field, const std::string& text)> setFieldText;
    std::function<void()> activateMainWindow;  // no control keeps the focus, the main window active
    std::function<void()> activateControlsWindow;
    std::function<void(std::string_view key, std::int64_t value)> writeSetting;
    const rules::RulesApi* rules = nullptr;  // names the new binding (TasteZuText)
    InputCode current = 0;  // the binding before the capture, shown again when it stays
    // Whether the input found becomes the binding (the user may keep an input that another
    // action has for that one alone); none: it does.
    std::function<bool(InputCode found)> accept;
};

// Manages one binding field: prompt, capture, store in the settings, show the new name.
// render: the 3D view is drawn while waiting, as it is with a world behind the controls window.
// Escape cancels the capture: the binding stays, as it does when accept declines. Returns the
// new code, or nothing when the binding stays.
std::optional<InputCode> VerwalteTaste(InputSystem& input, BindingCapture& capture, bool render, int field,
                                       std::string_view key, const VerwalteTasteHooks& hooks);

}  // namespace orv::input
