#pragma once

// The system pointer's counted show and hide over Qt: hidden (a blank cursor over our windows)
// while more hides than shows were asked for.

#include "app/controls/core/CameraFlight.h"

namespace orv::app::controls {

class SystemPointer {
public:
    SystemPointer() = default;
    ~SystemPointer();  // a pointer hidden by us is shown again
    SystemPointer(const SystemPointer&) = delete;
    SystemPointer& operator=(const SystemPointer&) = delete;

    void Step(bool show);
    // Pointer mode set from outside the toggle (a world opened from look mode): shows the
    // pointer if look mode left it hidden, so it cannot stay hidden for good.
    void Reveal();
    bool visible() const { return count_.visible(); }

private:
    PointerShowCount count_;
};

}  // namespace orv::app::controls
