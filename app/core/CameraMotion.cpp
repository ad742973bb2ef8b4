/*
 * Turns held movement inputs and pointer deltas into one frame's translation and turn, each scaled
 * by the frame's length in seconds.
 */
#include "app/core/CameraMotion.h"

namespace orv::app {

Translation CameraTranslation(float cameraSpeed, std::int64_t frameMillis, bool vorne, bool hinten,
                              bool links, bool rechts) {
    // Distance per frame: a speed of 10 over 50 ms gives 0.5.
    const float d = cameraSpeed * static_cast<float>(frameMillis) / 1000.0f;
    Translation t;
    t.z = vorne ? -d : (hinten ? d : 0.0f);
    t.x = links ? -d : (rechts ? d : 0.0f);
    return t;
}

LookTurn LookRotation(std::int64_t mouseDeltaX, std::int64_t mouseDeltaY, std::int64_t trackUmX,
                      std::int64_t trackUmY, std::int64_t frameMillis) {
    const float seconds = static_cast<float>(frameMillis) / 1000.0f;
    // The +1 keeps a sensitivity of 0 from stopping the turn, and the pointer motion is negated.
    return {-static_cast<float>(mouseDeltaY) * static_cast<float>(trackUmX + 1) * seconds,
            -static_cast<float>(mouseDeltaX) * static_cast<float>(trackUmY + 1) * seconds};
}

}  // namespace orv::app
