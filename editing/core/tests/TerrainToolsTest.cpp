/*
 * Checks that each terrain tool makes the same brush calls, with the same values, as calling the
 * brush functions directly. Each case builds two one-tile fixtures, runs a two-frame stroke
 * through the tool on one and the matching brush call on the other, and then compares every height
 * and blend value. The paint test also checks that the second held action paints nothing and that
 * the ring radius follows the tool's settings.
 */
#include "editing/core/TerrainTools.h"

#include <gtest/gtest.h>

#include <functional>

#include "TerrainFixture.h"
#include "editing/core/TerrainBrushes.h"

namespace orv::editing {
namespace {

using test::TerrainFixture;

// The picked point: on the relief of the one tile.
TerrainHit PickedOn(TerrainFixture& terrain) {
    // The hit's height is read from the fixture's relief at (x, z), so the picked point lies on
    // the ground of tile (0, 0).
    const double x = 300.3, z = 200.7;
    return {0, 0, x, terrain.HeightAt(x, z), z, 0};
}

TEST(TerrainTools, EachTabAndActionRunsItsBrushWithTheTabsValues) {
    using Op = ToolOperation;
    using M = ToolMode;
    // SmoothBrush takes a float vector by reference, so the smoothing case's lambda captures this
    // one vector declared outside the table.
    std::vector<float> queue;
    struct Case {
        BrushParams params;
        HeldAction action;
        Op op;
        // The brush call that the tool should make for this case, with the radius and strength of
        // `params`; in point-height mode the second action passes the value negated, here 7
        // becomes -7.
        std::function<void(TerrainTarget&, const TerrainHit&)> direct;
    };
    const Case cases[] = {
        {{M::PointHeightMode, 0, 7}, HeldAction::First, Op::RaisePoint,
         [](TerrainTarget& t, const TerrainHit& h) { SetPointHeight(t, h.x, h.y, h.z, 7.0f); }},
        {{M::PointHeightMode, 0, 7}, HeldAction::Second, Op::LowerPoint,
         [](TerrainTarget& t, const TerrainHit& h) { SetPointHeight(t, h.x, h.y, h.z, -7.0f); }},
        {{M::RaiseLowerMode, 20, 3}, HeldAction::First, Op::RaiseToLevel,
         [](TerrainTarget& t, const TerrainHit& h) { HeightBrush(t, HeightBrushMode::RaiseToLevel, 20, 3, h.x, h.y, h.z); }},
        {{M::RaiseLowerMode, 20, 3}, HeldAction::Second, Op::LowerToLevel,
         [](TerrainTarget& t, const TerrainHit& h) { HeightBrush(t, HeightBrushMode::LowerToLevel, 20, 3, h.x, h.y, h.z); }},
        {{M::LevelMode, 30, 5}, HeldAction::First, Op::SetLevel,
         [](TerrainTarget& t, const TerrainHit& h) { HeightBrush(t, HeightBrushMode::SetLevel, 30, 5, h.x, h.y, h.z); }},
        {{M::LevelMode, 30, 5}, HeldAction::Second, Op::SetNegativeLevel,
         [](TerrainTarget& t, const TerrainHit& h) {
             HeightBrush(t, HeightBrushMode::SetNegativeLevel, 30, 5, h.x, h.y, h.z);
         }},
        {{M::SmoothMode, 25, 0}, HeldAction::First, Op::Smooth,
         [&queue](TerrainTarget& t, const TerrainHit& h) { SmoothBrush(t, 25, h.x, h.z, queue); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StrokeLabel(c.op));
        // Fresh fixtures for each case, so one case's edits never carry into the next comparison.
        TerrainFixture byTool(1), byBrush(1);
        TerrainBrushTool tool(byTool.target);
        tool.Set(c.params);
        EXPECT_EQ(tool.Mode(), c.params.mode);
        const Op op = OperationFor(tool.Mode(), c.action);
        ASSERT_EQ(op, c.op);
        const TerrainHit hit = PickedOn(byTool);
        const std::vector<test::TileData> before = byTool.Snapshot();
        tool.BeginStroke(op);
        // Two frames of one held stroke: the direct side also runs twice, so a tool that applied
        // its brush only once per stroke would fail the comparison.
        for (int frame = 0; frame < 2; ++frame) {
            tool.Apply({hit, {}, c.action, false, op});
            c.direct(byBrush.target, hit);
        }
        const std::unique_ptr<Command> step = tool.EndStroke();
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->Label(), StrokeLabel(c.op));
        EXPECT_TRUE(byTool.Same(byBrush.Snapshot()));
        // Without this check, a brush that changed nothing on both sides would still pass the
        // comparison above.
        EXPECT_FALSE(byTool.Same(before)) << "the brush changed nothing";
    }
}

TEST(TerrainTools, PaintTakesTheLayerAndRadiusAndNothingElseActs) {
    TerrainFixture byTool(1), byBrush(1);
    PaintTool tool(byTool.target);
    tool.Set({12, 1});
    const TerrainHit hit = PickedOn(byTool);
    tool.BeginStroke(ToolOperation::Paint);
    // The second action arrives with no operation; byBrush is still untouched, so any change made
    // by the tool fails the next check.
    tool.Apply({hit, {}, HeldAction::Second, false, ToolOperation::None});
    EXPECT_TRUE(byTool.Same(byBrush.Snapshot())) << "the second action paints nothing";
    tool.Apply({hit, {}, HeldAction::First, false, ToolOperation::Paint});
    TextureBrush(byBrush.target, 1, 12, hit.x, hit.z);
    ASSERT_NE(tool.EndStroke(), nullptr);
    EXPECT_TRUE(byTool.Same(byBrush.Snapshot()));
    EXPECT_EQ(tool.RingRadius(), 12);
}

}  // namespace
}  // namespace orv::editing
