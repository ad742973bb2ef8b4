/*
 * Maps the raw pointer and the two held actions onto tool terms: where the pointer lies in the 3D
 * view, which operation a mode's tool performs, and the stroke's name for the trace.
 */
#include "editing/core/ToolDispatch.h"

namespace orv::editing {

std::optional<ViewPoint> PointerInView(std::int64_t clientX, std::int64_t clientY, std::int64_t breite,
                                       std::int64_t hoehe) {
    // Client coordinates are shifted by the top-left margin; for example, clientX 5 gives x -5 and
    // so no point.
    std::int64_t x = clientX - kViewMargin;
    std::int64_t y = clientY - kViewMargin;
    // A point past the side or bottom strip is forced negative so that the one test below rejects
    // it; with breite 800, clientX 600 gives x 590, which is more than 580 and so falls outside.
    if (x > breite - kViewRightMargin) x = -11;
    if (y > hoehe - kViewBottomMargin) y = -11;
    if (x < 0 || y < 0) return std::nullopt;
    return ViewPoint{x, y};
}

ToolOperation OperationFor(ToolMode mode, HeldAction action) {
    if (action == HeldAction::None) return ToolOperation::None;
    const bool first = action == HeldAction::First;
    switch (mode) {
        case ToolMode::PointHeightMode: return first ? ToolOperation::RaisePoint : ToolOperation::LowerPoint;
        case ToolMode::RaiseLowerMode: return first ? ToolOperation::RaiseToLevel : ToolOperation::LowerToLevel;
        case ToolMode::LevelMode: return first ? ToolOperation::SetLevel : ToolOperation::SetNegativeLevel;
        // Smoothing, painting and placing have no second action.
        case ToolMode::SmoothMode: return first ? ToolOperation::Smooth : ToolOperation::None;
        case ToolMode::PaintMode: return first ? ToolOperation::Paint : ToolOperation::None;
        case ToolMode::PlaceMode: return first ? ToolOperation::Place : ToolOperation::None;
        case ToolMode::SelectMode: return first ? ToolOperation::Select : ToolOperation::CancelSelection;
    }
    // Reached only for a mode value outside the enum.
    return ToolOperation::None;
}

const char* StrokeLabel(ToolOperation op) {
    switch (op) {
        case ToolOperation::RaisePoint: return "raise point";
        case ToolOperation::LowerPoint: return "lower point";
        case ToolOperation::RaiseToLevel: return "raise";
        case ToolOperation::LowerToLevel: return "lower";
        case ToolOperation::SetLevel: return "level";
        case ToolOperation::SetNegativeLevel: return "negative level";
        case ToolOperation::Smooth: return "smooth";
        case ToolOperation::Paint: return "paint";
        // Operations that are not strokes share this label.
        default: return "edit";
    }
}

}  // namespace orv::editing
