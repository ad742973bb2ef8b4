#include "app/shell/ViewMouse.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <optional>

#include "input/core/InputSystem.h"

namespace orv::app {
namespace {

std::optional<orv::input::MouseButton> ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return orv::input::kButtonLeft;
        case Qt::MiddleButton: return orv::input::kButtonMiddle;
        case Qt::RightButton: return orv::input::kButtonRight;
        default: return std::nullopt;
    }
}

}  // namespace

ViewMouse::ViewMouse(QWidget& mainWindow, QWidget& view, orv::input::InputSystem& input)
    : main_(mainWindow), view_(view), input_(input) {
    QCoreApplication::instance()->installEventFilter(this);
}

ViewMouse::~ViewMouse() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool ViewMouse::PointerReachesView() const {
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return false;
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && grabber != &view_) return false;
    return QApplication::topLevelAt(QCursor::pos()) == &main_;
}

bool ViewMouse::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a double click comes as a double click of its own.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!press && event->type() != QEvent::MouseButtonRelease) return false;
    // Widgets only: the same click also passes the window that carries them.
    if (!watched->isWidgetType()) return false;
    const std::optional<orv::input::MouseButton> button = ButtonOf(static_cast<QMouseEvent*>(event)->button());
    if (!button) return false;
    // A press the view ignored travels on to its parents; only the view's own counts.
    input_.NoteButtonEvent(*button, press, watched == &view_);
    return false;
}

}  // namespace orv::app
