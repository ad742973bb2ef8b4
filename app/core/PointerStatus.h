#pragma once

// The status line's text for the terrain under the pointer: the tile's row and column, x, z and
// the height, in world units.

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::app {

struct PointerPosition {
    std::int64_t row = 0;
    std::int64_t col = 0;
    double x = 0, z = 0, height = 0;
};

// tileWord and heightWord come from the language table. One decimal for the coordinates.
std::string PointerStatusText(std::string_view tileWord, std::string_view heightWord, const PointerPosition& at);

}  // namespace orv::app
