#include "app/core/Mode.h"

#include <cmath>

namespace orv::app {

bool SetDialogState(std::int64_t& spielZustand, bool secondaryOpen) {
    if (spielZustand < mode::kNoWorld || spielZustand > mode::kWorldDialog) return false;
    if (WorldIsOpen(spielZustand)) {
        spielZustand = secondaryOpen ? mode::kWorldDialog : mode::kEditing;
    } else {
        spielZustand = secondaryOpen ? mode::kNoWorldDialog : mode::kNoWorld;
    }
    return true;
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
