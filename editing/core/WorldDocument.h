#pragma once

// The open world as one document: the model and its history, the folder it belongs to, and
// whether it differs from that folder. What shows that state (the title, the edit menu, the
// autosave) listens to one signal instead of asking around.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "editing/core/UndoStack.h"
#include "world/core/World.h"

namespace orv::editing {

class WorldDocument {
public:
    explicit WorldDocument(std::size_t undoBound = UndoStack::kDefaultMemoryBound);
    WorldDocument(const WorldDocument&) = delete;
    WorldDocument& operator=(const WorldDocument&) = delete;

    world::World& world() { return world_; }
    const world::World& world() const { return world_; }
    UndoStack& undo() { return undo_; }
    const UndoStack& undo() const { return undo_; }
    const std::string& folder() const { return world_.worldFolder; }

    bool IsOpen() const { return open_; }
    // The world differs from its folder: edits since it was opened or saved, or recovered work.
    bool Modified() const { return open_ && !undo_.IsClean(); }
    // Opened from an autosave, and not saved since.
    bool Recovered() const { return recovered_; }

    // A world was opened (or made) in its folder. Recovered work counts as modified until it
    // is saved, though no step of the history leads to it.
    void Opened(bool recovered);
    // The world was written to its folder.
    void Saved();
    // The world is let go of: its history goes with it.
    void Closed();

    // Called after every change of the document: an edit, an undo or redo, a save, an open or
    // a close. Listeners read what they show (Modified, the history) from the document.
    void OnModified(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

private:
    void Notify();

    world::World world_;
    UndoStack undo_;
    bool open_ = false;
    bool recovered_ = false;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace orv::editing
