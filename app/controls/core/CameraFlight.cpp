#include "app/controls/core/CameraFlight.h"

#include "app/core/Mode.h"

namespace orv::app::controls {
namespace {

bool Held(input::InputSystem& input, const std::atomic<input::InputCode>& binding) {
    return input.TastenEvent(binding.load(), input::InputQueryMode::Active) != 0;
}

}  // namespace

void FlyCamera(input::InputSystem& input, input::KeyBindings& bindings, const CameraFlightState& state,
               std::int64_t frameMillis, StartWindowSize windowSize, const CameraFlightHooks& hooks) {
    if (input::BindingEdge(input, bindings.ToggleGesch, input::kReleaseEdge)) state.cameraSpeed = NextCameraSpeed(state.cameraSpeed);

    // Acts only when let go without another key pressed meanwhile: Left Ctrl is both this toggle
    // and the modifier of undo and redo.
    if (input::BindingEdge(input, bindings.ToggleZeiger, input::kSoloReleaseEdge)) {
        if (state.pointerMode == pointer::kPointer) {
            state.pointerMode = pointer::kLook;
            hooks.stepPointer(false);
            // Look mode starts from rest.
            input.MouseDeltaX();
            input.MouseDeltaY();
        } else {
            state.pointerMode = pointer::kPointer;
            hooks.stepPointer(true);
        }
    }

    if (input::BindingEdge(input, bindings.ToggleFPS, input::kReleaseEdge)) state.showFrameRate = state.showFrameRate ? 0 : 1;

    if (input::BindingEdge(input, bindings.ZurMitte, input::kPressEdge) && hooks.returnToCentre) hooks.returnToCentre();

    // The second of a pair is asked only when the first is not held: a query of a mouse axis
    // consumes its motion, which look mode would otherwise miss.
    const bool vorne = Held(input, bindings.Vorne);
    const bool hinten = !vorne && Held(input, bindings.Hinten);
    const bool links = Held(input, bindings.Links);
    const bool rechts = !links && Held(input, bindings.Rechts);
    hooks.moveCamera(CameraTranslation(state.cameraSpeed, frameMillis, vorne, hinten, links, rechts));

    state.actionPressed = static_cast<std::uint8_t>(input::BindingEdge(input, bindings.Aktion1, input::kPressEdge));

    if (state.pointerMode == pointer::kLook) {
        const std::int64_t dx = input.MouseDeltaX();
        const std::int64_t dy = input.MouseDeltaY();
        hooks.turnCamera(LookRotation(dx, dy, bindings.TrackUmX.load(), bindings.TrackUmY.load(), frameMillis));
        input.RecentrePointer(windowSize.breite, windowSize.hoehe);
    }
}

bool PointerShowCount::Step(bool show) {
    const bool before = visible();
    count_ += show ? 1 : -1;
    return visible() != before;
}

}  // namespace orv::app::controls
