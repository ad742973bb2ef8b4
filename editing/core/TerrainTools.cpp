/*
 * Turns each frame's tool step into a brush call on the target, inside the stroke that TerrainTool
 * opens and closes; the parameters are those set from the panel for this frame.
 */
#include "editing/core/TerrainTools.h"

#include "editing/core/TerrainBrushes.h"

namespace orv::editing {

void TerrainBrushTool::Apply(const ToolStep& step) {
    const TerrainHit& hit = step.hit;
    const float r = params_.radius;
    const float v = params_.value;
    switch (step.operation) {
        case ToolOperation::RaisePoint: SetPointHeight(target_, hit.x, hit.y, hit.z, v); break;
        // The point tab lowers by the same step it raises, so the value is passed negated.
        case ToolOperation::LowerPoint: SetPointHeight(target_, hit.x, hit.y, hit.z, -v); break;
        case ToolOperation::RaiseToLevel:
            HeightBrush(target_, HeightBrushMode::RaiseToLevel, r, v, hit.x, hit.y, hit.z);
            break;
        case ToolOperation::LowerToLevel:
            HeightBrush(target_, HeightBrushMode::LowerToLevel, r, v, hit.x, hit.y, hit.z);
            break;
        case ToolOperation::SetLevel: HeightBrush(target_, HeightBrushMode::SetLevel, r, v, hit.x, hit.y, hit.z); break;
        case ToolOperation::SetNegativeLevel:
            HeightBrush(target_, HeightBrushMode::SetNegativeLevel, r, v, hit.x, hit.y, hit.z);
            break;
        // Smoothing reads only the horizontal position; the queue belongs to the tool and is
        // handed to the brush on every call.
        case ToolOperation::Smooth: SmoothBrush(target_, r, hit.x, hit.z, smoothQueue_); break;
        default: break;
    }
}

void PaintTool::Apply(const ToolStep& step) {
    if (step.operation == ToolOperation::Paint)
        TextureBrush(target_, params_.layer, params_.radius, step.hit.x, step.hit.z);
}

}  // namespace orv::editing
