#include "app/core/StartupFacts.h"

namespace orv::app {

std::array<std::int64_t, kChoiceCount> MakeShadowSizeChoices() {
    std::array<std::int64_t, kChoiceCount> choices{};
    for (int k = 1; k <= kChoiceCount; ++k) choices[k - 1] = kShadowSizeStep * k;
    return choices;
}

std::array<std::int64_t, kChoiceCount> MakeViewDistanceChoices() {
    std::array<std::int64_t, kChoiceCount> choices{};
    for (int k = 1; k <= kChoiceCount; ++k) choices[k - 1] = kViewDistanceStep * k;
    return choices;
}

std::int64_t ViewDistanceOf(std::int64_t sichtdistanz) { return (sichtdistanz + 1) * kViewDistanceStep; }

}  // namespace orv::app
