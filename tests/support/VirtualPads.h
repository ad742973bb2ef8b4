#pragma once

// Joysticks for the tests and benchmarks, on SDL's virtual joystick driver.

#include <SDL.h>

#include <vector>

namespace orv::test {

// Pads of the kind the editor meets: 12 buttons, two sticks with Z (6 axes), one hat; attached
// and opened, and detached again at the end unless a test detached them already.
class VirtualPads {
public:
    // Throws std::runtime_error with SDL's reason when a pad cannot be attached. A plain
    // joystick rests every axis at the centre; SDL's game controller kind rests its triggers
    // (our axes 4 and 5) at the minimum.
    explicit VirtualPads(int count, SDL_JoystickType type = SDL_JOYSTICK_TYPE_UNKNOWN);
    ~VirtualPads();
    VirtualPads(const VirtualPads&) = delete;
    VirtualPads& operator=(const VirtualPads&) = delete;

    SDL_Joystick* operator[](int i) const { return pads_.at(static_cast<std::size_t>(i)); }

private:
    void Release();

    std::vector<SDL_Joystick*> pads_;
    std::vector<SDL_JoystickID> ids_;
};

}  // namespace orv::test
