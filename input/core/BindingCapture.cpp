/*
 * Turns raw device readings into one new binding code. NeueTaste polls the InputSystem without
 * end, packs each poll into CaptureReadings and hands it to BindingCapture::SearchPass. SearchPass
 * stops at the first input it finds. VerwalteTaste wraps that loop for one settings field: it
 * shows the prompt, discards earlier motion and wheel turns, captures, then either restores the
 * old name or stores and shows the new code. The held-key memory in BindingCapture carries over
 * from one capture to the next.
 */
#include "input/core/BindingCapture.h"

#include <array>
#include <chrono>
#include <thread>

namespace orv::input {
namespace {

// Keys in code order, except that Right Alt comes right after Return: AltGr on some layouts
// reports Left Ctrl with it, and then Right Alt is what the user meant.
constexpr std::array<InputCode, code::kLastKey> BuildKeyOrder() {
    // Every slot gets filled: 44 keys up to Return, then Right Alt, then the 56 remaining keys
    // from Left Ctrl on, 101 in all, matching kLastKey.
    std::array<InputCode, code::kLastKey> order{};
    std::size_t n = 0;
    for (InputCode c = code::kFirstKey; c <= code::kReturn; ++c) order[n++] = c;
    order[n++] = code::kRightAlt;
    for (InputCode c = code::kLeftCtrl; c <= code::kLastKey; ++c)
        if (c != code::kRightAlt) order[n++] = c;
    return order;
}
constexpr auto kKeyOrder = BuildKeyOrder();

constexpr int kStartDelayMs = 150;

}  // namespace

// Returns the first key in kKeyOrder that was held in an earlier pass and is up now. Example: Left
// Ctrl (45) and Right Alt (59) let go in the same pass give Right Alt, since it precedes Left Ctrl
// in the order.
InputCode BindingCapture::ReleasedKey(const KeyStates& keys) {
    // Every key's memory follows this pass, also past the key that wins: a key let go together
    // with the winner must not be taken by the next capture.
    InputCode found = 0;
    for (InputCode c : kKeyOrder) {
        const auto i = static_cast<std::size_t>(c);
        if (keys[i]) {
            seenHeld_[i] = true;
        } else if (seenHeld_[i]) {
            seenHeld_[i] = false;
            if (found == 0) found = c;
        }
    }
    return found;
}

InputCode BindingCapture::SearchPass(const CaptureReadings& r) {
    // Drops each start button once it is seen up, so pressing it again counts. With left held at
    // Begin, a pass with nothing held clears its bit, and the next left press returns kMouseLeft.
    startButtons_ &= r.buttonsHeld;
    const unsigned buttons = r.buttonsHeld & ~startButtons_;
    if (buttons & kButtonLeft) return code::kMouseLeft;
    if (buttons & kButtonMiddle) return code::kMouseMiddle;
    if (buttons & kButtonRight) return code::kMouseRight;
    if (r.deltaX != 0) return code::kMouseX;
    if (r.deltaY != 0) return code::kMouseY;
    if (r.wheelNotches > 0) return code::kWheelToward;
    if (r.wheelNotches < 0) return code::kWheelAway;
    // Keys are examined only in passes where no mouse input was found above.
    if (const InputCode key = ReleasedKey(r.devices.keys); key != 0) return key;
    // Bounded by both the platform's count and the snapshot's array size. An axis counts only past
    // the digital thresholds, below -499 or from 500 on.
    for (int j = 0; j < code::kMaxJoysticks && j < r.joystickCount; ++j) {
        const JoystickState& js = r.devices.joysticks[static_cast<std::size_t>(j)];
        for (int b = 0; b < code::kJoystickButtons; ++b)
            if (js.buttons[static_cast<std::size_t>(b)]) return JoystickButtonCode(j, b);
        for (int a = 0; a < code::kJoystickAxes; ++a)
            if (DigitalReading(js.axes[static_cast<std::size_t>(a)]) != 0) return JoystickAxisCode(j, a);
    }
    return 0;
}

std::string KeyName(const rules::RulesApi& rules, InputCode code) {
    // The result is an empty string when the rules library offers no TasteZuText or has no name
    // for the code.
    const char* name = rules.TasteZuText != nullptr ? rules.TasteZuText(static_cast<std::intptr_t>(code)) : nullptr;
    return name != nullptr ? std::string(name) : std::string();
}

InputCode NeueTaste(InputSystem& input, BindingCapture& capture, bool render, const CaptureHooks& hooks) {
    capture.Begin(input.MouseButtonsHeld());
    // There is no timeout. The frame is drawn and window events are drained before the devices are
    // read, and each Take empties the wheel reading.
    for (;;) {
        if (render && hooks.renderFrame) hooks.renderFrame();
        input.ExamineInputDevices();
        if (hooks.drainEvents) hooks.drainEvents();
        CaptureReadings r;
        r.buttonsHeld = input.MouseButtonsHeld();
        r.deltaX = input.MouseDeltaX();
        r.deltaY = input.MouseDeltaY();
        r.wheelNotches = hooks.wheel != nullptr ? hooks.wheel->Take() : 0;
        r.joystickCount = input.JoystickCount();
        r.devices = input.Snapshot();
        if (const InputCode found = capture.SearchPass(r); found != 0) return found;
    }
}

std::optional<InputCode> VerwalteTaste(InputSystem& input, BindingCapture& capture, bool render, int field,
                                       std::string_view key, const VerwalteTasteHooks& hooks) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kStartDelayMs));
    hooks.setFieldText(field, hooks.prompt);
    // Motion and wheel turns from before the prompt do not count.
    input.MouseDeltaX();
    input.MouseDeltaY();
    if (hooks.capture.wheel != nullptr) hooks.capture.wheel->Take();
    hooks.activateMainWindow();

    const InputCode found = NeueTaste(input, capture, render, hooks.capture);

    hooks.activateControlsWindow();
    // Escape can never become a binding here, and an empty accept accepts every input. Both cancel
    // paths put the previous binding's name back, and hooks.rules is dereferenced on every
    // outcome, so it must be set.
    if (found == code::kEscape || (hooks.accept && !hooks.accept(found))) {
        hooks.setFieldText(field, KeyName(*hooks.rules, hooks.current));
        return std::nullopt;
    }
    hooks.writeSetting(key, found);
    hooks.setFieldText(field, KeyName(*hooks.rules, found));
    return found;
}

}  // namespace orv::input
