#include "app/core/ViewFrames.h"

#include <gtest/gtest.h>

namespace orv::app {

namespace {

// Behind a dialog's own loop one redraw is queued however often the view is uncovered; it draws
// only while the dialog is still there and nothing has drawn the view since.
TEST(ViewFrames, AnUncoveredViewIsRedrawnOnceBehindADialog) {
    ViewFrames frames;
    EXPECT_FALSE(frames.Exposed()) << "the main loop draws it";
    EXPECT_TRUE(frames.NeedsFrame());
    frames.Drawn(16);
    EXPECT_FALSE(frames.NeedsFrame());
    EXPECT_EQ(frames.frameMillis(), 16);

    frames.EnterDispatch();
    EXPECT_TRUE(frames.Exposed());
    EXPECT_FALSE(frames.Exposed()) << "one is queued already";
    EXPECT_TRUE(frames.TakeQueued());
    EXPECT_TRUE(frames.Exposed());
    frames.Drawn(20);
    EXPECT_FALSE(frames.TakeQueued()) << "drawn meanwhile";
    EXPECT_TRUE(frames.Exposed());
    frames.LeaveDispatch();
    EXPECT_FALSE(frames.TakeQueued()) << "the dialog is gone";
}

TEST(ViewFrames, TheTracedEditingFrameCountsFromEachOpening) {
    ViewFrames frames;
    for (int round = 0; round < 2; ++round) {
        frames.WorldOpened();
        for (int i = 1; i < ViewFrames::kTracedEditingFrames; ++i) EXPECT_FALSE(frames.EditingFrameDrawn());
        EXPECT_TRUE(frames.EditingFrameDrawn());
        EXPECT_FALSE(frames.EditingFrameDrawn());
    }
}

}  // namespace
}  // namespace orv::app
