/*
 * Checks the pure functions over the editor mode number: adding or removing a secondary window,
 * opening or dropping a world, and what each mode does per frame. It also checks two derived
 * settings, the camera speed cycle and the view distance.
 */
#include "app/core/Mode.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/core/StartupFacts.h"

namespace orv::app {
namespace {

TEST(Mode, DialogStateAndWhatEachModeDoes) {
    struct Case {
        std::int64_t mode, withWindow, withoutWindow;
        bool sleeps;
        FrameWork work;
    };
    // Modes 0 and 1 have no world and do no frame work. Mode 2 is editing, with full work, tile
    // streaming and no sleeping. Mode 3 is a world behind a window that only renders.
    for (const Case& c : {Case{0, 1, 0, true, FrameWork::None}, Case{1, 1, 0, true, FrameWork::None},
                          Case{2, 3, 2, false, FrameWork::Full}, Case{3, 3, 2, true, FrameWork::RenderOnly}}) {
        std::int64_t m = c.mode;
        EXPECT_TRUE(SetDialogState(m, true));
        EXPECT_EQ(m, c.withWindow) << c.mode;
        m = c.mode;
        EXPECT_TRUE(SetDialogState(m, false));
        EXPECT_EQ(m, c.withoutWindow) << c.mode;
        EXPECT_EQ(WorldIsOpen(c.mode), c.mode >= 2);
        EXPECT_EQ(SleepsWhenIdle(c.mode), c.sleeps) << c.mode;
        EXPECT_EQ(FrameWorkFor(c.mode), c.work) << c.mode;
        EXPECT_EQ(StreamsTiles(c.mode), c.mode == 2);
    }
}

TEST(Mode, ImpossibleModeIsReportedAndKept) {
    // Values outside 0 to 3 are refused, and the mode is left as it was.
    for (std::int64_t bad : {std::int64_t{-1}, std::int64_t{4}, INT64_MIN}) {
        std::int64_t m = bad;
        EXPECT_FALSE(SetDialogState(m, true));
        EXPECT_EQ(m, bad);
    }
}

TEST(Mode, ASecondaryWindowStaysCountedThroughWorldChanges) {
    struct Case {
        std::int64_t before, withWorld, withoutWorld;
        bool open;
    } cases[] = {
        {mode::kNoWorld, mode::kEditing, mode::kNoWorld, false},
        {mode::kNoWorldDialog, mode::kWorldDialog, mode::kNoWorldDialog, false},
        {mode::kEditing, mode::kEditing, mode::kNoWorld, true},
        {mode::kWorldDialog, mode::kWorldDialog, mode::kNoWorldDialog, true},
    };
    for (const Case& c : cases) {
        // Opening or closing a world keeps the window count: 1 becomes 3 and 3 becomes 1, while 2
        // stays 2 on a second opening.
        EXPECT_EQ(ModeWithWorld(c.before), c.withWorld) << c.before;
        EXPECT_EQ(ModeWithoutWorld(c.before), c.withoutWorld) << c.before;
        EXPECT_EQ(WorldIsOpen(c.before), c.open) << c.before;
    }
}

TEST(Mode, SpeedStepsThroughItsCycleAndKeepsStrangers) {
    float speed = 250;
    speed = NextCameraSpeed(speed);
    EXPECT_EQ(speed, 40);
    speed = NextCameraSpeed(speed);
    EXPECT_EQ(speed, 2);
    speed = NextCameraSpeed(speed);
    EXPECT_EQ(speed, 250);
    EXPECT_EQ(NextCameraSpeed(249.6f), 40);  // compared rounded
    // A speed outside the cycle is returned unchanged.
    EXPECT_EQ(NextCameraSpeed(100), 100);
}

}  // namespace
}  // namespace orv::app

namespace orv::app {
namespace {

TEST(ViewDistance, FollowsTheStoredIndexAndHoldsAtTheEndsOfTheRange) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        std::int64_t sichtdistanz;
        std::int64_t expected;
    } cases[] = {{0, 256}, {9, 2560}, {-1, 0}, {-3, -512}, {kMax, kMax}, {kMax / 256, kMax}, {kMin, kMin}};
    for (const auto& c : cases) EXPECT_EQ(ViewDistanceOf(c.sichtdistanz), c.expected) << c.sichtdistanz;
}

}  // namespace
}  // namespace orv::app
