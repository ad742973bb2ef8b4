#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "editing/core/Command.h"

namespace orv::editing {

// The one history of edits, bounded in memory: when the commands together hold more than the
// bound, the oldest go first (the newest is always kept, however large). What a command holds
// may shrink after its push (a stroke packs its copy on a worker thread), so the sizes are
// asked afresh, and a command still shrinking counts only once it is done, at a later trim:
// at its raw size it would push out older steps that fit beside its packed one. The clean
// mark tells whether the world differs from what was last saved or opened.
class UndoStack {
public:
    explicit UndoStack(std::size_t memoryBound = kDefaultMemoryBound) : bound_(memoryBound) {}

    static constexpr std::size_t kDefaultMemoryBound = std::size_t{256} * 1024 * 1024;

    // Records an edit that has already been applied. Drops everything that could be redone.
    void Push(std::unique_ptr<Command> command);

    // There is a step to undo or redo, and it is ready on the document.
    bool CanUndo(const WorldDocument& document) const {
        return index_ > 0 && commands_[index_ - 1]->Ready(document);
    }
    bool CanRedo(const WorldDocument& document) const {
        return index_ < commands_.size() && commands_[index_]->Ready(document);
    }
    // Undoes or redoes a step on the document. False when there was nothing to undo or redo,
    // or the step was not ready.
    bool Undo(WorldDocument& document);
    bool Redo(WorldDocument& document);

    void SetClean() {
        clean_ = static_cast<long long>(index_);
        Changed();
    }
    bool IsClean() const { return clean_ == static_cast<long long>(index_); }
    // The world differs from its saved state though the history holds nothing of it (work
    // recovered from an autosave): no undo or redo leads back to clean.
    void MarkUnsaved() {
        clean_ = -1;
        Changed();
    }
    // Forgets the history (a world is opened or cleared); the new state is clean.
    void Clear();

    void SetMemoryBound(std::size_t bytes);
    std::size_t MemoryBound() const { return bound_; }
    // What the commands hold now.
    std::size_t MemoryBytes() const;
    std::size_t Count() const { return commands_.size(); }
    std::size_t Index() const { return index_; }
    // Changes with every push, undo, redo and clear: whether the world changed since a moment.
    std::uint64_t Generation() const { return generation_; }
    const Command* NextUndo() const { return index_ > 0 ? commands_[index_ - 1].get() : nullptr; }
    const Command* NextRedo() const { return index_ < commands_.size() ? commands_[index_].get() : nullptr; }

    // Called after every push, undo, redo and clear, and every change of the clean mark.
    void SetOnChange(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void Trim();
    void Changed() {
        if (changed_) changed_();
    }

    std::deque<std::unique_ptr<Command>> commands_;
    std::size_t index_ = 0;  // commands_[0 .. index_) are done
    std::size_t bound_;
    // The index that matches the saved state; -1 when that state can no longer be reached.
    long long clean_ = 0;
    std::uint64_t generation_ = 0;
    std::function<void()> changed_;
};

}  // namespace orv::editing
