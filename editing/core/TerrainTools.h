#pragma once

// The tools that change the terrain under the pointer: the terrain brush with its four tabs
// (point, raise or lower, level, smooth) and the texture paint. A held action is one stroke on
// the tiles' buffers and one undo step.

#include <cstdint>
#include <vector>

#include "editing/core/TerrainTarget.h"
#include "editing/core/Tool.h"

namespace orv::editing {

// A tool whose held action is a stroke on the target; its parameters' radius is its ring's.
template <typename Params>
class TerrainTool : public ToolWith<Params> {
public:
    explicit TerrainTool(TerrainTarget& target) : target_(target) {}

    float RingRadius() const override { return this->params_.radius; }
    void BeginStroke(ToolOperation op) override { target_.BeginStroke(StrokeLabel(op)); }
    std::unique_ptr<Command> EndStroke() override { return target_.EndStroke(); }

protected:
    TerrainTarget& target_;
};

// One tab of the terrain brush: its mode (PointHeightMode to SmoothMode), the disc's radius
// (unused by the point tab) and the value (the point's step, the height, none for smoothing).
struct BrushParams {
    ToolMode mode = ToolMode::PointHeightMode;
    float radius = 0;
    float value = 0;
};

class TerrainBrushTool : public TerrainTool<BrushParams> {
public:
    explicit TerrainBrushTool(TerrainTarget& target) : TerrainTool(target) {}

    ToolMode Mode() const override { return params_.mode; }
    void Apply(const ToolStep& step) override;

private:
    std::vector<float> smoothQueue_;
};

// The layer is the texture list's selection, -1 for none.
struct PaintParams {
    float radius = 0;
    std::int64_t layer = 0;
};

class PaintTool : public TerrainTool<PaintParams> {
public:
    explicit PaintTool(TerrainTarget& target) : TerrainTool(target) {}

    ToolMode Mode() const override { return ToolMode::PaintMode; }
    void Apply(const ToolStep& step) override;
};

}  // namespace orv::editing
