#pragma once

// The editor's mode `spielZustand` and what the main loop does in each.

#include <cstdint>

namespace orv::app {

namespace mode {
inline constexpr std::int64_t kNoWorld = 0;
inline constexpr std::int64_t kNoWorldDialog = 1;
inline constexpr std::int64_t kEditing = 2;
inline constexpr std::int64_t kWorldDialog = 3;
}  // namespace mode

// Opening or closing a secondary window: 0 <-> 1, 2 <-> 3. Any other value is an internal
// fault; the mode is left alone and false comes back so the caller can stop the program.
bool ToggleDialogState(std::int64_t& spielZustand);

// Whether the loop sleeps once when it finds the event queue empty.
bool SleepsWhenIdle(std::int64_t spielZustand);

enum class FrameWork { None, RenderOnly, Full };
FrameWork FrameWorkFor(std::int64_t spielZustand);

// Whether the world is streamed around the camera this pass.
bool StreamsTiles(std::int64_t spielZustand);

// The camera speed after a release of the speed toggle: 250 -> 40 -> 2 -> 250, compared by the
// rounded value; any other speed stays.
float NextCameraSpeed(float cameraSpeed);

}  // namespace orv::app
