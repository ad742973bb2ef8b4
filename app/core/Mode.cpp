/*
 * Keeps the four-valued mode consistent as secondary windows and worlds come and go. From the mode
 * it also derives what a main-loop pass does: whether it sleeps when idle, how much of a frame it
 * draws and whether tiles stream. It also steps the camera speed through its three values.
 */
#include "app/core/Mode.h"

#include <cmath>

namespace orv::app {

bool SetDialogState(std::int64_t& spielZustand, bool secondaryOpen) {
    // The range check comes first so an unknown value is never overwritten; WorldIsOpen alone
    // would turn it into 0 or 1.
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
    // Rounding lets 39.6 count as 40 and move on to 2. A speed near none of the three, such as
    // 100, comes back unchanged.
    const long rounded = std::lround(cameraSpeed);
    if (rounded == std::lround(speed::kFast)) return speed::kMedium;
    if (rounded == std::lround(speed::kMedium)) return speed::kSlow;
    if (rounded == std::lround(speed::kSlow)) return speed::kFast;
    return cameraSpeed;
}

}  // namespace orv::app
