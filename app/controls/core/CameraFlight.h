#pragma once

// The camera's share of the per-frame work: the three toggles, the way back to the world's
// centre, translation from the bound
// inputs, the press edge of the primary action and, in look mode, the turn by pointer motion.

#include <cstdint>
#include <functional>

#include "app/core/CameraMotion.h"
#include "app/core/Mode.h"
#include "input/core/InputSystem.h"
#include "input/core/KeyBindings.h"

namespace orv::app::controls {

// The shell's state this work reads and changes.
struct CameraFlightState {
    float& cameraSpeed;
    std::uint8_t& pointerMode;
    std::uint8_t& showFrameRate;
    std::uint8_t& actionPressed;
};

struct CameraFlightHooks {
    std::function<void(bool show)> stepPointer;  // one counted show or hide of the system pointer
    std::function<void(const Translation&)> moveCamera;  // relative to the camera's orientation
    std::function<void(const LookTurn&)> turnCamera;
    std::function<void()> returnToCentre;  // the view from above the world's centre
};

// The main window's size as read from the settings at start: look mode puts a pointer that
// left the window back at half of it.
struct StartWindowSize {
    std::int64_t breite = 0;
    std::int64_t hoehe = 0;
};

// Runs once per frame while the world is edited. In pointer mode the caller runs the active
// tool afterwards; in look mode the camera has been turned and the pointer recentred.
void FlyCamera(input::InputSystem& input, input::KeyBindings& bindings, const CameraFlightState& state,
               std::int64_t frameMillis, StartWindowSize windowSize, const CameraFlightHooks& hooks);

// What flying carries from frame to frame: the speed step (fast at start), the pointer mode,
// the frame-rate overlay and the press edge of the primary action.
class CameraFlight {
public:
    explicit CameraFlight(StartWindowSize windowSize) : windowSize_(windowSize) {}

    // One frame's flight; see FlyCamera.
    void Fly(input::InputSystem& input, input::KeyBindings& bindings, std::int64_t frameMillis,
             const CameraFlightHooks& hooks) {
        FlyCamera(input, bindings, {cameraSpeed_, pointerMode_, showFrameRate_, actionPressed_}, frameMillis,
                  windowSize_, hooks);
    }

    float cameraSpeed() const { return cameraSpeed_; }
    std::uint8_t pointerMode() const { return pointerMode_; }
    // In pointer mode the tools act under the pointer.
    bool ToolsAct() const { return pointerMode_ == pointer::kPointer; }
    std::uint8_t showFrameRate() const { return showFrameRate_; }
    bool actionPressed() const { return actionPressed_ != 0; }
    // A world opened: its pointer mode.
    void SetPointerMode(std::uint8_t pointerMode) { pointerMode_ = pointerMode; }

private:
    StartWindowSize windowSize_;
    float cameraSpeed_ = speed::kFast;
    std::uint8_t pointerMode_ = pointer::kLook;
    std::uint8_t showFrameRate_ = 0;
    std::uint8_t actionPressed_ = 0;
};

// The platform's pointer visibility is a counter: shown while it is 0 or more. Tells whether a
// step changed what the user sees.
class PointerShowCount {
public:
    // Returns true when the pointer became visible or hidden by this step.
    bool Step(bool show);
    bool visible() const { return count_ >= 0; }

private:
    std::int64_t count_ = 0;
};

}  // namespace orv::app::controls
