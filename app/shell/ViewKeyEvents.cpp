#include "app/shell/ViewKeyEvents.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "input/core/InputSystem.h"
#include "input/x11/X11Devices.h"

namespace orv::app {
namespace {

// Letters by the active layout, as the polling thread reads them; other keys by position.
orv::input::InputCode KeyOf(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return orv::input::code::kLetterA + (key - Qt::Key_A);
    return orv::input::x11::PositionalKeyOfKeycode(event.nativeScanCode());
}

}  // namespace

ViewKeyEvents::ViewKeyEvents(QWidget& mainWindow, orv::input::InputSystem& input) : main_(mainWindow), input_(input) {
    QCoreApplication::instance()->installEventFilter(this);
}

ViewKeyEvents::~ViewKeyEvents() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool ViewKeyEvents::eventFilter(QObject* watched, QEvent* event) {
    // A key that works a shortcut comes only as the override; its press is a press all the same.
    const bool press = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!press && event->type() != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &main_) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (key.isAutoRepeat()) return false;
    // The same event passes each parent that the one before ignored it to; the input layer
    // counts a press until its release once.
    if (const orv::input::InputCode code = KeyOf(key)) input_.NoteKeyEvent(code, press);
    return false;
}

}  // namespace orv::app
