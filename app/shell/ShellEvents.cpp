#include "app/shell/ShellEvents.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "app/core/Identifiers.h"
#include "app/qt/Gadgets.h"

namespace orv::app {

ShellEvents::ShellEvents() = default;

std::optional<ShellEvent> ShellEvents::Take() {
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
            // The close acts on the program's foreground window, or on this one when no
            // window of ours is in front.
            std::optional<int> active = WindowIdOf(QApplication::activeWindow());
            Post({ShellEvent::Type::Close, active ? *active : *id, EventKind::Change});
            event->ignore();
            return true;
        }
        case QEvent::Resize:
            if (WindowIdOf(watched) == window::kMain) Post({ShellEvent::Type::Size, window::kMain, EventKind::Change});
            break;
        case QEvent::Hide:
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow() && onWindowHidden) {
                onWindowHidden();
            }
            break;
        case QEvent::FocusIn:
            if (std::optional<int> id = GadgetIdOf(watched)) PostGadget(*id, EventKind::GetsFocus);
            break;
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orv::app
