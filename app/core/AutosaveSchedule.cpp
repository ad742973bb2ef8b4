/*
 * Decides when an autosave is due: Settled and Taken record the generation that needs none,
 * Changed starts the clock at the first change away from it, and Due compares the elapsed time
 * with the interval.
 */
#include "app/core/AutosaveSchedule.h"

#include <algorithm>
#include <limits>

namespace orv::app {

namespace {

constexpr std::int64_t kMinuteMillis = 60 * 1000;

}  // namespace

// Minutes are clamped to 0 … max/60000 so that the product cannot overflow: -5 gives 0 (off), and
// 10 gives 600000 ms.
AutosaveSchedule::AutosaveSchedule(std::int64_t intervalMinutes)
    : intervalMillis_(std::clamp<std::int64_t>(intervalMinutes, 0, std::numeric_limits<std::int64_t>::max() / kMinuteMillis) *
                      kMinuteMillis) {}

AutosaveSchedule AutosaveSchedule::Millis(std::int64_t intervalMillis) {
    AutosaveSchedule schedule(0);
    schedule.intervalMillis_ = std::max<std::int64_t>(intervalMillis, 0);
    return schedule;
}

void AutosaveSchedule::Settled(std::uint64_t generation) {
    settled_ = generation;
    changed_ = false;
}

void AutosaveSchedule::Changed(std::int64_t nowMillis, bool unsaved, std::uint64_t generation) {
    if (!unsaved || generation == settled_) {
        // An undo back to the saved state, for instance: the clock starts again at the next change.
        changed_ = false;
        return;
    }
    // Only the first differing change sets the start, so steady editing still becomes due.
    if (!changed_) {
        changed_ = true;
        changedAt_ = nowMillis;
    }
}

bool AutosaveSchedule::Due(std::int64_t nowMillis) const {
    return intervalMillis_ > 0 && changed_ && nowMillis - changedAt_ >= intervalMillis_;
}

}  // namespace orv::app
