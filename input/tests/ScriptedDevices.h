/*
 * Test doubles for the device ports that replay readings the test sets in advance and record what
 * the code under test does to them. Tests set states through the extra setters (Push, SetAxis,
 * Place and so on), and the code under test reads them back through the overridden port methods,
 * possibly from another thread. Each class guards its own state with its own mutex, and its
 * accessors return copies taken under that lock. The recording methods (Examined, Moves, Events)
 * keep their entries in call order.
 */
#pragma once

// Device ports of our own that replay prepared readings, for the logic tests. Thread-safe, so
// the concurrency test can drive them from two threads.

#include "input/core/DevicePorts.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace orv::input::test {

// Replays key states one examination after another. Each state is read at least once; the
// last one stays until another is pushed.
class ScriptedKeyboard : public KeyboardReader {
public:
    // Each code must index inside KeyStates. A state pushed with ok false makes its read fail and
    // leaves the caller's keys untouched.
    void Push(std::vector<InputCode> down, bool ok = true) {
        std::lock_guard lock(mutex_);
        KeyStates keys{};
        for (InputCode c : down) keys[static_cast<std::size_t>(c)] = true;
        script_.push_back({keys, ok});
    }

    // Waits until every pushed state has been read by some examination.
    void WaitUntilReplayed() {
        std::unique_lock lock(mutex_);
        // Returns once only the last pushed state is left and it has been read at least once.
        replayed_.wait(lock, [this] { return script_.size() == 1 && frontRead_; });
    }

    bool ReadKeys(KeyStates& keys) override {
        std::lock_guard lock(mutex_);
        // With nothing pushed, the read fails and the keys are left as they were.
        if (script_.empty()) return false;
        // A state moves on only after it has been read and a later state is waiting. So a state is
        // never skipped, and the last one repeats.
        if (frontRead_ && script_.size() > 1) script_.pop_front();
        frontRead_ = true;
        if (script_.size() == 1) replayed_.notify_all();
        const auto& [state, ok] = script_.front();
        if (ok) keys = state;
        return ok;
    }

private:
    std::mutex mutex_;
    std::condition_variable replayed_;
    std::deque<std::pair<KeyStates, bool>> script_;
    bool frontRead_ = false;
};

class ScriptedJoysticks : public JoystickReader {
public:
    // fail_ is declared after states_, so it is initialised second and can size itself from
    // states_. Every joystick starts out readable.
    explicit ScriptedJoysticks(int count) : states_(static_cast<std::size_t>(count)), fail_(states_.size()) {}
    void SetAxis(int j, int axis, int value) {
        std::lock_guard lock(mutex_);
        // at() throws std::out_of_range for a joystick or axis outside the state.
        states_.at(static_cast<std::size_t>(j)).axes.at(static_cast<std::size_t>(axis)) = value;
    }
    void SetButton(int j, int button, bool down) {
        std::lock_guard lock(mutex_);
        states_.at(static_cast<std::size_t>(j)).buttons.at(static_cast<std::size_t>(button)) = down;
    }
    void SetFailing(int j, bool failing) {
        std::lock_guard lock(mutex_);
        fail_.at(static_cast<std::size_t>(j)) = failing;
    }
    std::vector<int> Examined() {
        std::lock_guard lock(mutex_);
        return examined_;
    }
    // Always the count given to the constructor; Update changes nothing.
    int DetectedCount() override { return static_cast<int>(states_.size()); }
    void Update() override {}
    bool ReadJoystick(int j, JoystickState& state) override {
        std::lock_guard lock(mutex_);
        // Every read is logged before the failure check, so failing joysticks also appear in
        // Examined.
        examined_.push_back(j);
        if (fail_.at(static_cast<std::size_t>(j))) return false;
        state = states_.at(static_cast<std::size_t>(j));
        return true;
    }

private:
    std::mutex mutex_;
    std::vector<JoystickState> states_;
    std::vector<bool> fail_;
    std::vector<int> examined_;
};

class ScriptedPointer : public PointerDevice {
public:
    // Sets the position without logging it, unlike MoveTo, so Moves holds only what the code under
    // test moved.
    void Place(std::int64_t x, std::int64_t y) {
        std::lock_guard lock(mutex_);
        position_ = {x, y};
    }
    void Hold(unsigned buttons) {
        std::lock_guard lock(mutex_);
        buttons_ = buttons;
    }
    void SetInside(bool inside) {
        std::lock_guard lock(mutex_);
        inside_ = inside;
    }
    std::vector<PointerPosition> Moves() {
        std::lock_guard lock(mutex_);
        return moves_;
    }
    bool DesktopPosition(PointerPosition& p) override {
        std::lock_guard lock(mutex_);
        p = position_;
        return true;
    }
    unsigned ButtonsHeld() override {
        std::lock_guard lock(mutex_);
        return buttons_;
    }
    bool InsideMainWindow() override {
        std::lock_guard lock(mutex_);
        return inside_;
    }
    void MoveTo(std::int64_t x, std::int64_t y) override {
        std::lock_guard lock(mutex_);
        position_ = {x, y};
        moves_.push_back({x, y});
    }

private:
    std::mutex mutex_;
    PointerPosition position_;
    unsigned buttons_ = 0;
    // The cursor counts as inside the main window until a test says otherwise.
    bool inside_ = true;
    std::vector<PointerPosition> moves_;
};

struct Injected {
    enum Kind { kMove, kPress, kRelease } kind;
    // For presses and releases, b stays 0, so equality compares only the kind and the button.
    std::int64_t a = 0;  // dx, or the button
    std::int64_t b = 0;  // dy
    // Defaulted equality lets a test compare a whole recorded sequence with an expected vector.
    bool operator==(const Injected&) const = default;
};

class RecordingInjector : public PointerInjector {
public:
    void MoveBy(std::int64_t dx, std::int64_t dy) override {
        std::lock_guard lock(mutex_);
        events_.push_back({Injected::kMove, dx, dy});
    }
    void Button(MouseButton button, bool down) override {
        std::lock_guard lock(mutex_);
        // A press and a release of the same button differ only in kind.
        events_.push_back({down ? Injected::kPress : Injected::kRelease, button, 0});
    }
    std::vector<Injected> Events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<Injected> events_;
};

}  // namespace orv::input::test
