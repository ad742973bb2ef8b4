#pragma once

// Keyboard, pointer and injected pointer events on an X server. Every call uses the calling
// thread's own connection, so the main thread and the polling thread may both call.

#include "input/core/DevicePorts.h"

#include <atomic>

namespace orv::input::x11 {

// Window ids as the window layer hands them over (an X Window).
using WindowId = unsigned long;

// The keyboard's state is global on X; it is ours only while the input focus lies in our
// main window or one of its descendants.
class X11Keyboard : public KeyboardReader {
public:
    void SetMainWindow(WindowId window) { mainWindow_.store(window); }
    bool ReadKeys(KeyStates& keys) override;

private:
    std::atomic<WindowId> mainWindow_{0};
};

class X11Pointer : public PointerDevice {
public:
    void SetMainWindow(WindowId window) { mainWindow_.store(window); }
    bool DesktopPosition(PointerPosition& p) override;
    unsigned ButtonsHeld() override;
    bool InsideMainWindow() override;
    void MoveTo(std::int64_t x, std::int64_t y) override;

private:
    std::atomic<WindowId> mainWindow_{0};
};

// Goes through the server's input stream (XTest), so the pointer position, the button state
// and every window see the events as mouse input.
class XTestInjector : public PointerInjector {
public:
    void MoveBy(std::int64_t dx, std::int64_t dy) override;
    void Button(MouseButton button, bool down) override;
};

// Whether the calling thread reaches the X server.
bool ServerReachable();

// The X keycode of a positional key (Linux evdev code + 8); 0 for letters and non-keys.
unsigned PositionalKeycode(InputCode code);
// The positional key of an X keycode; 0 for letters (they follow the layout) and unknown keycodes.
InputCode PositionalKeyOfKeycode(unsigned keycode);

}  // namespace orv::input::x11
