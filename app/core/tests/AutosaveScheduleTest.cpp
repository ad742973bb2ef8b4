#include "app/core/AutosaveSchedule.h"

#include <gtest/gtest.h>

namespace orv::app {
namespace {

constexpr std::int64_t kMinute = 60 * 1000;

TEST(AutosaveSchedule, DueAnIntervalAfterTheFirstUnsavedChange) {
    AutosaveSchedule schedule(5);
    schedule.Settled(0);
    EXPECT_FALSE(schedule.Due(0, false, 0));
    EXPECT_FALSE(schedule.Due(10 * kMinute, false, 0)) << "nothing to save";
    // The first edit starts the clock; more edits do not push it back.
    EXPECT_FALSE(schedule.Due(11 * kMinute, true, 1));
    EXPECT_FALSE(schedule.Due(14 * kMinute, true, 2));
    EXPECT_TRUE(schedule.Due(16 * kMinute, true, 2));
    schedule.Taken(2);
    EXPECT_FALSE(schedule.Due(30 * kMinute, true, 2)) << "nothing new since the autosave";
    EXPECT_FALSE(schedule.Due(31 * kMinute, true, 3));
    EXPECT_TRUE(schedule.Due(36 * kMinute, true, 3));
}

TEST(AutosaveSchedule, SavingOrUndoingToTheSavedStateStopsTheClock) {
    AutosaveSchedule schedule(5);
    schedule.Settled(7);
    EXPECT_FALSE(schedule.Due(0, true, 8));
    EXPECT_FALSE(schedule.Due(2 * kMinute, false, 9)) << "undone to the saved state";
    EXPECT_FALSE(schedule.Due(4 * kMinute, true, 10));
    EXPECT_FALSE(schedule.Due(8 * kMinute, true, 10)) << "the clock started again at 4";
    EXPECT_TRUE(schedule.Due(9 * kMinute, true, 10));
    schedule.Settled(10);  // saved
    EXPECT_FALSE(schedule.Due(20 * kMinute, false, 10));
}

TEST(AutosaveSchedule, IntervalZeroOrBelowIsOff) {
    for (std::int64_t minutes : {0, -3}) {
        AutosaveSchedule schedule(minutes);
        schedule.Settled(0);
        EXPECT_FALSE(schedule.Due(0, true, 1));
        EXPECT_FALSE(schedule.Due(1000 * kMinute, true, 1)) << minutes;
    }
    AutosaveSchedule huge(std::int64_t{1} << 62);
    huge.Settled(0);
    EXPECT_FALSE(huge.Due(0, true, 1));
    EXPECT_FALSE(huge.Due(std::int64_t{1} << 40, true, 1));

    AutosaveSchedule quick = AutosaveSchedule::Millis(1500);
    quick.Settled(0);
    EXPECT_FALSE(quick.Due(100, true, 1));
    EXPECT_TRUE(quick.Due(1600, true, 1));
}

}  // namespace
}  // namespace orv::app
