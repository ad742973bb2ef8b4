#pragma once

// The window events the main loop dispatches, collected from Qt while it pumps events:
// control events by identifier, menu items, close requests and size changes.

#include <QObject>
#include <deque>
#include <optional>

#include "app/core/Dispatch.h"

class QWidget;

namespace orv::app {

struct ShellEvent {
    enum class Type { Gadget, Menu, Close, Size } type = Type::Gadget;
    int id = 0;                          // gadget, menu item or closed window
    EventKind kind = EventKind::Change;  // gadget events only
    bool byKey = false;                  // menu items: chosen by their shortcut key
};

class ShellEvents : public QObject {
public:
    ShellEvents();

    void Post(const ShellEvent& event) { queue_.push_back(event); }
    void PostGadget(int id, EventKind kind) { Post({ShellEvent::Type::Gadget, id, kind}); }
    void PostMenu(int item, bool byKey = false) { Post({ShellEvent::Type::Menu, item, EventKind::Change, byKey}); }

    std::optional<ShellEvent> Take();
    bool empty() const { return queue_.empty(); }
    void Clear() { queue_.clear(); }

protected:
    // Close requests of our windows, and Escape in a secondary window, become Close events (the
    // window stays until the loop decides); the main window's resizes become Size events; a
    // numbered control getting the focus becomes a GetsFocus event.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::deque<ShellEvent> queue_;
};

}  // namespace orv::app
