#include "app/core/Mode.h"

#include <cmath>

namespace orv::app {

bool ToggleDialogState(std::int64_t& spielZustand) {
    switch (spielZustand) {
        case mode::kNoWorld: spielZustand = mode::kNoWorldDialog; return true;
        case mode::kNoWorldDialog: spielZustand = mode::kNoWorld; return true;
        case mode::kEditing: spielZustand = mode::kWorldDialog; return true;
        case mode::kWorldDialog: spielZustand = mode::kEditing; return true;
        default: return false;
    }
}

bool SleepsWhenIdle(std::int64_t spielZustand) { return spielZustand != mode::kEditing; }

FrameWork FrameWorkFor(std::int64_t spielZustand) {
    if (spielZustand == mode::kEditing) return FrameWork::Full;
    if (spielZustand == mode::kWorldDialog) return FrameWork::RenderOnly;
    return FrameWork::None;
}

bool StreamsTiles(std::int64_t spielZustand) { return spielZustand == mode::kEditing; }

float NextCameraSpeed(float cameraSpeed) {
    switch (static_cast<long>(std::lround(cameraSpeed))) {
        case 250: return 40.0f;
        case 40: return 2.0f;
        case 2: return 250.0f;
        default: return cameraSpeed;
    }
}

}  // namespace orv::app
