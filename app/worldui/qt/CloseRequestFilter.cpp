/*
 * Keeps a window open when the user asks to close it, recording the request instead. WaitForButton
 * then polls: it processes events, lets the caller drop unwanted input, and returns false on a
 * close request or true on a click, sleeping briefly between rounds.
 */
#include "app/worldui/qt/CloseRequestFilter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>

namespace orv::app {

namespace {
constexpr int kIdleMillis = 10;
}

CloseRequestFilter::CloseRequestFilter(QWidget* window) : window_(window) {
    // The filter is installed on the application, so it sees the window's events before the window
    // does.
    QCoreApplication::instance()->installEventFilter(this);
}

CloseRequestFilter::~CloseRequestFilter() { QCoreApplication::instance()->removeEventFilter(this); }

bool CloseRequestFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close) {
        requested_ = true;
        // Ignoring the event and returning true stops the close, so the window stays open while
        // requested_ remembers the request.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool WaitForButton(QWidget& window, const CloseRequestFilter& closeBox, bool& clicked,
                   const std::function<void()>& discardEvents) {
    for (;;) {
        // Back in front whenever another window of ours took the focus (not from other programs).
        QWidget* modal = QApplication::activeModalWidget();
        // The window is raised only when another window of this application is active and no other
        // modal widget holds the focus.
        if (QApplication::activeWindow() && QApplication::activeWindow() != &window && (!modal || modal == &window))
            window.activateWindow();
        QApplication::processEvents(QEventLoop::AllEvents);
        // Runs right after event processing so the caller can throw away input that arrived
        // meanwhile.
        if (discardEvents) discardEvents();
        if (closeBox.requested()) return false;
        if (clicked) {
            // The flag is reset, so the next wait needs a new click.
            clicked = false;
            return true;
        }
        QThread::msleep(kIdleMillis);
    }
}

}  // namespace orv::app
