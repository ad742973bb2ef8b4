#pragma once

// Numbered Qt objects: windows, controls and menu actions carry their number in objectName,
// so the dispatcher, tests and other engineers' panels all find them the same way.

#include <QAction>
#include <QObject>
#include <QWidget>
#include <optional>

#include "app/core/ObjectNames.h"

namespace orv::app {

inline void SetWindowId(QWidget* window, int id) {
    window->setObjectName(QString::fromStdString(WindowObjectName(id)));
}
inline void SetGadgetId(QObject* control, int id) {
    control->setObjectName(QString::fromStdString(GadgetObjectName(id)));
}
inline void SetMenuId(QAction* item, int id) {
    item->setObjectName(QString::fromStdString(MenuObjectName(id)));
}

inline std::optional<int> GadgetIdOf(const QObject* object) {
    return object ? IdFromObjectName("gadget", object->objectName().toStdString()) : std::nullopt;
}
inline std::optional<int> WindowIdOf(const QObject* object) {
    return object ? IdFromObjectName("window", object->objectName().toStdString()) : std::nullopt;
}
inline std::optional<int> MenuIdOf(const QObject* object) {
    return object ? IdFromObjectName("menu", object->objectName().toStdString()) : std::nullopt;
}

// The control with that number below root (root included), or null.
template <typename T = QWidget>
T* FindGadget(QObject* root, int id) {
    const QString name = QString::fromStdString(GadgetObjectName(id));
    if (root->objectName() == name) return qobject_cast<T*>(root);
    return root->findChild<T*>(name);
}

}  // namespace orv::app
