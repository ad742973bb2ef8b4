#pragma once

// Where the 3D view lies in the main window's client area: this far in from the top left, with
// the side strip to its right. The tool step also takes the bottom strip as outside the view.

namespace orv::editing {

inline constexpr int kViewMargin = 10;
inline constexpr int kViewRightMargin = 220;
inline constexpr int kViewBottomMargin = 65;

}  // namespace orv::editing
