#pragma once

// Up to four joysticks through SDL's joystick subsystem alone (no SDL window or video).

#include "input/core/DevicePorts.h"

#include <array>
#include <string>

struct _SDL_Joystick;

namespace orv::input::sdl {

class SdlJoysticks : public JoystickReader {
public:
    SdlJoysticks();
    ~SdlJoysticks() override;
    SdlJoysticks(const SdlJoysticks&) = delete;
    SdlJoysticks& operator=(const SdlJoysticks&) = delete;

    bool Available() const { return initialised_; }
    const std::string& Error() const { return error_; }

    // Opens the joysticks present now, in the platform's order; later ones are not looked for.
    int DetectedCount() override;
    void Update() override;
    bool ReadJoystick(int j, JoystickState& state) override;

private:
    void CloseAll();

    bool initialised_ = false;
    std::string error_;
    std::array<_SDL_Joystick*, code::kMaxJoysticks> joysticks_{};
};

// SDL's axis range onto -1000..+1000, measured from where the axis rests: a game controller's
// trigger rests at SDL's minimum and must read 0 there. Each side of the rest is stretched to
// the full range of its end.
int AxisFromRest(int sdlValue, int rest);

}  // namespace orv::input::sdl
