#pragma once

// The window flags of every window the main window owns: title bar and close box, and the
// dialog type, for which Qt names the owner to the window manager (WM_TRANSIENT_FOR), so that
// the window stays above the main window whatever is activated in between.

#include <Qt>

namespace orv::app {

inline constexpr Qt::WindowFlags kOwnedWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

}  // namespace orv::app
