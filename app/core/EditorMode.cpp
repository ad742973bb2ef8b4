/*
 * Holds the mode, notifying the listeners on each real change and the milestones after the windows
 * are followed.
 */
#include "app/core/EditorMode.h"

namespace orv::app {

bool EditorMode::FollowWindows(bool secondaryOpen) {
    std::int64_t next = spielZustand_;
    // A refused mode leaves the mode unchanged and tells no milestone.
    if (!SetDialogState(next, secondaryOpen)) return false;
    Set(next);
    milestones_.ModeChanged(spielZustand_);
    return true;
}

void EditorMode::Set(std::int64_t spielZustand) {
    if (spielZustand == spielZustand_) return;
    spielZustand_ = spielZustand;
    for (const auto& listener : listeners_) listener();
}

}  // namespace orv::app
