/*
 * Reads joysticks through SDL's joystick subsystem by polling rather than by events. The
 * constructor starts the subsystem, and its success gates every later call through initialised_.
 * DetectedCount closes and reopens devices by index. Update refreshes SDL's cached state, and
 * ReadJoystick then copies buttons, the first two sticks' axes and the first hat into a
 * JoystickState. The destructor closes each handle before shutting the subsystem down.
 */
#include "input/sdl/SdlJoysticks.h"

#include <SDL.h>

#include <algorithm>

namespace orv::input::sdl {
namespace {

constexpr int kSticksFromSdlAxes = 2;  // SDL axes 0-2 the left stick, 3-5 the right stick
// The hat lands in the axis slots right after both sticks, X then Y.
constexpr int kPadX = 2 * code::kJoystickAxesPerStick;
constexpr int kPadY = kPadX + 1;

}  // namespace

// Worked numbers: a trigger resting at -32768 gives travel 65535, so -32768 reads 0 and 32767
// reads kAxisMax. A centred axis at rest 0 reading -32768 has travel 32768 and gives kAxisMin. The
// product stays below 65535 * kAxisMax.
int AxisFromRest(int sdlValue, int rest) {
    const int travel = sdlValue >= rest ? SDL_JOYSTICK_AXIS_MAX - rest : rest - SDL_JOYSTICK_AXIS_MIN;
    // A rest at SDL's maximum leaves no travel upward; returning 0 avoids dividing by zero.
    if (travel <= 0) return 0;
    return std::clamp((sdlValue - rest) * kAxisMax / travel, kAxisMin, kAxisMax);
}

SdlJoysticks::SdlJoysticks() {
    // On failure error_ keeps SDL's text and initialised_ stays false, so detection finds nothing
    // and the destructor quits nothing.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        error_ = SDL_GetError();
        return;
    }
    initialised_ = true;
    // State is read by polling; queued events would pile up with nobody taking them.
    SDL_JoystickEventState(SDL_IGNORE);
}

SdlJoysticks::~SdlJoysticks() {
    CloseAll();
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// Slots are nulled so ReadJoystick reports closed joysticks as absent.
void SdlJoysticks::CloseAll() {
    for (SDL_Joystick*& joystick : joysticks_) {
        if (joystick != nullptr) SDL_JoystickClose(joystick);
        joystick = nullptr;
    }
}

// Handles are reopened from scratch on each call. The first failed open ends the scan, so the
// count covers a gap-free prefix of slots.
int SdlJoysticks::DetectedCount() {
    if (!initialised_) return 0;
    CloseAll();
    const int present = std::min(SDL_NumJoysticks(), code::kMaxJoysticks);
    int opened = 0;
    for (; opened < present; ++opened) {
        joysticks_[static_cast<std::size_t>(opened)] = SDL_JoystickOpen(opened);
        if (joysticks_[static_cast<std::size_t>(opened)] == nullptr) break;
    }
    return opened;
}

void SdlJoysticks::Update() {
    if (initialised_) SDL_JoystickUpdate();
}

bool SdlJoysticks::ReadJoystick(int j, JoystickState& state) {
    if (j < 0 || j >= code::kMaxJoysticks) return false;
    SDL_Joystick* joystick = joysticks_[static_cast<std::size_t>(j)];
    if (joystick == nullptr || !SDL_JoystickGetAttached(joystick)) return false;

    // Resetting first leaves buttons and axes the device lacks at rest.
    state = JoystickState{};
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), code::kJoystickButtons);
    for (int b = 0; b < buttons; ++b)
        state.buttons[static_cast<std::size_t>(b)] = SDL_JoystickGetButton(joystick, b) != 0;
    const int axes = std::min(SDL_JoystickNumAxes(joystick), kSticksFromSdlAxes * code::kJoystickAxesPerStick);
    for (int a = 0; a < axes; ++a) {
        // SDL learns the rest from the axis's first reading; until then it is the centre.
        Sint16 rest = 0;
        if (!SDL_JoystickGetAxisInitialState(joystick, a, &rest)) rest = 0;
        state.axes[static_cast<std::size_t>(a)] = AxisFromRest(SDL_JoystickGetAxis(joystick, a), rest);
    }
    // Only hat 0 is read. Left wins over right and up over down if both bits are set.
    if (SDL_JoystickNumHats(joystick) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
        state.axes[kPadX] = (hat & SDL_HAT_LEFT) ? kAxisMin : (hat & SDL_HAT_RIGHT) ? kAxisMax : 0;
        state.axes[kPadY] = (hat & SDL_HAT_UP) ? kAxisMin : (hat & SDL_HAT_DOWN) ? kAxisMax : 0;
    }
    return true;
}

}  // namespace orv::input::sdl
