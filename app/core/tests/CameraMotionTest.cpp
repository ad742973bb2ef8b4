/*
 * Checks the camera's movement per frame from speed, frame time and held direction keys, and its
 * look rotation from mouse motion.
 */
#include "app/core/CameraMotion.h"

#include <gtest/gtest.h>

namespace orv::app {
namespace {

TEST(CameraMotion, ForwardAndLeftWinWhenBothDirectionsAreHeld) {
    // 250 units/s for 20 ms: 5 units.
    Translation both = CameraTranslation(250, 20, true, true, true, true);
    EXPECT_FLOAT_EQ(both.z, -5);
    EXPECT_FLOAT_EQ(both.x, -5);
    // 40 units per second for 500 ms is 20. Backward and right held alone give positive z and x.
    Translation back = CameraTranslation(40, 500, false, true, false, true);
    EXPECT_FLOAT_EQ(back.z, 20);
    EXPECT_FLOAT_EQ(back.x, 20);
    Translation rest = CameraTranslation(250, 16, false, false, false, false);
    EXPECT_EQ(rest.x, 0);
    EXPECT_EQ(rest.z, 0);
}

TEST(CameraMotion, LookScalesVerticalByTrackUmXAndHorizontalByTrackUmY) {
    LookTurn t = LookRotation(/*dx*/ 10, /*dy*/ -4, /*TrackUmX*/ 1, /*TrackUmY*/ 4, /*ms*/ 100);
    // The factors 2 and 5 pair with TrackUmX 1 and TrackUmY 4, and 0.1 with the 100 ms. The
    // expected pitch is 0.8 degrees and the yaw -5.
    EXPECT_FLOAT_EQ(t.pitchDegrees, 4 * 2 * 0.1f);
    EXPECT_FLOAT_EQ(t.yawDegrees, -10 * 5 * 0.1f);
}

}  // namespace
}  // namespace orv::app
