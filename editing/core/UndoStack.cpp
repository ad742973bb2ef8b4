#include "editing/core/UndoStack.h"

namespace orv::editing {

void UndoStack::Push(std::unique_ptr<Command> command) {
    while (commands_.size() > index_) {
        bytes_ -= commands_.back()->MemoryBytes();
        commands_.pop_back();
    }
    // The saved state lay in the discarded redo branch: no index reaches it any more.
    if (clean_ > static_cast<long long>(index_)) clean_ = -1;
    bytes_ += command->MemoryBytes();
    commands_.push_back(std::move(command));
    ++index_;
    ++generation_;
    Trim();
}

bool UndoStack::Undo() {
    if (!CanUndo()) return false;
    --index_;
    ++generation_;
    commands_[index_]->Undo();
    return true;
}

bool UndoStack::Redo() {
    if (!CanRedo()) return false;
    commands_[index_]->Redo();
    ++index_;
    ++generation_;
    return true;
}

void UndoStack::Clear() {
    commands_.clear();
    index_ = 0;
    bytes_ = 0;
    clean_ = 0;
    ++generation_;
}

void UndoStack::SetMemoryBound(std::size_t bytes) {
    bound_ = bytes;
    Trim();
}

void UndoStack::Trim() {
    while (bytes_ > bound_ && commands_.size() > 1 && index_ > 0) {
        bytes_ -= commands_.front()->MemoryBytes();
        commands_.pop_front();
        --index_;
        // Dropping the oldest step shifts every index down; a clean state that was the oldest
        // one is gone for good.
        clean_ = clean_ > 0 ? clean_ - 1 : -1;
    }
}

}  // namespace orv::editing
