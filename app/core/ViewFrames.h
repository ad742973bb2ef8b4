#pragma once

// The view's frames outside the editing loop's own: a view uncovered while no world is edited
// is drawn once, and behind a dialog that runs its own event loop (a question, the folder
// requester) the main loop waits, so a redraw is queued on that loop. Also the length of the
// last frame, and the frames drawn since a world opened (the tests wait for a few).

#include <cstdint>

namespace orv::app {

class ViewFrames {
public:
    static constexpr int kTracedEditingFrames = 10;

    std::int64_t frameMillis() const { return frameMillis_; }
    bool NeedsFrame() const { return needsFrame_; }
    // A frame was drawn; it took this long.
    void Drawn(std::int64_t frameMillis);

    // Around the dispatch of one window event.
    void EnterDispatch() { ++dispatchDepth_; }
    void LeaveDispatch() { --dispatchDepth_; }

    // Part of the view was uncovered. True when a redraw is to be queued on the dialog's loop:
    // inside a dispatch, with none queued yet.
    bool Exposed();
    // The queued redraw runs: whether the view is still behind a dialog and still needs it.
    bool TakeQueued();

    void WorldOpened() { editingFrames_ = 0; }
    // One frame of editing drawn: true at the one the tests wait for.
    bool EditingFrameDrawn() { return ++editingFrames_ == kTracedEditingFrames; }

private:
    std::int64_t frameMillis_ = 0;
    bool needsFrame_ = false;
    int dispatchDepth_ = 0;
    bool redrawQueued_ = false;
    int editingFrames_ = 0;
};

}  // namespace orv::app
