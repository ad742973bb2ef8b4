/*
 * Tracks whether the view still needs a frame and queues at most one redraw while a window event
 * is being dispatched.
 */
#include "app/core/ViewFrames.h"

namespace orv::app {

void ViewFrames::Drawn(std::int64_t frameMillis) {
    needsFrame_ = false;
    frameMillis_ = frameMillis;
}

bool ViewFrames::Exposed() {
    needsFrame_ = true;
    // Outside a dispatch the main loop draws by itself. Inside one, only the first uncovering
    // queues a redraw, until TakeQueued clears the flag.
    if (dispatchDepth_ == 0 || redrawQueued_) return false;
    redrawQueued_ = true;
    return true;
}

bool ViewFrames::TakeQueued() {
    redrawQueued_ = false;
    return dispatchDepth_ != 0 && needsFrame_;
}

}  // namespace orv::app
