/*
 * Wires the platform device objects into one InputSystem and its polling thread, and forwards
 * start-up calls to them.
 */
#include "input/platform/PlatformInput.h"

namespace orv::input {

PlatformInput::PlatformInput() : input_(keyboard_, joysticks_, pointer_), poll_(input_, injector_) {}

// The thread uses input_ and injector_, so it is joined here, before those members are destroyed.
PlatformInput::~PlatformInput() { poll_.Stop(); }

bool PlatformInput::KeyboardAvailable() { return x11::ServerReachable(); }

void PlatformInput::SetMainWindow(x11::WindowId window) {
    keyboard_.SetMainWindow(window);
    pointer_.SetMainWindow(window);
}

std::int64_t PlatformInput::DetectJoysticks() {
    input_.DetectJoysticks();
    return input_.JoystickCount();
}

}  // namespace orv::input
