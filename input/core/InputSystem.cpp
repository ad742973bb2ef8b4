#include "input/core/InputSystem.h"

#include <algorithm>
#include <utility>

namespace orv::input {

InputSystem::InputSystem(KeyboardReader& keyboard, JoystickReader& joysticks, PointerDevice& pointer)
    : keyboard_(keyboard), joysticks_(joysticks), pointer_(pointer) {}

void InputSystem::DetectJoysticks() {
    joystickCount_.store(std::clamp<std::int64_t>(joysticks_.DetectedCount(), 0, code::kMaxJoysticks));
}

std::int64_t InputSystem::TastenEvent(InputCode c, InputQueryMode mode) {
    if (mode != InputQueryMode::Active && mode != InputQueryMode::Value) return 0;
    if (IsKeyCode(c)) {
        if (typingInField_.load()) return 0;
        std::lock_guard lock(snapshotMutex_);
        return snapshot_.keys[static_cast<std::size_t>(c)] ? 1 : 0;
    }
    switch (c) {
        case code::kMouseLeft: return (pointer_.ButtonsHeld() & kButtonLeft) ? 1 : 0;
        case code::kMouseMiddle: return (pointer_.ButtonsHeld() & kButtonMiddle) ? 1 : 0;
        case code::kMouseRight: return (pointer_.ButtonsHeld() & kButtonRight) ? 1 : 0;
        case code::kMouseX: {
            const std::int64_t d = MouseDeltaX();
            return mode == InputQueryMode::Value ? d : (d != 0 ? 1 : 0);
        }
        case code::kMouseY: {
            const std::int64_t d = MouseDeltaY();
            return mode == InputQueryMode::Value ? d : (d != 0 ? 1 : 0);
        }
        default: break;
    }
    if (IsJoystickCode(c)) return JoystickQuery(c, mode);
    return 0;  // wheel codes and everything outside the scheme
}

std::int64_t InputSystem::JoystickQuery(InputCode c, InputQueryMode mode) const {
    const JoystickInput in = DecodeJoystickCode(c);
    if (joystickCount_.load() < in.joystick + 1) return 0;
    const auto j = static_cast<std::size_t>(in.joystick);
    const auto i = static_cast<std::size_t>(in.index);
    if (in.isButton) {
        std::lock_guard lock(snapshotMutex_);
        return snapshot_.joysticks[j].buttons[i] ? 1 : 0;
    }
    int analog = 0;
    {
        std::lock_guard lock(snapshotMutex_);
        analog = snapshot_.joysticks[j].axes[i];
    }
    // Active reports the deflection negated: toward the negative end reads +1.
    return mode == InputQueryMode::Active ? -DigitalReading(analog) : DeadZoneValue(analog);
}

std::int64_t InputSystem::MouseDelta(std::atomic<std::int64_t>& reference, bool horizontal) {
    PointerPosition p;
    if (!pointer_.DesktopPosition(p)) return 0;
    const std::int64_t now = horizontal ? p.x : p.y;
    // One exchange takes the displacement, so two threads never count the same motion twice.
    const std::int64_t before = reference.exchange(now);
    return before == kNoReference ? 0 : now - before;
}

std::int64_t InputSystem::MouseDeltaX() { return MouseDelta(referenceX_, true); }
std::int64_t InputSystem::MouseDeltaY() { return MouseDelta(referenceY_, false); }

void InputSystem::RecentrePointer(std::int64_t breite, std::int64_t hoehe) {
    if (pointer_.InsideMainWindow()) return;
    pointer_.MoveTo(breite / 2, hoehe / 2);
    MouseDeltaX();
    MouseDeltaY();
}

void InputSystem::ExamineInputDevices() {
    std::lock_guard examine(examineMutex_);
    DeviceSnapshot next;
    if (joystickCount_.load() > 0) {
        joysticks_.Update();
        // The bound is read again before every step: a failure drops the highest joystick.
        for (std::int64_t j = 0; j <= joystickCount_.load() - 1; ++j) {
            auto& state = next.joysticks[static_cast<std::size_t>(j)];
            if (!joysticks_.ReadJoystick(static_cast<int>(j), state)) {
                state = JoystickState{};
                joystickCount_.fetch_sub(1);
            }
        }
    }
    const bool read = keyboard_.ReadKeys(next.keys);
    if (!read || typingInField_.load()) next.keys = KeyStates{};
    std::lock_guard lock(snapshotMutex_);
    snapshot_ = next;
    CountEdges(next, joystickCount_.load());
}

namespace {

// One input's tally follows its new state; otherKeyPressed: another key went down meanwhile.
void Follow(EdgeTally& t, bool down, bool otherKeyPressed) {
    if (down && !t.down) {
        t.chorded = otherKeyPressed;
        t.down = true;
        ++t.presses;
        return;
    }
    if (!t.down) return;
    if (otherKeyPressed) t.chorded = true;
    if (down) return;
    t.down = false;
    ++t.releases;
    if (!t.chorded) ++t.soloReleases;
}

InputCode CodeOfButton(MouseButton button) {
    switch (button) {
        case kButtonLeft: return code::kMouseLeft;
        case kButtonMiddle: return code::kMouseMiddle;
        case kButtonRight: return code::kMouseRight;
    }
    return 0;
}

}  // namespace

void InputSystem::CountEdges(const DeviceSnapshot& next, std::int64_t joystickCount) {
    // Keys that go down in this examination; keys pressed together are each other's chord.
    int newKeyPresses = 0;
    for (InputCode c = code::kFirstKey; c <= code::kLastKey; ++c) {
        const auto i = static_cast<std::size_t>(c);
        newKeyPresses += next.keys[i] && !edges_[i].down;
    }
    auto follow = [this, newKeyPresses](InputCode c, bool down) {
        EdgeTally& t = edges_[static_cast<std::size_t>(c)];
        const bool pressedNow = down && !t.down;
        Follow(t, down, newKeyPresses > ((pressedNow && IsKeyCode(c)) ? 1 : 0));
    };
    for (InputCode c = code::kFirstKey; c <= code::kLastKey; ++c) follow(c, next.keys[static_cast<std::size_t>(c)]);
    for (InputCode c = code::kFirstJoystick; c <= code::kLastJoystick; ++c) {
        const JoystickInput in = DecodeJoystickCode(c);
        bool down = false;
        if (in.joystick < joystickCount) {
            const JoystickState& j = next.joysticks[static_cast<std::size_t>(in.joystick)];
            const auto i = static_cast<std::size_t>(in.index);
            down = in.isButton ? j.buttons[i] : DigitalReading(j.axes[i]) != 0;
        }
        follow(c, down);
    }
}

bool InputSystem::EdgesOf(InputCode c, EdgeTally& tally) const {
    const bool followed = IsKeyCode(c) || IsJoystickCode(c) || IsMouseButtonCode(c);
    if (!followed) return false;
    std::lock_guard lock(snapshotMutex_);
    tally = edges_[static_cast<std::size_t>(c)];
    return true;
}

void InputSystem::NoteButtonEvent(MouseButton button, bool down, bool onView) {
    const InputCode c = CodeOfButton(button);
    if (c == 0 || (down && !onView)) return;
    std::lock_guard lock(snapshotMutex_);
    EdgeTally& t = edges_[static_cast<std::size_t>(c)];
    // A press while the tally still holds the button: its release went where we did not see it.
    if (down && t.down) Follow(t, false, false);
    Follow(t, down, false);
}

void InputSystem::NoteKeyEvent(InputCode key, bool down) {
    if (!IsKeyCode(key) || typingInField_.load()) return;
    const auto i = static_cast<std::size_t>(key);
    if (down) {
        keyEventDown_[i] = true;
        keyEventPressSerial_[i] = ++keyEventPresses_;
        // A tap the examinations missed is still a chord for the keys held meanwhile (Ctrl+Z).
        std::lock_guard lock(snapshotMutex_);
        for (InputCode c = code::kFirstKey; c <= code::kLastKey; ++c)
            if (c != key && edges_[static_cast<std::size_t>(c)].down) edges_[static_cast<std::size_t>(c)].chorded = true;
        return;
    }
    if (!std::exchange(keyEventDown_[i], false)) return;
    std::lock_guard lock(snapshotMutex_);
    EdgeTally& t = edges_[i];
    // The release event comes after the key went up, so a press the examinations saw of this
    // hold is counted by now. Measured from the previous release event, never from this press
    // event: an examination may have seen the press before its event arrived here.
    if (t.presses == keyEventMarks_[i]) {
        ++t.presses;
        ++t.releases;
        if (keyEventPressSerial_[i] == keyEventPresses_) ++t.soloReleases;
    }
    keyEventMarks_[i] = t.presses;
}

void InputSystem::BeginToolFrame() {
    std::lock_guard lock(snapshotMutex_);
    for (std::size_t c = 0; c < edges_.size(); ++c) {
        pressedBeforeFrame_[c] = edges_[c].presses != frameMarks_[c];
        frameMarks_[c] = edges_[c].presses;
    }
}

bool InputSystem::HeldThisFrame(InputCode c) {
    EdgeTally tally;
    if (!EdgesOf(c, tally)) return TastenEvent(c, InputQueryMode::Active) != 0;
    if (pressedBeforeFrame_[static_cast<std::size_t>(c)]) return true;
    if (!tally.down) return false;
    // The button pressed on the view must still be held: a release may have gone elsewhere.
    return !IsMouseButtonCode(c) || TastenEvent(c, InputQueryMode::Active) != 0;
}

DeviceSnapshot InputSystem::Snapshot() const {
    std::lock_guard lock(snapshotMutex_);
    return snapshot_;
}

std::int64_t BindingEdge(InputSystem& input, LatchedBinding& entry, int edge) {
    const InputCode c = entry.Code.load();
    EdgeTally tally;
    if (input.EdgesOf(c, tally)) {
        const bool fresh = entry.countedCode != c;
        const bool pressed = !fresh && tally.presses != entry.countedPresses;
        const bool released = !fresh && tally.releases != entry.countedReleases;
        const bool releasedAlone = !fresh && tally.soloReleases != entry.countedSoloReleases;
        entry.countedCode = c;
        entry.countedPresses = tally.presses;
        entry.countedReleases = tally.releases;
        entry.countedSoloReleases = tally.soloReleases;
        if (fresh) {
            // Counting starts now; the edge is the one between the latch and the state now.
            const bool wasDown = entry.Latch != 0;
            entry.Latch = tally.down ? 1 : 0;
            if (tally.down == wasDown) return 0;
            return (tally.down ? edge == kPressEdge : edge != kPressEdge) ? 1 : 0;
        }
        entry.Latch = tally.down ? 1 : 0;
        switch (edge) {
            case kPressEdge: return pressed ? 1 : 0;
            case kSoloReleaseEdge: return releasedAlone ? 1 : 0;
            default: return released ? 1 : 0;
        }
    }
    // Inputs the examinations do not follow are compared with the latch at each call.
    if (input.TastenEvent(c, InputQueryMode::Active) != 0 && entry.Latch == 0) {
        entry.Latch = 1;
        return edge == kPressEdge ? 1 : 0;
    }
    if (input.TastenEvent(c, InputQueryMode::Active) == 0 && entry.Latch == 1) {
        entry.Latch = 0;
        return edge != kPressEdge ? 1 : 0;
    }
    return 0;
}

}  // namespace orv::input
