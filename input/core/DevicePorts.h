#pragma once

// What the input logic needs of the platform. The adapters (X11, SDL, XTest) implement these;
// each call may come from the main thread or the polling thread.

#include "input/core/DeviceState.h"

#include <cstdint>

namespace orv::input {

class KeyboardReader {
public:
    virtual ~KeyboardReader() = default;
    // Reads the whole keyboard into keys; false when it cannot be read (our window inactive).
    virtual bool ReadKeys(KeyStates& keys) = 0;
};

class JoystickReader {
public:
    virtual ~JoystickReader() = default;
    virtual int DetectedCount() = 0;
    // Refreshes the platform's view of all joysticks once per examination.
    virtual void Update() = 0;
    // False when joystick j cannot be examined (for example detached).
    virtual bool ReadJoystick(int j, JoystickState& state) = 0;
};

struct PointerPosition {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

enum MouseButton : unsigned { kButtonLeft = 1u, kButtonMiddle = 2u, kButtonRight = 4u };

class PointerDevice {
public:
    virtual ~PointerDevice() = default;
    // Desktop position of the cursor; false when it cannot be read.
    virtual bool DesktopPosition(PointerPosition& p) = 0;
    // MouseButton bits held right now, whatever window is active.
    virtual unsigned ButtonsHeld() = 0;
    // Whether the cursor lies inside the main window's client area.
    virtual bool InsideMainWindow() = 0;
    virtual void MoveTo(std::int64_t x, std::int64_t y) = 0;
};

// Events that look to the rest of the system as if the real mouse made them.
class PointerInjector {
public:
    virtual ~PointerInjector() = default;
    virtual void MoveBy(std::int64_t dx, std::int64_t dy) = 0;
    virtual void Button(MouseButton button, bool down) = 0;
};

}  // namespace orv::input
