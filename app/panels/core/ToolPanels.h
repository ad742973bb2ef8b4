#pragma once

// The four tool panels built into the panel container on every tool change, described as data,
// and the way their values flow back into ToolSettings and the tree template.

#include <cstdint>
#include <functional>
#include <optional>

#include "app/panels/core/ControlDescription.h"
#include "app/panels/core/ToolSettings.h"
#include "editing/core/ToolParams.h"
#include "world/core/WorldRecords.h"

namespace orv::rules {
struct RulesApi;
}

namespace orv::app {

PanelDescription EmptyPanel();
// The life spins show the tree's values; lifeEditable false shows them only (a carried
// object's stored values).
PanelDescription ObjectPanel(bool withTreeFields, const ToolSettings& tools, const world::PlacedTree& tree,
                             bool lifeEditable = true);
PanelDescription TerrainPanel(const ToolSettings& tools);
PanelDescription TexturePanel(const ToolSettings& tools);

// The whole-tree tool's values from the rules library (tree type 4): life and maximum life take
// the type's maximum life, the maximum life time its maximum; the life time is kept.
void TakeWholeTreeValues(const rules::RulesApi& rules, world::PlacedTree& tree);

// A change of one of the object panel's life spins stores the spin's value in the tree
// template. Returns false for any other control.
bool StoreTreeLife(int controlId, std::int64_t value, world::PlacedTree& tree);

// The current value of a control of the built panel: a spin's value, a list's selection
// (kNoSelection when none), the selected page of a tab panel; nothing when there is no such
// control, and then nothing is copied from it.
using ControlValueReader = std::function<std::optional<std::int64_t>(int controlId)>;

// The per-frame copy: for the terrain tool the fields of the selected tab only, for the texture
// tool the list's selection and the radius; other tools copy nothing. Gives the parameters of
// this frame's call of the tool, or nothing for the items whose tool is not called by itself.
std::optional<editing::ToolParams> CopyPanelValues(int currentTool, const ControlValueReader& read,
                                                   ToolSettings& tools);

}  // namespace orv::app
