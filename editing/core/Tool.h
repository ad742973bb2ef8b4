#pragma once

// A tool of the tool tree as the frame sees it: made active and left on a change of tool, and
// each frame given the point under the pointer. A held action is a stroke: it begins on the
// first frame the tool acts, goes on every frame it stays held and ends when it is let go.

#include <memory>

#include "editing/core/Command.h"
#include "editing/core/EditingEngine.h"
#include "editing/core/ToolDispatch.h"

namespace orv::editing {

// The ray from the camera through the pointer.
struct PointerRay {
    Vec3 origin;
    Vec3 direction;
};

// One frame of the active tool with ground under the pointer.
struct ToolStep {
    TerrainHit hit;
    PointerRay ray;
    HeldAction action = HeldAction::None;
    bool actionPressed = false;               // the first action went down in this frame
    ToolOperation operation = ToolOperation::None;  // of the held action
};

class Tool {
public:
    virtual ~Tool() = default;

    virtual void Activate() {}
    virtual void Deactivate() {}

    // The mode, which names what each action does (OperationFor) and the ring it draws.
    virtual ToolMode Mode() const = 0;
    // The radius of the ring, for the tools that draw one.
    virtual float RingRadius() const { return 0; }

    // Only operations that change the terrain are strokes; the other tools never see these.
    virtual void BeginStroke(ToolOperation) {}
    virtual void Apply(const ToolStep& step) = 0;
    // The stroke as one undo step, or nothing when it changed nothing.
    virtual std::unique_ptr<Command> EndStroke() { return nullptr; }
};

// A tool and its typed parameters, set each frame from its panel before it acts.
template <typename Params>
class ToolWith : public Tool {
public:
    void Set(const Params& params) { params_ = params; }

protected:
    Params params_{};
};

}  // namespace orv::editing
