/*
 * Turns the text typed for a world size into a verdict and a tile count, which is then checked
 * with world::IsAcceptedWorldSize.
 */
#include "app/worldui/core/WorldSizeInput.h"

#include "world/core/WorldStorage.h"

namespace orv::app {

WorldSize JudgeWorldSize(std::string_view typed) {
    std::size_t at = 0;
    while (at < typed.size() && (typed[at] == ' ' || typed[at] == '\t')) ++at;
    std::int64_t n = 0;
    for (; at < typed.size() && typed[at] >= '0' && typed[at] <= '9'; ++at) {
        // For example " 12x" reads as 12, and "-3" stops at the sign and reads as 0.
        n = n * 10 + (typed[at] - '0');
        if (n > world::MaxTilesPerSide) {
            n = world::MaxTilesPerSide + 1;  // stays above the bound whatever follows
        }
    }
    if (n < 1) return {WorldSizeVerdict::NotPositive, 0};
    if (!world::IsAcceptedWorldSize(n)) return {WorldSizeVerdict::TooLarge, 0};
    return {WorldSizeVerdict::Accepted, n};
}

}  // namespace orv::app
