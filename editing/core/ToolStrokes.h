#pragma once

// The strokes of the frame's tool calls: a held terrain operation begins a stroke on the
// first call that finds ground, goes on while it is held (also over frames where the pointer
// finds none), and ends on the first frame without it, on another operation, or when asked.

#include <functional>
#include <memory>

#include "editing/core/Tool.h"

namespace orv::editing {

class ToolStrokes {
public:
    // Told of every stroke that ends, with its undo step (null when it changed nothing).
    using StrokeEnded = std::function<void(ToolOperation, std::unique_ptr<Command>)>;
    explicit ToolStrokes(StrokeEnded ended) : ended_(std::move(ended)) {}

    void BeginFrame() { heldThisFrame_ = false; }
    // A tool's call, before it looks for ground: what its held action does. Another terrain
    // operation than the running stroke's ends that stroke.
    ToolOperation Hold(const Tool& tool, HeldAction action);
    // The pointer found ground: the stroke begins if it has not, and the tool acts.
    void Apply(Tool& tool, const ToolStep& step);
    // A stroke whose action was not held in this frame ends.
    void EndFrame();
    void EndStroke();

private:
    StrokeEnded ended_;
    Tool* tool_ = nullptr;
    ToolOperation op_ = ToolOperation::None;
    bool heldThisFrame_ = false;
};

}  // namespace orv::editing
