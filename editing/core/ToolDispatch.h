#pragma once

// The part of the tool step that needs no engine: where the pointer lies in the 3D view,
// which of the two actions acts, and what the tool of a mode does with it.

#include <cstdint>
#include <optional>

#include "editing/core/ViewMargins.h"

namespace orv::editing {

enum class ToolMode : std::int8_t {
    PointHeightMode = 0,
    RaiseLowerMode = 1,
    LevelMode = 2,
    SmoothMode = 3,
    PaintMode = 4,
    PlaceMode = 5,
    SelectMode = 6,
};

// The terrain point under the pointer and the tile it lies on.
struct TerrainHit {
    std::int64_t row = 0;
    std::int64_t col = 0;
    double x = 0, y = 0, z = 0;
    double distance = 0;  // along the ray, from its origin
};

struct ViewPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// The pointer in the view, from the pointer in the main window's client area (-1 outside)
// and the window's inner size; nothing when it lies outside the view.
std::optional<ViewPoint> PointerInView(std::int64_t clientX, std::int64_t clientY, std::int64_t breite,
                                       std::int64_t hoehe);

// The action that acts in this call: Aktion1 held alone, Aktion2 held alone, or neither.
enum class HeldAction { None, First, Second };

inline HeldAction ChooseAction(bool first, bool second) {
    if (first && !second) return HeldAction::First;
    if (second && !first) return HeldAction::Second;
    return HeldAction::None;
}

enum class ToolOperation : std::uint8_t {
    None,
    RaisePoint,
    LowerPoint,
    RaiseToLevel,
    LowerToLevel,
    SetLevel,
    SetNegativeLevel,
    Smooth,
    Paint,
    Place,
    Select,
    CancelSelection,
};

// What the tool of a mode does for the acting action.
ToolOperation OperationFor(ToolMode mode, HeldAction action);

// The name of a stroke in the trace ("raise", "smooth", ...).
const char* StrokeLabel(ToolOperation op);

// The disc tools and the point tool draw a ring where they act.
inline bool HasRing(ToolMode mode) { return mode >= ToolMode::PointHeightMode && mode <= ToolMode::PaintMode; }

// Whether the operation changes the terrain while held, frame after frame.
inline bool IsTerrainOperation(ToolOperation op) {
    return op >= ToolOperation::RaisePoint && op <= ToolOperation::Paint;
}

}  // namespace orv::editing
