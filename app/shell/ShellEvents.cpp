/*
 * Queues window events in arrival order so the main loop can take them one at a time, oldest
 * first. The event filter is installed on the application, so it sees events of every object; it
 * turns some of them into queued events for the loop.
 */
#include "app/shell/ShellEvents.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "app/core/Identifiers.h"
#include "app/qt/Gadgets.h"

namespace orv::app {

ShellEvents::ShellEvents() = default;

std::optional<ShellEvent> ShellEvents::Take() {
    // An empty queue gives nullopt, which ends the caller's draining loop.
    if (queue_.empty()) return std::nullopt;
    ShellEvent event = queue_.front();
    queue_.pop_front();
    return event;
}

bool ShellEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Close: {
            auto* widget = qobject_cast<QWidget*>(watched);
            std::optional<int> id = WindowIdOf(watched);
            if (!widget || !widget->isWindow() || !id) break;
            // The close acts on the window it was meant for, never on whichever is in front:
            // the main window's close must not become a dialog's, nor a dialog's a quit.
            Post({ShellEvent::Type::Close, *id, EventKind::Change});
            // Ignoring the event leaves the window open, and returning true keeps Qt from handling
            // the close itself.
            event->ignore();
            return true;
        }
        case QEvent::KeyPress: {
            auto* widget = qobject_cast<QWidget*>(watched);
            // The cast is valid because the event type is KeyPress; any other key passes on
            // unchanged.
            if (!widget || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) break;
            std::optional<int> id = WindowIdOf(widget->window());
            if (!id || !IsSecondaryWindow(*id)) break;
            Post({ShellEvent::Type::Close, *id, EventKind::Change});
            return true;
        }
        case QEvent::Resize:
            // The resize is queued but not consumed, so Qt still lays out the window.
            if (WindowIdOf(watched) == window::kMain) Post({ShellEvent::Type::Size, window::kMain, EventKind::Change});
            break;
        case QEvent::FocusIn:
            if (std::optional<int> id = GadgetIdOf(watched)) PostGadget(*id, EventKind::GetsFocus);
            break;
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orv::app
