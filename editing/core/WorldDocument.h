#pragma once

// The open world as one document: the model and its history, the folder it belongs to, and
// whether it differs from that folder. What shows that state (the title, the edit menu, the
// autosave) listens to one signal instead of asking around. The history's commands find here
// what they change: the records, the loaded tiles' terrain, the session's tile files, and the
// engine side that makes entities follow the records while one is attached.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "editing/core/EditingEngine.h"
#include "editing/core/TerrainTarget.h"
#include "editing/core/UndoStack.h"
#include "world/core/World.h"
#include "world/core/WorldSession.h"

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

    // The loaded tiles' heights and blend values as the brushes see them. The engine side keeps
    // it in step with the tiles while it exists; without one it holds no tile.
    TerrainTarget& terrain() { return terrain_; }
    const TerrainTarget& terrain() const { return terrain_; }
    // The engine side of object editing: attached by its owner while it exists. Null when none
    // is; record steps then change only tiles out of view, and the others wait.
    EditingEngine* engine() const { return engine_; }
    void AttachEngine(EditingEngine& engine) { engine_ = &engine; }
    // Only the engine attached now is detached.
    void DetachEngine(const EditingEngine& engine) {
        if (engine_ == &engine) engine_ = nullptr;
    }
    // The open world folder's session (its tile files waiting for a save), from the opening of
    // the folder to its close; null while none is open. The streamer opens and closes it there.
    world::SessionSlot& sessions() { return sessions_; }
    world::WorldSession* session() { return sessions_.get(); }
    const world::WorldSession* session() const { return sessions_.get(); }

    // The history on this document.
    bool CanUndo() const { return undo_.CanUndo(*this); }
    bool CanRedo() const { return undo_.CanRedo(*this); }
    bool Undo() { return undo_.Undo(*this); }
    bool Redo() { return undo_.Redo(*this); }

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
    TerrainTarget terrain_;
    EditingEngine* engine_ = nullptr;
    world::SessionSlot sessions_;
    UndoStack undo_;
    bool open_ = false;
    bool recovered_ = false;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace orv::editing
