#include "editing/core/UndoStack.h"

#include <vector>

namespace orv::editing {

void UndoStack::Push(std::unique_ptr<Command> command) {
    while (commands_.size() > index_) commands_.pop_back();
    // The saved state lay in the discarded redo branch: no index reaches it any more.
    if (clean_ > static_cast<long long>(index_)) clean_ = -1;
    commands_.push_back(std::move(command));
    ++index_;
    ++generation_;
    Trim();
    Changed();
}

bool UndoStack::Undo(WorldDocument& document) {
    if (!CanUndo(document)) return false;
    --index_;
    ++generation_;
    commands_[index_]->Undo(document);
    Changed();
    return true;
}

bool UndoStack::Redo(WorldDocument& document) {
    if (!CanRedo(document)) return false;
    commands_[index_]->Redo(document);
    ++index_;
    ++generation_;
    Changed();
    return true;
}

void UndoStack::Clear() {
    commands_.clear();
    index_ = 0;
    clean_ = 0;
    ++generation_;
    Changed();
}

void UndoStack::SetMemoryBound(std::size_t bytes) {
    bound_ = bytes;
    Trim();
}

std::size_t UndoStack::MemoryBytes() const {
    std::size_t bytes = 0;
    for (const auto& command : commands_) bytes += command->MemoryBytes();
    return bytes;
}

void UndoStack::Trim() {
    // One reading of every size, so that a copy packed meanwhile cannot skew the count.
    std::vector<std::size_t> sizes;
    sizes.reserve(commands_.size());
    for (const auto& command : commands_) sizes.push_back(command->Shrinking() ? 0 : command->MemoryBytes());
    std::size_t bytes = 0;
    for (std::size_t size : sizes) bytes += size;
    for (std::size_t oldest = 0; bytes > bound_ && commands_.size() > 1 && index_ > 0; ++oldest) {
        bytes -= sizes[oldest];
        commands_.pop_front();
        --index_;
        // Dropping the oldest step shifts every index down; a clean state that was the oldest
        // one is gone for good.
        clean_ = clean_ > 0 ? clean_ - 1 : -1;
    }
}

}  // namespace orv::editing
