#pragma once

// The input subsystem on this platform, put together: X11 keyboard and pointer, XTest
// injection, SDL joysticks, the shared device state and the polling thread. The application
// creates one at start-up and reaches the devices only through input().

#include "input/core/InputPollThread.h"
#include "input/core/InputSystem.h"
#include "input/core/KeyBindings.h"
#include "input/sdl/SdlJoysticks.h"
#include "input/x11/X11Devices.h"

#include <cstdint>

namespace orv::input {

class PlatformInput {
public:
    PlatformInput();
    ~PlatformInput();  // stops the polling thread if it still runs
    PlatformInput(const PlatformInput&) = delete;
    PlatformInput& operator=(const PlatformInput&) = delete;

    // Whether the keyboard can be read at all (the X server answers on this thread).
    bool KeyboardAvailable();
    // The top-level window whose focus makes the keyboard ours, and whose client area the
    // pointer is kept in.
    void SetMainWindow(x11::WindowId window);
    // Start-up: counts the joysticks; the result is JoystickCount.
    std::int64_t DetectJoysticks();

    InputSystem& input() { return input_; }

    void StartPolling(const KeyBindings& bindings) { poll_.Start(bindings); }
    // At quit: ends and joins the thread; a button it held for the user is released.
    void StopPolling() { poll_.Stop(); }

private:
    x11::X11Keyboard keyboard_;
    x11::X11Pointer pointer_;
    x11::XTestInjector injector_;
    sdl::SdlJoysticks joysticks_;
    InputSystem input_;
    InputPollThread poll_;
};

}  // namespace orv::input
