/*
 * Runs a background loop that, every kPollPeriod, refreshes the devices through InputSystem and
 * turns bound joystick or key inputs into injected pointer motion and button events. Start
 * launches Body on a new thread; Body alternates RunPeriod with a timed wait; Stop sets
 * stopRequested_, wakes the wait and joins. The latches record which buttons were pressed on the
 * user's behalf.
 */
#include "input/core/InputPollThread.h"

namespace orv::input {

std::int64_t LookMotion(std::int64_t value, std::int64_t sensitivity) {
    std::int64_t scaled = 0;
    std::int64_t divisor = 0;
    // scaled is a multiple of 10, so divisor is never 0 or -1; with the default sensitivity 5 it
    // is 51, so a value of 102 moves 2 and a value of 50 moves 0.
    if (__builtin_mul_overflow(sensitivity, 10, &scaled) || __builtin_add_overflow(scaled, 1, &divisor))
        return 0;
    return value / divisor;
}

InputPollThread::InputPollThread(InputSystem& input, PointerInjector& injector)
    : input_(input), injector_(injector) {}

InputPollThread::~InputPollThread() { Stop(); }

void InputPollThread::Start(const KeyBindings& bindings) {
    if (thread_.joinable()) return;
    {
        std::lock_guard lock(stopMutex_);
        stopRequested_ = false;
    }
    leftLatch_ = 0;
    rightLatch_ = 0;
    // bindings is captured by reference, so it must outlive the thread until Stop returns.
    thread_ = std::thread([this, &bindings] { Body(bindings); });
}

void InputPollThread::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(stopMutex_);
        // The flag is set under the mutex so the wait's predicate cannot miss it between its check
        // and its sleep.
        stopRequested_ = true;
    }
    stopSignal_.notify_all();
    thread_.join();
}

void InputPollThread::Body(const KeyBindings& bindings) {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(stopMutex_);
    while (!stopRequested_) {
        const Clock::time_point t0 = Clock::now();
        // The lock is released during the work so that Stop is not held up by device reads.
        lock.unlock();
        RunPeriod(bindings);
        lock.lock();
        // The period counts from its start; work of a full period or more leaves no rest.
        stopSignal_.wait_until(lock, t0 + kPollPeriod, [this] { return stopRequested_; });
    }
    lock.unlock();
    ReleaseHeldButtons();
}

void InputPollThread::RunPeriod(const KeyBindings& bindings) {
    input_.ExamineInputDevices();

    const InputCode lookX = bindings.UmsehenX.load();
    // A mouse axis is skipped because the real mouse already moves the pointer, and reading the
    // axis would consume its motion.
    if (lookX != code::kMouseX) {
        const std::int64_t v = input_.TastenEvent(lookX, InputQueryMode::Value);
        injector_.MoveBy(LookMotion(v, bindings.TrackUmX.load()), 0);
    }
    const InputCode lookY = bindings.UmsehenY.load();
    if (lookY != code::kMouseY) {
        const std::int64_t v = input_.TastenEvent(lookY, InputQueryMode::Value);
        injector_.MoveBy(0, LookMotion(v, bindings.TrackUmY.load()));
    }
    FollowAction(bindings.Aktion1.Code.load(), code::kMouseLeft, kButtonLeft, leftLatch_);
    FollowAction(bindings.Aktion2.Code.load(), code::kMouseRight, kButtonRight, rightLatch_);
}

void InputPollThread::FollowAction(InputCode c, InputCode mouseOwn, MouseButton button, std::uint8_t& latch) {
    // The real mouse already does this job.
    if (c == mouseOwn) return;
    // A press injects one button-down, later periods while the input is held inject nothing, and
    // the release injects one button-up.
    if (input_.TastenEvent(c, InputQueryMode::Active) != 0 && latch == 0) {
        latch = 1;
        injector_.Button(button, true);
    } else if (input_.TastenEvent(c, InputQueryMode::Active) == 0 && latch == 1) {
        latch = 0;
        injector_.Button(button, false);
    }
}

void InputPollThread::ReleaseHeldButtons() {
    // The user must not be left with a button held on their behalf.
    if (leftLatch_ == 1) injector_.Button(kButtonLeft, false);
    if (rightLatch_ == 1) injector_.Button(kButtonRight, false);
    leftLatch_ = 0;
    rightLatch_ = 0;
}

}  // namespace orv::input
