#pragma once

// How opening, creating and closing worlds move the editor's mode. A secondary window that is
// open stays open through these operations, so its half of the mode is kept: 1 and 3 mean a
// window is open, 2 and 3 that a world is.

#include <cstdint>

#include "app/core/Mode.h"

namespace orv::app {

// After a world was opened or created.
inline constexpr std::int64_t ModeWithWorld(std::int64_t before) {
    return SecondaryWindowOpen(before) ? mode::kWorldDialog : mode::kEditing;
}

// After a world was released without another taking its place.
inline constexpr std::int64_t ModeWithoutWorld(std::int64_t before) {
    return SecondaryWindowOpen(before) ? mode::kNoWorldDialog : mode::kNoWorld;
}

}  // namespace orv::app
