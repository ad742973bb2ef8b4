#include "app/worldui/qt/CloseRequestFilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace orv::app {

CloseRequestFilter::CloseRequestFilter(QWidget* window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

CloseRequestFilter::~CloseRequestFilter() { QCoreApplication::instance()->removeEventFilter(this); }

bool CloseRequestFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close) {
        requested_ = true;
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orv::app
