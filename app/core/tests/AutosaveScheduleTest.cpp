/*
 * Drives AutosaveSchedule through its calls. Settled records the saved generation. Changed passes
 * the time, whether changes are unsaved and the new generation. Due asks whether the interval has
 * passed since the first unsaved change, and Taken marks an autosave of a generation.
 */
#include "app/core/AutosaveSchedule.h"

#include <gtest/gtest.h>

namespace orv::app {
namespace {

constexpr std::int64_t kMinute = 60 * 1000;

TEST(AutosaveSchedule, DueAnIntervalAfterTheFirstUnsavedChange) {
    // An interval of 5 minutes; times are passed in milliseconds.
    AutosaveSchedule schedule(5);
    schedule.Settled(0);
    EXPECT_FALSE(schedule.Due(10 * kMinute)) << "nothing changed";
    // The first edit starts the clock; more edits do not push it back.
    schedule.Changed(11 * kMinute, true, 1);
    EXPECT_FALSE(schedule.Due(14 * kMinute));
    schedule.Changed(14 * kMinute, true, 2);
    // The first change at 11 plus 5 minutes makes it due at 16, even though the last change was at
    // 14.
    EXPECT_TRUE(schedule.Due(16 * kMinute));
    schedule.Taken(2);
    // Taken with the latest generation, 2, clears the clock until a newer change.
    EXPECT_FALSE(schedule.Due(30 * kMinute)) << "nothing new since the autosave";
    schedule.Changed(31 * kMinute, true, 3);
    EXPECT_FALSE(schedule.Due(35 * kMinute));
    // 31 + 5 = 36: the exact interval counts as due, and a minute before does not.
    EXPECT_TRUE(schedule.Due(36 * kMinute));
}

TEST(AutosaveSchedule, SavingOrUndoingToTheSavedStateStopsTheClock) {
    AutosaveSchedule schedule(5);
    schedule.Settled(7);
    schedule.Changed(0, true, 8);
    // Unsaved false clears the clock.
    schedule.Changed(2 * kMinute, false, 9);  // undone to the saved state
    EXPECT_FALSE(schedule.Due(6 * kMinute));
    schedule.Changed(4 * kMinute, true, 10);
    EXPECT_FALSE(schedule.Due(8 * kMinute)) << "the clock started again at 4";
    EXPECT_TRUE(schedule.Due(9 * kMinute));
    schedule.Settled(10);  // saved
    EXPECT_FALSE(schedule.Due(20 * kMinute));
    // A change that leads back to what was last saved, by its generation, starts nothing.
    schedule.Changed(21 * kMinute, true, 10);
    EXPECT_FALSE(schedule.Due(30 * kMinute));
}

TEST(AutosaveSchedule, IntervalZeroOrBelowIsOff) {
    for (std::int64_t minutes : {0, -3}) {
        AutosaveSchedule schedule(minutes);
        schedule.Settled(0);
        schedule.Changed(0, true, 1);
        EXPECT_FALSE(schedule.Due(0));
        EXPECT_FALSE(schedule.Due(1000 * kMinute)) << minutes;
    }
    // 2^62 minutes lies beyond the int64 range once converted to milliseconds; the test expects it
    // to stay not due rather than wrap around.
    AutosaveSchedule huge(std::int64_t{1} << 62);
    huge.Settled(0);
    huge.Changed(0, true, 1);
    EXPECT_FALSE(huge.Due(std::int64_t{1} << 40));

    AutosaveSchedule quick = AutosaveSchedule::Millis(1500);
    quick.Settled(0);
    quick.Changed(100, true, 1);
    EXPECT_FALSE(quick.Due(1500));
    // Millis takes the interval in milliseconds: the change at 100 becomes due at 1600, not at
    // 1500.
    EXPECT_TRUE(quick.Due(1600));
}

}  // namespace
}  // namespace orv::app
