#pragma once

// With someone listening to the milestones, what the editor has seen of the user's input: a
// test sends the next input once the editor has seen this one.

#include <cstdint>
#include <optional>
#include <tuple>

#include "app/core/Milestones.h"

namespace orv::app {

// The number of keys held and the mouse buttons held (a mask).
struct HeldInputs {
    std::int64_t keys = 0;
    unsigned buttons = 0;
    bool operator==(const HeldInputs&) const = default;
};

class InputTraces {
public:
    explicit InputTraces(const Milestones& milestones) : milestones_(milestones) {}

    // Whether the held inputs are worth reading: only while someone listens.
    bool heard() const { return milestones_.heard(); }
    // "held <keys> <buttons>" whenever either changed.
    void Held(const std::optional<HeldInputs>& held);
    // The speed step, the pointer mode and the frame-rate overlay, whenever one changed.
    void Toggles(int speed, std::uint8_t pointerMode, std::uint8_t showFrameRate);

private:
    const Milestones& milestones_;
    HeldInputs held_;
    std::optional<std::tuple<int, std::uint8_t, std::uint8_t>> toggles_;
};

}  // namespace orv::app
