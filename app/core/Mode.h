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

// The pointer mode: in look mode the mouse turns the view, in pointer mode the tools act under
// the pointer.
namespace pointer {
inline constexpr std::uint8_t kLook = 0;
inline constexpr std::uint8_t kPointer = 1;
}  // namespace pointer

// After a secondary window opened or closed, or a world opened: the mode follows from whether a
// world is open and whether any secondary window still is (0 <-> 1, 2 <-> 3), so every window
// returns the editor to the mode it came from, however many were open. Any value outside 0 ... 3
// is an internal fault; the mode is left alone and false comes back so the caller can stop.
bool SetDialogState(std::int64_t& spielZustand, bool secondaryOpen);

// 2 and 3 mean a world is open, 1 and 3 that a secondary window is.
inline constexpr bool WorldIsOpen(std::int64_t spielZustand) {
    return spielZustand == mode::kEditing || spielZustand == mode::kWorldDialog;
}
inline constexpr bool SecondaryWindowOpen(std::int64_t spielZustand) {
    return spielZustand == mode::kNoWorldDialog || spielZustand == mode::kWorldDialog;
}

// How opening, creating and closing worlds move the mode. A secondary window that is open stays
// open through these operations, so its half of the mode is kept.
inline constexpr std::int64_t ModeWithWorld(std::int64_t before) {
    return SecondaryWindowOpen(before) ? mode::kWorldDialog : mode::kEditing;
}
// After a world was released without another taking its place.
inline constexpr std::int64_t ModeWithoutWorld(std::int64_t before) {
    return SecondaryWindowOpen(before) ? mode::kNoWorldDialog : mode::kNoWorld;
}

// Whether the loop sleeps once when it finds the event queue empty.
bool SleepsWhenIdle(std::int64_t spielZustand);

enum class FrameWork { None, RenderOnly, Full };
FrameWork FrameWorkFor(std::int64_t spielZustand);

// Whether the world is streamed around the camera this pass.
bool StreamsTiles(std::int64_t spielZustand);

// The camera speeds in world units per second, stepped through by the speed toggle; the first
// is the speed at start.
namespace speed {
inline constexpr float kFast = 250.0f;
inline constexpr float kMedium = 40.0f;
inline constexpr float kSlow = 2.0f;
}  // namespace speed

// The camera speed after a release of the speed toggle: 250 -> 40 -> 2 -> 250, compared by the
// rounded value; any other speed stays.
float NextCameraSpeed(float cameraSpeed);

}  // namespace orv::app
