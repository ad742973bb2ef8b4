#pragma once

// What the size window makes of the text typed into it.

#include <cstdint>
#include <string_view>

namespace orv::app {

enum class WorldSizeVerdict {
    Accepted,
    NotPositive,  // nothing, 0, a sign or anything that is not a number
    TooLarge,     // above the largest world the editor accepts
};

struct WorldSize {
    WorldSizeVerdict verdict = WorldSizeVerdict::NotPositive;
    std::int64_t tilesPerSide = 0;  // when Accepted
};

// Reads leading blanks and then decimal digits, as the field only takes digits; any other
// text reads as 0. Long digit strings saturate rather than wrap into a small size.
WorldSize JudgeWorldSize(std::string_view typed);

}  // namespace orv::app
