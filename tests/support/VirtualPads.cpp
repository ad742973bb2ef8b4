/*
 * Attaches and opens `count` virtual SDL joysticks and keeps each handle and its instance id.
 * Release closes them, detaches those still attached, and gives back the joystick subsystem taken
 * in the constructor.
 */
#include "support/VirtualPads.h"

#include <stdexcept>
#include <string>

namespace orv::test {

VirtualPads::VirtualPads(int count, SDL_JoystickType type) {
    // Counted by SDL: the joystick subsystem stays up as long as the pads do.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        throw std::runtime_error(std::string("SDL joysticks: ") + SDL_GetError());
    for (int i = 0; i < count; ++i) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = 6;
        desc.nbuttons = 12;
        desc.nhats = 1;
        // A negative index means the attach failed.
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        SDL_Joystick* pad = index < 0 ? nullptr : SDL_JoystickOpen(index);
        if (pad == nullptr) {
            const std::string reason = SDL_GetError();
            // A pad that was attached but not opened is not in ids_ yet, so it is detached here.
            if (index >= 0) SDL_JoystickDetachVirtual(index);
            // The destructor does not run when the constructor throws, so the pads made so far and
            // the subsystem are released here.
            Release();
            throw std::runtime_error("virtual joystick: " + reason);
        }
        pads_.push_back(pad);
        ids_.push_back(SDL_JoystickInstanceID(pad));
    }
}

VirtualPads::~VirtualPads() { Release(); }

void VirtualPads::Release() {
    for (SDL_Joystick* pad : pads_) SDL_JoystickClose(pad);
    // Device indices shift as pads detach, so each id is searched for afresh; an id a test already
    // detached is not found and is skipped.
    for (SDL_JoystickID id : ids_)
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
    pads_.clear();
    ids_.clear();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace orv::test
