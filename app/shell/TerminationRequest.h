#pragma once

// SIGTERM or SIGHUP (the desktop session ends, the machine shuts down) asks the editor to
// end. The handler only notes the request; the main loop then autosaves unsaved work and ends
// the program as the answered quit question does. A dialog that runs its own loop meanwhile
// (a question, the size window, the folder requester, the progress of a new world) is ended
// as its cancel, so the main loop gets its turn.

namespace orv::app {

// Installs the handlers, and a timer on the application that ends the dialog in front once a
// request came.
void WatchForTermination();
bool TerminationRequested();

}  // namespace orv::app
