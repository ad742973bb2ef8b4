#include "editing/core/ToolDispatch.h"

#include <gtest/gtest.h>

namespace orv::editing {
namespace {

TEST(PointerInView, ViewOffsetAndMargins) {
    struct Case {
        std::int64_t x, y, breite, hoehe;
        std::optional<ViewPoint> view;
    };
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
    EXPECT_EQ(ChooseAction(true, true), HeldAction::None);
    EXPECT_EQ(ChooseAction(false, false), HeldAction::None);

    using Op = ToolOperation;
    struct Case {
        std::int64_t modus;
        Op first, second;
    };
    const Case cases[] = {
        {0, Op::RaisePoint, Op::LowerPoint},  {1, Op::RaiseToLevel, Op::LowerToLevel},
        {2, Op::SetLevel, Op::SetNegativeLevel}, {3, Op::Smooth, Op::None},
        {4, Op::Paint, Op::None},             {5, Op::Place, Op::None},
        {6, Op::Select, Op::CancelSelection}, {7, Op::None, Op::None},
        {-1, Op::None, Op::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OperationFor(c.modus, HeldAction::First), c.first) << c.modus;
        EXPECT_EQ(OperationFor(c.modus, HeldAction::Second), c.second) << c.modus;
        EXPECT_EQ(OperationFor(c.modus, HeldAction::None), Op::None) << c.modus;
    }
}

}  // namespace
}  // namespace orv::editing
