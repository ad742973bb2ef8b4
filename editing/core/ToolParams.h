#pragma once

// The parameters of one call of a tool; their type names the tool.

#include <variant>

#include "editing/core/ObjectTools.h"
#include "editing/core/TerrainTools.h"

namespace orv::editing {

using ToolParams = std::variant<SelectParams, BrushParams, PaintParams, PlaceParams>;

}  // namespace orv::editing
