/*
 * Reports held inputs and toggle states to the milestones only when they change.
 */
#include "app/core/InputTraces.h"

namespace orv::app {

void InputTraces::Held(const std::optional<HeldInputs>& held) {
    if (!held || *held == held_) return;
    held_ = *held;
    milestones_.InputsHeld(held->keys, held->buttons);
}

void InputTraces::Toggles(int speed, std::uint8_t pointerMode, std::uint8_t showFrameRate) {
    // Without a listener toggles_ is not updated, so the first heard call reports the current
    // values.
    if (!milestones_.heard()) return;
    const std::tuple now{speed, pointerMode, showFrameRate};
    if (now == toggles_) return;
    milestones_.TogglesShown(speed, pointerMode, showFrameRate);
    toggles_ = now;
}

}  // namespace orv::app
