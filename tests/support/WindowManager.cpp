/*
 * Starts openbox as a child process and blocks until the root window names a managing window. On
 * destruction it sends SIGTERM and reaps the child, and sends SIGKILL if the child is still there
 * after a grace period. The X connection is used only for that start-up poll and is closed on
 * every way out of the constructor.
 */
#include "support/WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orv::test {
namespace {

// Up to 20 s for openbox to take the screen, and 5 s after SIGTERM before SIGKILL.
constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopTimeout = std::chrono::seconds(5);

// A window manager that follows the desktop conventions names its check window on the root.
bool ScreenIsManaged(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    // One window value is asked for; the check counts only when the property exists and holds
    // exactly one.
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       data && count == 1;
    if (data) XFree(data);
    return found;
}

}  // namespace

WindowManager::WindowManager() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) throw std::runtime_error("no X display for the window manager");
    pid_ = ::fork();
    if (pid_ < 0) {
        XCloseDisplay(display);
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto end = std::chrono::steady_clock::now() + kStartTimeout;
    while (!ScreenIsManaged(display)) {
        // A child that has already exited is reaped here and ends the wait at once, without
        // running on to the timeout.
        if (std::chrono::steady_clock::now() > end || ::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            XCloseDisplay(display);
            ::kill(pid_, SIGTERM);
            throw std::runtime_error("openbox did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(display);
}

WindowManager::~WindowManager() {
    // Without a child there is nothing to stop.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // openbox handles SIGTERM in its main loop and now and then does not get there: it is killed
    // then, rather than the test waiting for ever.
    const auto end = std::chrono::steady_clock::now() + kStopTimeout;
    bool killed = false;
    for (;;) {
        const pid_t done = ::waitpid(pid_, nullptr, WNOHANG);
        // Stops once the child is reaped, or when waitpid fails for any reason other than an
        // interrupted call.
        if (done == pid_ || (done < 0 && errno != EINTR)) return;
        // SIGKILL is sent only once; the loop then keeps reaping until the child is gone.
        if (!killed && std::chrono::steady_clock::now() > end) {
            ::kill(pid_, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace orv::test
