#include "editing/core/ObjectTools.h"

namespace orv::editing {
namespace {

PickResult PickAt(const TerrainHit& hit) { return {hit.row, hit.col, {hit.x, hit.y, hit.z}, nullptr}; }

}  // namespace

void PlaceTool::Apply(const ToolStep& step) {
    objects_.PlaceStep(PickAt(step.hit), step.actionPressed, params_.toolItem, step.action);
}

void SelectTool::Apply(const ToolStep& step) {
    PickResult pick = PickAt(step.hit);
    // While something is carried, the pointer only moves it.
    if (!objects_.auswahlModus() && pick_) pick.entity = pick_(step.ray, step.hit.distance);
    objects_.SelectStep(pick, step.actionPressed, step.action);
}

}  // namespace orv::editing
