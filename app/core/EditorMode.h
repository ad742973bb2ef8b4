#pragma once

// The editor's mode `spielZustand`, the one place it changes. Whoever shows something that
// depends on it listens; the mode line of the milestones is told where the main loop settles the
// mode after windows came or went, or a world opened.

#include <cstdint>
#include <functional>
#include <vector>

#include "app/core/Milestones.h"
#include "app/core/Mode.h"

namespace orv::app {

class EditorMode {
public:
    explicit EditorMode(const Milestones& milestones) : milestones_(milestones) {}
    EditorMode(const EditorMode&) = delete;
    EditorMode& operator=(const EditorMode&) = delete;

    std::int64_t spielZustand() const { return spielZustand_; }
    bool WorldOpen() const { return WorldIsOpen(spielZustand_); }
    bool Editing() const { return spielZustand_ == mode::kEditing; }

    // A world was opened or made, or released with none in its place; an open secondary
    // window stays counted. Not told as a milestone: the opening ends with FollowWindows.
    void WorldOpened() { Set(ModeWithWorld(spielZustand_)); }
    void WorldReleased() { Set(ModeWithoutWorld(spielZustand_)); }
    // After a secondary window opened or closed, or a world opened; told as a milestone. A mode
    // outside 0 ... 3 is an internal fault: it is kept, and false comes back.
    bool FollowWindows(bool secondaryOpen);

    // Called after every change of the mode.
    void OnChanged(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

private:
    void Set(std::int64_t spielZustand);

    const Milestones& milestones_;
    std::int64_t spielZustand_ = mode::kNoWorld;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace orv::app
