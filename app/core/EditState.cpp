/*
 * Derives the menu and title state from the editing facts; the presenter shows it only when it
 * differs from the last one shown, and tells the milestones which parts changed.
 */
#include "app/core/EditState.h"

#include "app/core/WindowTitle.h"

namespace orv::app {

EditState EditStateOf(const EditFacts& facts, const std::string& programTitle) {
    const bool editing = facts.spielZustand == mode::kEditing;
    const bool world = WorldIsOpen(facts.spielZustand);
    EditState state;
    // Undo and redo need the editing mode, nothing carried, and history in that direction.
    state.canUndo = editing && !facts.carrying && facts.canUndo;
    state.canRedo = editing && !facts.carrying && facts.canRedo;
    state.canDelete = editing && facts.selectionTool;
    state.worldOpen = world;
    state.title = MainWindowTitle(programTitle, world ? facts.folder : std::string(), world && facts.modified);
    return state;
}

void EditStatePresenter::Changed(const EditFacts& facts) {
    const EditState now = EditStateOf(facts, programTitle_);
    // An unchanged state is neither shown nor told; shown_ starts as the default, so a first call
    // giving that state does nothing.
    if (now == shown_) return;
    if (now.title != shown_.title) milestones_.TitleShows(WorldIsOpen(facts.spielZustand) && facts.modified);
    if (now.canUndo != shown_.canUndo || now.canRedo != shown_.canRedo) milestones_.EditItems(now.canUndo, now.canRedo);
    if (now.worldOpen != shown_.worldOpen) milestones_.WorldControls(now.worldOpen);
    shown_ = now;
    show_(now);
}

}  // namespace orv::app
