#pragma once

// A real window manager (openbox) on the test's private X server, for the tests where close
// boxes, focus and stacking must behave as on a desktop.

#include <sys/types.h>

namespace orv::test {

class WindowManager {
public:
    // Starts openbox on the current DISPLAY and waits until it manages the screen; throws when
    // it cannot.
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    pid_t pid_ = -1;
};

}  // namespace orv::test
