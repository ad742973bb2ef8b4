#include "app/core/StartupFacts.h"

#include <limits>

#include "world/core/WorldConstants.h"

namespace orv::app {

std::array<std::int64_t, kChoiceCount> MakeShadowSizeChoices() {
    std::array<std::int64_t, kChoiceCount> choices{};
    for (int k = 1; k <= kChoiceCount; ++k) choices[k - 1] = kShadowSizeStep * k;
    return choices;
}

std::array<std::int64_t, kChoiceCount> MakeViewDistanceChoices() {
    std::array<std::int64_t, kChoiceCount> choices{};
    for (int k = 1; k <= kChoiceCount; ++k) choices[k - 1] = world::ViewDistanceStep * k;
    return choices;
}

std::int64_t ViewDistanceOf(std::int64_t sichtdistanz) {
    // A hand-edited value is used as it stands; only one past the 64-bit range is held at its end.
    std::int64_t steps = 0;
    std::int64_t distance = 0;
    if (__builtin_add_overflow(sichtdistanz, 1, &steps) || __builtin_mul_overflow(steps, world::ViewDistanceStep, &distance)) {
        return sichtdistanz < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return distance;
}

}  // namespace orv::app
