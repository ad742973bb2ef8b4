#pragma once

// Camera motion of one frame from the bound inputs, scaled by the last frame's duration.

#include <cstdint>

namespace orv::app {

struct Translation {
    float x = 0;
    float z = 0;
};

// Relative to the camera; negative z is the viewing direction. Forward wins over back and left
// over right when both are held.
Translation CameraTranslation(float cameraSpeed, std::int64_t frameMillis, bool vorne, bool hinten,
                              bool links, bool rechts);

struct LookTurn {
    float pitchDegrees = 0;
    float yawDegrees = 0;
};

// Vertical pointer motion is scaled by TrackUmX and horizontal by TrackUmY.
LookTurn LookRotation(std::int64_t mouseDeltaX, std::int64_t mouseDeltaY, std::int64_t trackUmX,
                      std::int64_t trackUmY, std::int64_t frameMillis);

}  // namespace orv::app
