#include "app/shell/ViewKeyboard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace orv::app {
namespace {

// A field that takes typed text: a line edit, or a spin box and the line edit inside it.
bool TakesTyping(const QWidget* widget) {
    const auto typing = [](const QWidget* w) {
        return qobject_cast<const QAbstractSpinBox*>(w) ||
               (qobject_cast<const QLineEdit*>(w) && !static_cast<const QLineEdit*>(w)->isReadOnly());
    };
    return typing(widget) || (widget->parentWidget() && qobject_cast<const QAbstractSpinBox*>(widget->parentWidget()));
}

}  // namespace

ViewKeyboard::ViewKeyboard(QWidget& mainWindow, QWidget& view) : main_(mainWindow), view_(view) {
    view_.setFocusPolicy(Qt::ClickFocus);  // a click into the view takes the keyboard back
    QCoreApplication::instance()->installEventFilter(this);
}

ViewKeyboard::~ViewKeyboard() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool ViewKeyboard::FieldHasKeyboard() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == &main_ && TakesTyping(focus);
}

bool ViewKeyboard::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    const bool shortcut = event->type() == QEvent::ShortcutOverride;
    if (!key && !shortcut && event->type() != QEvent::FocusIn) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &main_) return false;
    if (shortcut) {
        // While the user types in a field, the menu's shortcuts (save, new, open, quit, undo)
        // stay quiet: the keys belong to the field.
        if (!TakesTyping(widget)) return false;
        event->accept();
        return true;
    }
    if (key) {
        const int code = static_cast<QKeyEvent*>(event)->key();
        return code == Qt::Key_Tab || code == Qt::Key_Backtab || !TakesTyping(widget);
    }
    // A field the user clicked into keeps the keyboard; every other focus goes back to the view,
    // once the focus change under way has ended.
    if (widget == &view_ || widget->isWindow()) return false;
    if (TakesTyping(widget) && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) return false;
    QMetaObject::invokeMethod(
        this, [view = QPointer<QWidget>(&view_)] { if (view) view->setFocus(Qt::OtherFocusReason); },
        Qt::QueuedConnection);
    return false;
}

}  // namespace orv::app
