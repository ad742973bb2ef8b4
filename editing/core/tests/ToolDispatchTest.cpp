/*
 * Tests two dispatch steps that have no state: PointerInView turns a pointer position into a point
 * in the view, or into nothing when the pointer lies in a margin. ChooseAction picks the held
 * action from the two buttons, and OperationFor maps a tool mode and an action to the operation
 * that runs.
 */
#include "editing/core/ToolDispatch.h"

#include <gtest/gtest.h>

namespace orv::editing {
namespace {

TEST(PointerInView, ViewOffsetAndMargins) {
    struct Case {
        std::int64_t x, y, breite, hoehe;
        std::optional<ViewPoint> view;
    };
    // The view starts 10 in from the left and top edges, and a view point is the pointer minus 10.
    // With a 1024 by 768 window, x = 814 maps to 804 but 815 is rejected, and y = 713 maps to 703
    // but 714 is rejected.
    const Case cases[] = {
        {10, 10, 1024, 768, ViewPoint{0, 0}},
        {9, 10, 1024, 768, std::nullopt},
        {10, 9, 1024, 768, std::nullopt},
        {814, 100, 1024, 768, ViewPoint{804, 90}},
        {815, 100, 1024, 768, std::nullopt},
        {100, 713, 1024, 768, ViewPoint{90, 703}},
        {100, 714, 1024, 768, std::nullopt},
        {-1, -1, 1024, 768, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto view = PointerInView(c.x, c.y, c.breite, c.hoehe);
        ASSERT_EQ(view.has_value(), c.view.has_value()) << c.x << "," << c.y;
        if (view) {
            EXPECT_EQ(view->x, c.view->x);
            EXPECT_EQ(view->y, c.view->y);
        }
    }
}

TEST(ToolDispatch, OneHeldActionActsAndEachModeHasItsOperations) {
    EXPECT_EQ(ChooseAction(true, false), HeldAction::First);
    EXPECT_EQ(ChooseAction(false, true), HeldAction::Second);
    // Holding both buttons counts as no action, the same as holding neither.
    EXPECT_EQ(ChooseAction(true, true), HeldAction::None);
    EXPECT_EQ(ChooseAction(false, false), HeldAction::None);

    using Op = ToolOperation;
    using M = ToolMode;
    struct Case {
        ToolMode mode;
        Op first, second;
    };
    // Smoothing, painting and placing have no second operation, so their second action maps to
    // None.
    const Case cases[] = {
        {M::PointHeightMode, Op::RaisePoint, Op::LowerPoint}, {M::RaiseLowerMode, Op::RaiseToLevel, Op::LowerToLevel},
        {M::LevelMode, Op::SetLevel, Op::SetNegativeLevel},   {M::SmoothMode, Op::Smooth, Op::None},
        {M::PaintMode, Op::Paint, Op::None},                  {M::PlaceMode, Op::Place, Op::None},
        {M::SelectMode, Op::Select, Op::CancelSelection},
    };
    for (const Case& c : cases) {
        const auto mode = static_cast<int>(c.mode);
        EXPECT_EQ(OperationFor(c.mode, HeldAction::First), c.first) << mode;
        EXPECT_EQ(OperationFor(c.mode, HeldAction::Second), c.second) << mode;
        // No held action gives no operation in every mode.
        EXPECT_EQ(OperationFor(c.mode, HeldAction::None), Op::None) << mode;
    }
}

}  // namespace
}  // namespace orv::editing
