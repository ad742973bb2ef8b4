#pragma once

// A plain top-level X window on its own connection, for the device tests: something to hold
// the focus, and a place where injected pointer events arrive.

#include <X11/Xlib.h>

#include <stdexcept>
#include <vector>

namespace orv::input::test {

class PlainXWindow {
public:
    PlainXWindow(int x, int y, int width, int height) {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) throw std::runtime_error("no X display");
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;  // no window manager: placed exactly as asked
        attributes.event_mask = StructureNotifyMask | PointerMotionMask | ButtonPressMask | ButtonReleaseMask;
        window_ = XCreateWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                CWOverrideRedirect | CWEventMask, &attributes);
        XMapRaised(display_, window_);
        for (;;) {
            XEvent e;
            XNextEvent(display_, &e);
            if (e.type == MapNotify) break;
        }
    }
    ~PlainXWindow() {
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    PlainXWindow(const PlainXWindow&) = delete;
    PlainXWindow& operator=(const PlainXWindow&) = delete;

    Window id() const { return window_; }
    Display* display() const { return display_; }

    // A child window, to check that focus on a descendant still counts as ours.
    Window AddChild() {
        Window child = XCreateSimpleWindow(display_, window_, 5, 5, 20, 20, 0, 0, 0);
        XMapWindow(display_, child);
        XSync(display_, False);
        return child;
    }

    void Focus(Window w = None) {
        XSetInputFocus(display_, w == None ? window_ : w, RevertToParent, CurrentTime);
        XSync(display_, False);
    }

    // Events of the given type received until the server has nothing more for us.
    std::vector<XEvent> Take(int type) {
        XSync(display_, False);
        std::vector<XEvent> found;
        while (XPending(display_) > 0) {
            XEvent e;
            XNextEvent(display_, &e);
            if (e.type == type) found.push_back(e);
            else kept_.push_back(e);
        }
        std::vector<XEvent> rest;
        for (const XEvent& e : kept_) (e.type == type ? found : rest).push_back(e);
        kept_ = rest;
        return found;
    }

private:
    Display* display_ = nullptr;
    Window window_ = None;
    std::vector<XEvent> kept_;
};

}  // namespace orv::input::test
