#pragma once

#include <cstddef>
#include <string>

namespace orv::editing {

// One finished edit: a held stroke from press to release, a point edit, a paint stroke, a
// placement or a drop. A command keeps only what it touched and can put the world back
// either way, exactly. Apply is called for redo only: the edit itself happened live.
class Command {
public:
    virtual ~Command() = default;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Whether all it would change is at hand now. A step that is not ready waits: applied in
    // part, it would leave the world half undone while the history says it is undone.
    virtual bool Ready() const { return true; }
    // What the command holds in memory, for the history bound.
    virtual std::size_t MemoryBytes() const = 0;
    // What it holds is being made smaller in the background (MemoryBytes will drop): until
    // that ends, its size is no reason to drop older steps.
    virtual bool Shrinking() const { return false; }
    // Language-independent label, for traces and tests.
    virtual std::string Label() const = 0;
};

}  // namespace orv::editing
