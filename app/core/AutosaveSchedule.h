#pragma once

#include <cstdint>

namespace orv::app {

// When the next autosave is due: once the interval has passed since the world first differed
// from what was last saved or autosaved. Nothing is due without unsaved changes, with nothing
// new since the last autosave, or with an interval of 0 (autosave off).
class AutosaveSchedule {
public:
    explicit AutosaveSchedule(std::int64_t intervalMinutes);
    // The interval in milliseconds (the tests' seam; 0 = off).
    static AutosaveSchedule Millis(std::int64_t intervalMillis);

    // generation changes with every edit, undo and redo. A new world, an opened one, or a
    // save: what is there now needs no autosave.
    void Settled(std::uint64_t generation);
    // The world changed (an edit, an undo, a redo): the clock starts at the first change that
    // differs from what was last saved or autosaved, and stops at a change back to it.
    void Changed(std::int64_t nowMillis, bool unsaved, std::uint64_t generation);
    bool Due(std::int64_t nowMillis) const;
    // An autosave of this generation has been taken.
    void Taken(std::uint64_t generation) { Settled(generation); }

private:
    std::int64_t intervalMillis_;
    std::uint64_t settled_ = 0;
    bool changed_ = false;
    std::int64_t changedAt_ = 0;
};

}  // namespace orv::app
