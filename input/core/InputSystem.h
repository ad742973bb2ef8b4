#pragma once

#include "input/core/DevicePorts.h"
#include "input/core/DeviceState.h"
#include "input/core/InputCode.h"
#include "input/core/KeyBindings.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>

namespace orv::input {

enum class InputQueryMode : std::int64_t { Active = 2, Value = 3 };

// The press and release edges of one input seen so far, and whether it is down. Keys and
// joysticks are counted by the examinations in the polling thread, so an input pressed and let
// go between two frames is not lost; a key tap shorter than the polling period is added from
// the window system's key events. Mouse buttons are counted by the window system's events,
// which carry every click however short and tell which window it went to.
struct EdgeTally {
    std::uint32_t presses = 0;
    std::uint32_t releases = 0;
    // Releases of holds during which no other key was pressed: a toggle on a modifier key must
    // not act when the key was only the modifier of a shortcut (Ctrl+Z).
    std::uint32_t soloReleases = 0;
    bool down = false;
    bool chorded = false;  // another key was pressed during the current hold
};

// The device state shared by the main thread and the polling thread, and the queries over
// it. Examinations replace the whole snapshot under one short lock; single values are atomics.
class InputSystem {
public:
    InputSystem(KeyboardReader& keyboard, JoystickReader& joysticks, PointerDevice& pointer);

    // Start-up: as many joysticks as the platform finds, at most four.
    void DetectJoysticks();
    std::int64_t JoystickCount() const { return joystickCount_.load(); }

    // The state of one input now; 0 for codes that name no input and for other modes.
    std::int64_t TastenEvent(InputCode code, InputQueryMode mode);

    // Cursor displacement since the previous reading of the same axis; the first reading is 0.
    std::int64_t MouseDeltaX();
    std::int64_t MouseDeltaY();

    // Brings a cursor that left the main window back to (breite / 2, hoehe / 2) on the desktop,
    // without the jump counting as motion.
    void RecentrePointer(std::int64_t breite, std::int64_t hoehe);

    // Refreshes joysticks and keyboard once. A joystick that fails lowers JoystickCount.
    void ExamineInputDevices();

    // While a field of the main window takes typed text, the keyboard is the field's: every
    // key reads as up, so typing neither flies the camera nor works a toggle.
    void SetTypingInField(bool typing) { typingInField_.store(typing); }

    // The window system's press or release of a mouse button. A press counts only when it went
    // to the 3D view, with no menu, dialog or other window over it; a release counts wherever
    // it went. Main thread.
    void NoteButtonEvent(MouseButton button, bool down, bool onView);
    // The window system's press or release of a key of the main window (no key repeats). The
    // examinations count a key's edges; a release whose hold they never saw down (a tap between
    // two of them) counts as a press and a release here. Main thread.
    void NoteKeyEvent(InputCode key, bool down);

    // Once per frame before the tools (main thread): takes note of what was pressed since the
    // previous frame.
    void BeginToolFrame();
    // For the tools: held now, or pressed since the previous frame, so that a click shorter
    // than a frame acts once. A mouse button counts only when it was pressed on the view.
    bool HeldThisFrame(InputCode code);

    // For binding capture: the last examination, and the buttons held right now.
    DeviceSnapshot Snapshot() const;

    // False for inputs whose edges the examinations do not follow: the mouse axes (reading
    // them consumes motion), the wheel and codes that name no input.
    bool EdgesOf(InputCode code, EdgeTally& tally) const;
    unsigned MouseButtonsHeld() { return pointer_.ButtonsHeld(); }

private:
    static constexpr std::int64_t kNoReference = std::numeric_limits<std::int64_t>::min();
    std::int64_t MouseDelta(std::atomic<std::int64_t>& reference, bool horizontal);
    std::int64_t JoystickQuery(InputCode code, InputQueryMode mode) const;
    void CountEdges(const DeviceSnapshot& next, std::int64_t joystickCount);

    KeyboardReader& keyboard_;
    JoystickReader& joysticks_;
    PointerDevice& pointer_;

    std::atomic<std::int64_t> joystickCount_{0};
    std::atomic<std::int64_t> referenceX_{kNoReference};
    std::atomic<std::int64_t> referenceY_{kNoReference};

    std::mutex examineMutex_;  // one examination at a time; device reads are not reentrant
    mutable std::mutex snapshotMutex_;
    DeviceSnapshot snapshot_;
    std::array<EdgeTally, code::kLastJoystick + 1> edges_{};  // indexed by code, under snapshotMutex_
    std::atomic<bool> typingInField_{false};
    // Main thread only: press counts at the last tool frame, and whether they grew before it.
    std::array<std::uint32_t, code::kLastJoystick + 1> frameMarks_{};
    std::array<bool, code::kLastJoystick + 1> pressedBeforeFrame_{};
    // Main thread only, by key code: a press event waits for its release, the press count at
    // the previous release event, and the key press events before it (for chords).
    std::array<bool, code::kKeyCount> keyEventDown_{};
    std::array<std::uint32_t, code::kKeyCount> keyEventMarks_{};
    std::array<std::uint32_t, code::kKeyCount> keyEventPressSerial_{};
    std::uint32_t keyEventPresses_ = 0;
};

inline constexpr int kPressEdge = 0;
inline constexpr int kReleaseEdge = 1;
// The release of a hold during which no other keyboard key was pressed. For inputs the
// examinations do not follow it is the plain release.
inline constexpr int kSoloReleaseEdge = 2;

// Follows press and release of a latched binding; returns 1 on the edge asked for
// (kPressEdge, kReleaseEdge or kSoloReleaseEdge). Every edge the examinations saw since the previous call counts,
// several taps in between count once. One entry must always be asked for the same edge.
std::int64_t BindingEdge(InputSystem& input, LatchedBinding& entry, int edge);

}  // namespace orv::input
