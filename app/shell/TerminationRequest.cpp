#include "app/shell/TerminationRequest.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <csignal>

namespace orv::app {
namespace {

volatile std::sig_atomic_t gRequested = 0;

extern "C" void NoteTermination(int) { gRequested = 1; }

constexpr int kDialogCheckMillis = 50;

}  // namespace

void WatchForTermination() {
    struct sigaction action {};
    action.sa_handler = NoteTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    // The close box of each of our dialogs is its cancel: a question goes back, the size
    // window and the folder requester change nothing, a new world's progress undoes it.
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        if (!TerminationRequested()) return;
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    timer->start(kDialogCheckMillis);
}

bool TerminationRequested() { return gRequested != 0; }

}  // namespace orv::app
