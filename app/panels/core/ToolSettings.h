#pragma once

#include <cstdint>

namespace orv::app {

// The terrain and texture tool parameters, copied from the tool panel every frame while a
// world is open. Zero at start; outlives the panels, so a rebuilt panel shows the last values.
struct ToolSettings {
    float pointStep = 0;
    float raiseLowerRadius = 0;
    float raiseLowerValue = 0;
    float setLevelRadius = 0;
    float setLevelValue = 0;
    float smoothRadius = 0;
    float textureRadius = 0;
    std::int64_t textureLayer = 0;
    // Start value of the object panel's angle spin; nothing writes it back.
    float angle = 0;
};

}  // namespace orv::app
