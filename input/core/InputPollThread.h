#pragma once

#include "input/core/DevicePorts.h"
#include "input/core/InputSystem.h"
#include "input/core/KeyBindings.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace orv::input {

inline constexpr std::chrono::milliseconds kPollPeriod{10};

// Pointer motion per period for a look value: value / (sensitivity * 10 + 1), truncated.
// A sensitivity so large that the divisor overflows gives no motion.
std::int64_t LookMotion(std::int64_t value, std::int64_t sensitivity);

// The editor's second thread: examines the devices every period and lets joysticks and keys
// stand in for the mouse by injecting pointer motion and button events.
class InputPollThread {
public:
    InputPollThread(InputSystem& input, PointerInjector& injector);
    ~InputPollThread();
    InputPollThread(const InputPollThread&) = delete;
    InputPollThread& operator=(const InputPollThread&) = delete;

    void Start(const KeyBindings& bindings);
    // Ends the thread and waits for it; a button it pressed for the user is released.
    void Stop();

    // The work of one period, without the rest; runs on the calling thread.
    void RunPeriod(const KeyBindings& bindings);

private:
    void Body(const KeyBindings& bindings);
    void FollowAction(InputCode code, InputCode mouseOwn, MouseButton button, std::uint8_t& latch);
    void ReleaseHeldButtons();

    InputSystem& input_;
    PointerInjector& injector_;
    std::uint8_t leftLatch_ = 0;  // owned by the running thread
    std::uint8_t rightLatch_ = 0;

    std::thread thread_;
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopRequested_ = false;
};

}  // namespace orv::input
