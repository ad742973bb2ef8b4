#include "app/shell/TerminationRequest.h"

#include <csignal>

namespace orv::app {
namespace {

volatile std::sig_atomic_t gRequested = 0;

extern "C" void NoteTermination(int) { gRequested = 1; }

}  // namespace

void WatchForTermination() {
    struct sigaction action {};
    action.sa_handler = NoteTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

bool TerminationRequested() { return gRequested != 0; }

}  // namespace orv::app
