/*
 * An application-modal progress window with a centred line of text and a bar. It shows itself as
 * soon as it is built. Its owner sets range, value and text, and calls ActivateAndDrain between
 * steps so that it repaints and close clicks get through. CloseRequested reports the close box
 * while the window itself stays open.
 */
#include "app/worldui/qt/ProgressWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QWindow>

#include "app/core/Identifiers.h"
#include "app/qt/Gadgets.h"
#include "app/qt/OwnedWindow.h"
#include "app/qt/Text.h"
#include "app/worldui/qt/CloseRequestFilter.h"
#include "app/worldui/qt/WorldWindowPlacement.h"

namespace orv::app {

ProgressWindow::ProgressWindow(QWidget* mainWindow)
    : QWidget(mainWindow, kOwnedWindowFlags) {
    SetWindowId(this, window::kProgress);
    setWindowTitle(QString());
    setFixedSize(400, 90);
    setWindowModality(Qt::ApplicationModal);

    text_ = new QLabel(this);
    SetGadgetId(text_, gadget::kProgressText);
    text_->setGeometry(20, 20, 360, 20);
    text_->setAlignment(Qt::AlignCenter);

    bar_ = new QProgressBar(this);
    SetGadgetId(bar_, gadget::kProgressBar);
    bar_->setGeometry(20, 50, 360, 20);
    bar_->setTextVisible(false);
    // A range of 0 to 0 shows a busy bar until SetRange is called.
    bar_->setRange(0, 0);

    closeBox_ = std::make_unique<CloseRequestFilter>(this);
    CentreOnMainWindow(this, mainWindow);
    show();
    raise();
    activateWindow();
}

ProgressWindow::~ProgressWindow() = default;

// The bar runs from 0 to maximum; values are passed on as int.
void ProgressWindow::SetRange(std::int64_t maximum) { bar_->setRange(0, static_cast<int>(maximum)); }

void ProgressWindow::SetValue(std::int64_t value) { bar_->setValue(static_cast<int>(value)); }

void ProgressWindow::SetText(std::string_view text) { text_->setText(ToQString(text)); }

void ProgressWindow::ActivateAndDrain(const std::function<void()>& discardEvents) {
    // Takes focus back only from another window of the application. When the application has no
    // active window it is left in the background.
    if (QApplication::activeWindow() && QApplication::activeWindow() != this) activateWindow();
    // Handles pending events, including clicks on the close box, which the filter records.
    QApplication::processEvents(QEventLoop::AllEvents);
    if (discardEvents) discardEvents();
}

void ProgressWindow::ShowNow(const std::function<void()>& discardEvents) {
    // The window system maps a new window in its own time; a bounded wait keeps a window that
    // is never exposed (minimised desktop) from holding up the work.
    constexpr int kLongestWaitMs = 2000;
    QElapsedTimer waited;
    waited.start();
    // Each pass handles events for up to 10 ms and then sleeps 1 ms. It stops once the window is
    // exposed or after 2000 ms.
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kLongestWaitMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    // Paints at once instead of waiting for the event loop.
    repaint();
    ActivateAndDrain(discardEvents);
}

bool ProgressWindow::CloseRequested() const { return closeBox_->requested(); }

}  // namespace orv::app
