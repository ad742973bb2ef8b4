/*
 * Formats the terrain position under the pointer into the status text. PointerStatusLine sends
 * that text to its display and to the milestones only when it differs from the text last shown.
 */
#include "app/core/PointerStatus.h"

#include <cmath>
#include <cstdio>

namespace orv::app {
namespace {

std::string OneDecimal(double value) {
    // A value that rounds to zero shows no minus sign.
    const double rounded = std::round(value * 10) / 10;
    char text[32];
    // Tenths are rounded before printing. A result of -0.0 compares equal to 0 and so prints as
    // 0.0.
    std::snprintf(text, sizeof text, "%.1f", rounded == 0 ? 0.0 : rounded);
    return text;
}

}  // namespace

std::string PointerStatusText(std::string_view tileWord, std::string_view heightWord, const PointerPosition& at) {
    // For example, with the words "Tile" and "Height" the result reads "Tile 3, 7   x 12.5   z
    // -4.0   Height 1.2", with three spaces between groups.
    return std::string(tileWord) + " " + std::to_string(at.row) + ", " + std::to_string(at.col) + "   x " +
           OneDecimal(at.x) + "   z " + OneDecimal(at.z) + "   " + std::string(heightWord) + " " +
           OneDecimal(at.height);
}

void PointerStatusLine::Show(const std::optional<PointerPosition>& at) {
    const std::string text = at ? PointerStatusText(tileWord_, heightWord_, *at) : std::string();
    // shown_ starts empty, so calls without a position before anything was shown neither display
    // nor tell anything.
    if (text == shown_) return;
    shown_ = text;
    show_(text);
    milestones_.PointerStatus(text);
}

}  // namespace orv::app
