#include "input/x11/X11Connection.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orv::input::x11 {
namespace {

thread_local ThreadConnection* tConnection = nullptr;
XErrorHandler gPreviousHandler = nullptr;

// A window that vanished under a query must not end the program; errors on other
// connections go to whoever handled them before.
int IgnoreOurErrors(Display* display, XErrorEvent* error) {
    if (tConnection != nullptr && tConnection->display == display) return 0;
    return gPreviousHandler != nullptr ? gPreviousHandler(display, error) : 0;
}

void Open(ThreadConnection& c) {
    c.display = XOpenDisplay(nullptr);
    if (c.display == nullptr) return;
    static const bool handlerInstalled = [] {
        gPreviousHandler = XSetErrorHandler(IgnoreOurErrors);
        return true;
    }();
    (void)handlerInstalled;

    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (XkbQueryExtension(c.display, &opcode, &event, &error, &major, &minor)) {
        c.xkbEventType = event;
        // A new layout or group changes which key types each letter.
        XkbSelectEvents(c.display, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                        XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
        XkbSelectEventDetails(c.display, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
    }
    int xtestEvent = 0, xtestError = 0, xtestMajor = 0, xtestMinor = 0;
    c.xtest = XTestQueryExtension(c.display, &xtestEvent, &xtestError, &xtestMajor, &xtestMinor);
}

struct Holder {
    ThreadConnection connection;
    Holder() {
        tConnection = &connection;
        Open(connection);
    }
    ~Holder() {
        if (connection.display != nullptr) {
            // At process exit the server may already be gone; closing through Xlib would then
            // end the process from its I/O error handler.
            if (ServerHungUp(ConnectionNumber(connection.display))) ::close(ConnectionNumber(connection.display));
            else XCloseDisplay(connection.display);
        }
        tConnection = nullptr;
    }
    static bool ServerHungUp(int fd) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return false;
        if (p.revents & (POLLHUP | POLLERR)) return true;
        char byte = 0;
        return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }
};

}  // namespace

ThreadConnection& ThisThreadConnection() {
    thread_local Holder holder;
    return holder.connection;
}

}  // namespace orv::input::x11
