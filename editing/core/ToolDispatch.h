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

// What the tool of a mode does for the acting action; modes outside 0 .. 6 do nothing.
ToolOperation OperationFor(std::int64_t modus, HeldAction action);

// Whether the operation changes the terrain while held, frame after frame.
inline bool IsTerrainOperation(ToolOperation op) {
    return op >= ToolOperation::RaisePoint && op <= ToolOperation::Paint;
}

}  // namespace orv::editing
