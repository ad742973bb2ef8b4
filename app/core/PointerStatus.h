#pragma once

// The status line's text for the terrain under the pointer: the tile's row and column, x, z and
// the height, in world units.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/Milestones.h"

namespace orv::app {

struct PointerPosition {
    std::int64_t row = 0;
    std::int64_t col = 0;
    double x = 0, z = 0, height = 0;
};

// tileWord and heightWord come from the language table. One decimal for the coordinates.
std::string PointerStatusText(std::string_view tileWord, std::string_view heightWord, const PointerPosition& at);

// The status line: shown and told only when its text changes.
class PointerStatusLine {
public:
    using Display = std::function<void(const std::string& text)>;
    PointerStatusLine(const Milestones& milestones, std::string tileWord, std::string heightWord, Display show)
        : milestones_(milestones), tileWord_(std::move(tileWord)), heightWord_(std::move(heightWord)),
          show_(std::move(show)) {}

    // The ground under the pointer, or none (look mode, or the pointer off the terrain).
    void Show(const std::optional<PointerPosition>& at);

private:
    const Milestones& milestones_;
    std::string tileWord_;
    std::string heightWord_;
    Display show_;
    std::string shown_;
};

}  // namespace orv::app
