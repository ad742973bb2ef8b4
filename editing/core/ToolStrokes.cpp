/*
 * Tracks the one running stroke across frames: Hold ends a clashing stroke and marks the frame
 * held, Apply opens the stroke on ground, and EndFrame closes one not held this frame.
 */
#include "editing/core/ToolStrokes.h"

#include <utility>

namespace orv::editing {

ToolOperation ToolStrokes::Hold(const Tool& tool, HeldAction action) {
    const ToolOperation op = OperationFor(tool.Mode(), action);
    if (IsTerrainOperation(op)) {
        // Another operation (the other action, another tool) is another stroke.
        if (op_ != ToolOperation::None && op_ != op) EndStroke();
        // Only terrain operations mark the frame, so holding any other action ends the stroke at
        // EndFrame.
        heldThisFrame_ = true;
    }
    return op;
}

void ToolStrokes::Apply(Tool& tool, const ToolStep& step) {
    if (IsTerrainOperation(step.operation) && op_ == ToolOperation::None) {
        op_ = step.operation;
        tool_ = &tool;
        tool.BeginStroke(op_);
    }
    tool.Apply(step);
}

void ToolStrokes::EndFrame() {
    if (op_ != ToolOperation::None && !heldThisFrame_) EndStroke();
}

void ToolStrokes::EndStroke() {
    if (op_ == ToolOperation::None) return;
    // The state is cleared before the callback runs, so a nested EndStroke returns at once.
    const ToolOperation op = std::exchange(op_, ToolOperation::None);
    std::unique_ptr<Command> command = std::exchange(tool_, nullptr)->EndStroke();
    if (ended_) ended_(op, std::move(command));
}

}  // namespace orv::editing
