#pragma once

// Each thread talks to the X server over its own connection (Xlib connections are not shared
// between threads here). Opened on first use, closed when the thread ends.

#include <X11/Xlib.h>

#include <array>
#include <cstdint>

namespace orv::input::x11 {

struct ThreadConnection {
    Display* display = nullptr;
    int xkbEventType = -1;  // -1: no XKB, letters stay unmapped
    bool lettersStale = true;
    std::array<KeyCode, 26> letterKeys{};  // 0: no key types that letter
    Window focusSeen = None;
    Window mainSeen = None;
    bool focusInside = false;
    bool xtest = false;
};

// The calling thread's connection, or one with a null display when the server is unreachable.
ThreadConnection& ThisThreadConnection();

}  // namespace orv::input::x11
