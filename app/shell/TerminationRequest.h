#pragma once

// SIGTERM asks the editor to end. The handler only notes the request; the main loop then ends
// the program as the answered quit question does.

namespace orv::app {

void WatchForTermination();
bool TerminationRequested();

}  // namespace orv::app
