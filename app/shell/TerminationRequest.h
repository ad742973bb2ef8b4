#pragma once

// SIGTERM or SIGHUP (the desktop session ends, the machine shuts down) asks the editor to
// end. The handler only notes the request; the main loop then autosaves unsaved work and ends
// the program as the answered quit question does.

namespace orv::app {

void WatchForTermination();
bool TerminationRequested();

}  // namespace orv::app
