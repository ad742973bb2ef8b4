#pragma once

#include <array>

#include "editing/core/TerrainTools.h"

namespace orv::app {

// The terrain and texture tool parameters, copied from the tool panel every frame while a
// world is open. Zero at start; outlives the panels, so a rebuilt panel shows the last values.
struct ToolSettings {
    // One set for each tab of the terrain panel, in the order of the tabs.
    std::array<editing::BrushParams, 4> brushes{{{editing::ToolMode::PointHeightMode},
                                                 {editing::ToolMode::RaiseLowerMode},
                                                 {editing::ToolMode::LevelMode},
                                                 {editing::ToolMode::SmoothMode}}};
    editing::PaintParams paint;
    // Start value of the object panel's angle spin; nothing writes it back.
    float angle = 0;
};

}  // namespace orv::app
