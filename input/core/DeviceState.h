#pragma once

#include "input/core/InputCode.h"

#include <array>
#include <cstdint>

namespace orv::input {

// Analog axis readings run from -1000 to +1000, 0 at rest.
inline constexpr int kAxisMin = -1000;
inline constexpr int kAxisMax = 1000;
inline constexpr int kDigitalLow = -499;   // below this the axis reads -1
inline constexpr int kDigitalHigh = 500;   // from this on it reads +1
inline constexpr int kDeadZone = 50;

// Which keys were down at the last examination, indexed by key code (index 0 unused).
using KeyStates = std::array<bool, code::kKeyCount>;

struct JoystickState {
    std::array<bool, code::kJoystickButtons> buttons{};
    std::array<int, code::kJoystickAxes> axes{};  // stick * 3 + X/Y/Z
};

// Everything one examination of the devices yields; replaced as a whole.
struct DeviceSnapshot {
    KeyStates keys{};
    std::array<JoystickState, code::kMaxJoysticks> joysticks{};
};

inline constexpr int DigitalReading(int analog) {
    if (analog < kDigitalLow) return -1;
    if (analog >= kDigitalHigh) return 1;
    return 0;
}

// No jump at the dead zone's edge: the output starts at 0 there.
inline constexpr int DeadZoneValue(int analog) {
    if (analog < -kDeadZone) return analog + kDeadZone;
    if (analog > kDeadZone) return analog - kDeadZone;
    return 0;
}

}  // namespace orv::input
