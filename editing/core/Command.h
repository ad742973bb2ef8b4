#pragma once

#include <cstddef>
#include <string>

namespace orv::editing {

class WorldDocument;

// One finished edit: a held stroke from press to release, a point edit, a paint stroke, a
// placement or a drop. A command keeps only what it touched and can put the world back
// either way, exactly. Redo is called only after an undo: the edit itself happened live.
// A command holds no reference into the world or the editing objects: it is given the
// document it belongs to when it runs, and finds what it touches there, so it outlives the
// editors that made it.
class Command {
public:
    virtual ~Command() = default;
    virtual void Undo(WorldDocument& document) = 0;
    virtual void Redo(WorldDocument& document) = 0;
    // Whether all it would change is at hand now. A step that is not ready waits: applied in
    // part, it would leave the world half undone while the history says it is undone.
    virtual bool Ready(const WorldDocument&) const { return true; }
    // What the command holds in memory, for the history bound.
    virtual std::size_t MemoryBytes() const = 0;
    // What it holds is being made smaller in the background (MemoryBytes will drop): until
    // that ends, its size is no reason to drop older steps.
    virtual bool Shrinking() const { return false; }
    // Language-independent label, for traces and tests.
    virtual std::string Label() const = 0;
};

}  // namespace orv::editing
