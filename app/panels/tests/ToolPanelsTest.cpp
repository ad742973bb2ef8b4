/*
 * Checks the panel descriptions that ObjectPanel, TerrainPanel and TexturePanel build from the
 * tool settings and a placed tree. It also checks the way back: CopyPanelValues reads control
 * values by id into ToolSettings and returns the editing call of the active tool, and
 * StoreTreeLife and TakeWholeTreeValues fill a tree's life fields. Panels are compared by control
 * id, kind, place, range, value, enabling and failure text. RoundForSpin fixes how float settings
 * become spin values. Values coming back from a panel are faked with PanelValues, whose reader
 * answers nothing for an id it does not hold, as a missing control would.
 */
#include "app/panels/core/ToolPanels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/core/Identifiers.h"
#include "app/language/LanguageEntries.h"
#include "rules/client/RulesApi.h"
#include "support/TestRules.h"

namespace orv::app {
namespace {

namespace g = gadget;

// Returns the control ids in the order the panel lists them, so one comparison pins both the set
// of controls and their order.
std::vector<int> Ids(const PanelDescription& panel) {
    std::vector<int> ids;
    for (const ControlDescription& c : panel.controls) ids.push_back(c.id);
    return ids;
}

// Builds a tree with only its four life fields set; every other field keeps the default of
// world::PlacedTree.
world::PlacedTree Tree(std::int64_t life, std::int64_t lifeMax, std::int64_t lifeTime, std::int64_t lifeTimeMax) {
    world::PlacedTree tree;
    tree.life = life;
    tree.lifeMax = lifeMax;
    tree.lifeTime = lifeTime;
    tree.lifeTimeMax = lifeTimeMax;
    return tree;
}

// With the first argument false, the panel drops the last four ids and keeps the order of the
// rest.
TEST(ObjectPanel, ControlsInTableOrderWithAndWithoutTreeFields) {
    const ToolSettings tools;
    const world::PlacedTree tree;
    EXPECT_EQ(Ids(ObjectPanel(true, tools, tree)),
              (std::vector<int>{35, 36, 37, 33, 34, 38, 39, 40, 41, 42, 43, 44, 45}));
    EXPECT_EQ(Ids(ObjectPanel(false, tools, tree)), (std::vector<int>{35, 36, 37, 33, 34, 38, 39, 40, 41}));
}

TEST(ObjectPanel, ValuesRangesEnablingAndPlaces) {
    ToolSettings tools;
    tools.angle = 44.6f;
    const PanelDescription panel = ObjectPanel(true, tools, Tree(11, 22, 33, 44));

    struct Expect {
        int id;
        int x, y, width;
        std::int64_t minimum, maximum, value;
        bool enabled;
    };
    // The angle spin shows 45 because the 44.6 setting is rounded for the spin. The two maximum
    // spins are disabled, while life and life time stay editable. Every spin is 80 wide, 40 high
    // and 50 below the one before it.
    const Expect spins[] = {
        {g::kAngleSpin, 80, 100, 80, 1, 359, 45, true},
        {g::kLifeSpin, 80, 150, 80, 0, 1000000, 11, true},
        {g::kLifeMaxSpin, 80, 200, 80, 0, 1000000, 22, false},
        {g::kLifeTimeSpin, 80, 250, 80, 0, 1000000, 33, true},
        {g::kLifeTimeMaxSpin, 80, 300, 80, 0, 1000000, 44, false},
    };
    for (const Expect& e : spins) {
        SCOPED_TRACE(e.id);
        const ControlDescription* c = panel.Find(e.id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, ControlKind::Spin);
        EXPECT_EQ(c->x, e.x);
        EXPECT_EQ(c->y, e.y);
        EXPECT_EQ(c->width, e.width);
        EXPECT_EQ(c->height, 40);
        EXPECT_EQ(c->minimum, e.minimum);
        EXPECT_EQ(c->maximum, e.maximum);
        EXPECT_EQ(c->value, e.value);
        EXPECT_EQ(c->enabled, e.enabled);
    }

    // Only the middle option starts selected; the three form one group of options.
    EXPECT_EQ(panel.Find(g::kOption0)->value, 0);
    EXPECT_EQ(panel.Find(g::kOption1)->value, 1);
    EXPECT_EQ(panel.Find(g::kOption2)->value, 0);
    EXPECT_EQ(panel.Find(g::kOption2)->y, 70);
    EXPECT_EQ(panel.Find(g::kOption2)->width, 180);
    EXPECT_EQ(panel.Find(g::kOption2)->height, 20);

    // A label's text is a language entry held apart from its suffix, here the colon.
    const ControlDescription* label = panel.Find(g::kLifeTimeMaxLabel);
    EXPECT_EQ(label->text.entry, lang::kObjectLifeTimeMaxLabel);
    EXPECT_EQ(label->text.suffix, ":");
    EXPECT_EQ(label->width, 60);
}

// With the fourth argument false, all four life spins are disabled. Each value must still lie in
// its spin's range, so a stored 0 needs a minimum of 0.
TEST(ObjectPanel, ACarriedObjectsStoredValuesAreShownAsStoredAndOnly) {
    // A new tree has lived 0: the spin shows 0, not its old minimum 1.
    const PanelDescription panel = ObjectPanel(true, ToolSettings{}, Tree(0, 82000, 0, 1500), false);
    for (const int id : {g::kLifeSpin, g::kLifeMaxSpin, g::kLifeTimeSpin, g::kLifeTimeMaxSpin}) {
        SCOPED_TRACE(id);
        const ControlDescription* spin = panel.Find(id);
        ASSERT_NE(spin, nullptr);
        EXPECT_GE(spin->value, spin->minimum);
        EXPECT_FALSE(spin->enabled) << "what is carried is shown, not edited";
    }
    EXPECT_EQ(panel.Find(g::kLifeTimeSpin)->value, 0);
}

TEST(ObjectPanel, CheckedCreationsCarryTheirMessages) {
    const PanelDescription panel = ObjectPanel(true, ToolSettings{}, world::PlacedTree{});
    // Each control whose creation is checked carries a FailureText made of a language entry and a
    // suffix. The map lists every such control, and any control not in the map must carry none.
    const std::map<int, FailureText> expected = {
        {g::kOption0, {lang::kObjectOptionFailed, "\n(1996)"}},
        {g::kOption1, {lang::kObjectOptionFailed, "\n(1997)"}},
        {g::kOption2, {lang::kObjectOptionFailed, "\n(1998)"}},
        {g::kAngleLabel, {lang::kTextLabelFailed, "\n(1999)"}},
        {g::kAngleSpin, {lang::kObjectAngleSpinFailed, "\n(2001)"}},
        {g::kLifeLabel, {lang::kTextLabelFailed, "\n(2003)"}},
        {g::kLifeMaxLabel, {lang::kTextLabelFailed, "\n(2007)"}},
        {g::kLifeTimeLabel, {lang::kTextLabelFailed, "\n(2013)"}},
        {g::kLifeTimeMaxLabel, {lang::kTextLabelFailed, "\n(2017)"}},
    };
    for (const ControlDescription& c : panel.controls) {
        SCOPED_TRACE(c.id);
        const auto it = expected.find(c.id);
        if (it == expected.end()) {
            EXPECT_FALSE(c.failure.has_value());  // the life spins are not checked
        } else {
            ASSERT_TRUE(c.failure.has_value());
            EXPECT_EQ(*c.failure, it->second);
        }
    }
}

TEST(TerrainPanel, FourTabsWithTheirSpins) {
    ToolSettings tools;
    tools.brushes[0].value = 1.5f;
    tools.brushes[1].radius = 20;
    tools.brushes[1].value = 3;
    tools.brushes[2].radius = 40;
    tools.brushes[2].value = 5;
    tools.brushes[3].radius = 6.4f;
    // Brush settings are floats, so the rows below expect 1.5 to become 2 and 6.4 to become 6.
    const PanelDescription panel = TerrainPanel(tools);

    const ControlDescription& tabs = panel.controls.front();
    EXPECT_EQ(tabs.id, g::kTerrainTabs);
    EXPECT_EQ(tabs.kind, ControlKind::TabPanel);
    EXPECT_EQ(tabs.width, 200);
    EXPECT_EQ(tabs.height, 420);
    ASSERT_EQ(tabs.items.size(), 4u);
    EXPECT_EQ(tabs.items[0].entry, lang::kTerrainTabPoint);
    EXPECT_EQ(tabs.items[1].entry, lang::kTerrainTabRaiseLower);
    EXPECT_EQ(tabs.items[2].entry, lang::kTerrainTabSetLevel);
    EXPECT_EQ(tabs.items[3].entry, lang::kTerrainTabSmooth);
    // The tab panel's failure text has an empty suffix, unlike the suffixes the texture panel's
    // controls carry.
    EXPECT_EQ(*tabs.failure, (FailureText{lang::kTerrainTabsFailed, ""}));

    struct Expect {
        int labelId, labelEntry, spinId, tab, y;
        std::int64_t value;
    };
    // Each row is a label and its spin on one tab. Tab 0 has only a value row at y 80, tab 3 only
    // a radius row at y 20, and tabs 1 and 2 have both.
    const Expect rows[] = {
        {10, lang::kTerrainValueLabel, 11, 0, 80, 2},
        {12, lang::kRadiusLabel, 13, 1, 20, 20},
        {14, lang::kTerrainValueLabel, 15, 1, 80, 3},
        {16, lang::kRadiusLabel, 17, 2, 20, 40},
        {18, lang::kTerrainValueLabel, 19, 2, 80, 5},
        {20, lang::kRadiusLabel, 21, 3, 20, 6},
    };
    // One tab panel plus a label and a spin per row gives 1 + 2 * 6 = 13 controls, so no control
    // exists outside the table.
    EXPECT_EQ(panel.controls.size(), 1u + 2 * std::size(rows));
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.spinId);
        const ControlDescription* label = panel.Find(e.labelId);
        const ControlDescription* spin = panel.Find(e.spinId);
        ASSERT_TRUE(label && spin);
        EXPECT_EQ(label->tab, e.tab);
        EXPECT_EQ(label->text.entry, e.labelEntry);
        EXPECT_EQ(label->text.suffix, ":");
        EXPECT_EQ(label->x, 0);
        EXPECT_EQ(label->width, 60);
        EXPECT_EQ(label->y, e.y);
        EXPECT_EQ(spin->tab, e.tab);
        EXPECT_EQ(spin->x, 70);
        EXPECT_EQ(spin->width, 90);
        EXPECT_EQ(spin->y, e.y);
        EXPECT_EQ(spin->minimum, 1);
        EXPECT_EQ(spin->maximum, 1000);
        EXPECT_EQ(spin->value, e.value);
    }
}

// Default ToolSettings show 0 in every spin, even though these spins have a minimum of 1.
TEST(TerrainPanel, FirstUseShowsTheZeroStartValues) {
    for (const ControlDescription& c : TerrainPanel(ToolSettings{}).controls) {
        if (c.kind == ControlKind::Spin) {
            EXPECT_EQ(c.value, 0) << c.id;
        }
    }
}

TEST(TexturePanel, ListPreviewAndRadius) {
    ToolSettings tools;
    tools.paint.layer = 1;
    tools.paint.radius = 12.5f;
    const PanelDescription panel = TexturePanel(tools);
    EXPECT_EQ(Ids(panel), (std::vector<int>{6, 7, 8, 9}));

    const ControlDescription* list = panel.Find(g::kTextureList);
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[0].entry, lang::kTextureItem0);
    EXPECT_EQ(list->items[1].entry, lang::kTextureItem1);
    // The list's value is the selected index, here layer 1.
    EXPECT_EQ(list->value, 1);
    EXPECT_EQ(*list->failure, (FailureText{lang::kTextureListFailed, "\n(2461)"}));

    const ControlDescription* image = panel.Find(g::kTexturePreview);
    EXPECT_EQ(image->kind, ControlKind::Image);
    EXPECT_EQ(image->y, 240);
    EXPECT_EQ(image->width, 170);
    EXPECT_EQ(image->height, 180);
    EXPECT_EQ(*image->failure, (FailureText{lang::kTexturePreviewFailed, "\n(2465)"}));

    EXPECT_EQ(*panel.Find(g::kTextureRadiusLabel)->failure, (FailureText{lang::kTextLabelFailed, "\n(2466)"}));
    const ControlDescription* radius = panel.Find(g::kTextureRadiusSpin);
    EXPECT_EQ(radius->x, 90);
    EXPECT_EQ(radius->y, 190);
    // 12.5 rounds half away from zero to 13.
    EXPECT_EQ(radius->value, 13);
    EXPECT_EQ(radius->maximum, 1000);
}

// A label that needs more room moves the control it names: that must be the spin on its row.
TEST(ToolPanels, EveryLabelNamesTheSpinOnItsRow) {
    for (const PanelDescription& panel :
         {ObjectPanel(true, ToolSettings{}, world::PlacedTree{}), TerrainPanel(ToolSettings{}), TexturePanel(ToolSettings{})}) {
        for (const ControlDescription& c : panel.controls) {
            if (c.kind != ControlKind::Text) continue;
            SCOPED_TRACE(c.id);
            const ControlDescription* buddy = panel.Find(c.buddy);
            ASSERT_NE(buddy, nullptr);
            EXPECT_EQ(buddy->kind, ControlKind::Spin);
            EXPECT_EQ(buddy->y, c.y);
            EXPECT_EQ(buddy->tab, c.tab);
            // The check is strict: the spin must start right of the label's right edge, as with
            // terrain's 70 > 0 + 60.
            EXPECT_GT(buddy->x, c.x + c.width);
        }
    }
}

TEST(TexturePanel, LayerOutsideTheListSelectsNothing) {
    // The list holds two items, so 2 is already outside it. The negative layer and 1 << 40, which
    // needs more than 32 bits, must select nothing as well.
    for (std::int64_t layer : {-1LL, 2LL, 1LL << 40}) {
        ToolSettings tools;
        tools.paint.layer = layer;
        EXPECT_EQ(TexturePanel(tools).Find(g::kTextureList)->value, kNoSelection) << layer;
    }
}

TEST(RoundForSpin, RoundsHalfAwayFromZeroAndNeverOverflows) {
    // NaN gives 0, and values beyond the int64 range stop at its limits instead of overflowing.
    // 999.5 shows that halves round up, here to 1000, the spins' maximum.
    const std::pair<float, std::int64_t> cases[] = {
        {0.0f, 0},   {0.5f, 1},   {-0.5f, -1}, {2.49f, 2}, {999.5f, 1000},
        {std::nanf(""), 0},
        {1e30f, std::numeric_limits<std::int64_t>::max()},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(RoundForSpin(in), out) << in;
}

// A panel as the per-frame copy sees it: control values by id.
struct PanelValues {
    // An id missing here reads as a control that does not exist.
    std::map<int, std::int64_t> values;
    ControlValueReader Reader() const {
        // The reader captures this, so it is valid only while the PanelValues lives. A temporary
        // built inside a call's argument list lives until that call returns.
        return [this](int id) -> std::optional<std::int64_t> {
            const auto it = values.find(id);
            if (it == values.end()) return std::nullopt;
            return it->second;
        };
    }
};

TEST(CopyPanelValues, TerrainCopiesOnlyTheSelectedTab) {
    // The value under key 5 picks the tab. Tab 1 copies spins 13 and 15 into brushes[1], and every
    // other brush keeps what it had.
    const PanelValues panel{{{5, 1}, {11, 7}, {13, 30}, {15, 4}, {17, 50}, {19, 6}, {21, 8}}};
    ToolSettings tools;
    tools.brushes[0].value = -1;
    tools.brushes[2].radius = -2;
    CopyPanelValues(tool::kTerrain, panel.Reader(), tools);
    EXPECT_EQ(tools.brushes[1].radius, 30);
    EXPECT_EQ(tools.brushes[1].value, 4);
    EXPECT_EQ(tools.brushes[0].value, -1);       // other tabs keep their last copied values
    EXPECT_EQ(tools.brushes[2].radius, -2);
    EXPECT_EQ(tools.brushes[3].radius, 0);

    // Tab 3 has only spin 21, its radius, and copying it leaves brushes[1] as it was.
    const PanelValues smooth{{{5, 3}, {21, 9}}};
    CopyPanelValues(tool::kTerrain, smooth.Reader(), tools);
    EXPECT_EQ(tools.brushes[3].radius, 9);
    EXPECT_EQ(tools.brushes[1].radius, 30);
}

TEST(CopyPanelValues, TextureCopiesSelectionAndRadius) {
    ToolSettings tools;
    CopyPanelValues(tool::kTexture, PanelValues{{{6, 1}, {9, 25}}}.Reader(), tools);
    EXPECT_EQ(tools.paint.layer, 1);
    EXPECT_EQ(tools.paint.radius, 25);
    CopyPanelValues(tool::kTexture, PanelValues{{{6, kNoSelection}, {9, 25}}}.Reader(), tools);
    EXPECT_EQ(tools.paint.layer, kNoSelection);
}

TEST(CopyPanelValues, OtherToolsAndMissingControlsCopyNothing) {
    ToolSettings tools;
    tools.brushes[0].value = 3;
    tools.paint.radius = 4;
    // Every control that a terrain or texture call would read is present, so copying nothing shows
    // that the tool alone decides.
    const PanelValues everything{{{5, 0}, {6, 1}, {9, 99}, {11, 99}}};
    for (int tool : {tool::kSelection, tool::kWholeTree, 10, tool::kPlayerStone})
        CopyPanelValues(tool, everything.Reader(), tools);
    EXPECT_EQ(tools.brushes[0].value, 3);
    EXPECT_EQ(tools.paint.radius, 4);

    // A terrain tool whose panel is not (yet) there, or a tab without its spin.
    CopyPanelValues(tool::kTerrain, PanelValues{}.Reader(), tools);
    CopyPanelValues(tool::kTerrain, PanelValues{{{5, 0}}}.Reader(), tools);
    // Tab 7 names no tab, so spin 11 is not read even though it is there.
    CopyPanelValues(tool::kTerrain, PanelValues{{{5, 7}, {11, 1}}}.Reader(), tools);
    EXPECT_EQ(tools.brushes[0].value, 3);
}

TEST(CopyPanelValues, GivesTheCallOfTheToolWithItsTabsValues) {
    using editing::ToolMode;
    const PanelValues values{{{6, 1}, {9, 9}, {11, 11}, {13, 13}, {15, 15}, {17, 17}, {19, 19}, {21, 21}}};
    struct Case {
        int tab;
        ToolMode mode;
        float radius, value;
    };
    // A tab without a radius or value spin gives 0 for it: tab 0 has no radius and tab 3 no value.
    for (const Case& c : {Case{0, ToolMode::PointHeightMode, 0, 11}, Case{1, ToolMode::RaiseLowerMode, 13, 15},
                          Case{2, ToolMode::LevelMode, 17, 19}, Case{3, ToolMode::SmoothMode, 21, 0}}) {
        // Each case gets a fresh copy of the values and fresh ToolSettings, so no tab sees values
        // copied for another.
        PanelValues panel = values;
        panel.values[g::kTerrainTabs] = c.tab;
        ToolSettings tools;
        const std::optional<editing::ToolParams> call = CopyPanelValues(tool::kTerrain, panel.Reader(), tools);
        ASSERT_TRUE(call && std::holds_alternative<editing::BrushParams>(*call)) << c.tab;
        const auto& brush = std::get<editing::BrushParams>(*call);
        EXPECT_EQ(brush.mode, c.mode) << c.tab;
        EXPECT_EQ(brush.radius, c.radius) << c.tab;
        EXPECT_EQ(brush.value, c.value) << c.tab;
    }

    ToolSettings tools;
    const auto paint = CopyPanelValues(tool::kTexture, values.Reader(), tools);
    ASSERT_TRUE(paint && std::holds_alternative<editing::PaintParams>(*paint));
    EXPECT_EQ(std::get<editing::PaintParams>(*paint).radius, 9);
    EXPECT_EQ(std::get<editing::PaintParams>(*paint).layer, 1);
    // The selection tool gets a call even though it reads no panel value.
    const auto select = CopyPanelValues(tool::kSelection, values.Reader(), tools);
    EXPECT_TRUE(select && std::holds_alternative<editing::SelectParams>(*select));
    // The placing tools act through their preview; headings have no tool.
    for (int item : {3, tool::kWholeTree, 10, tool::kPlayerStone, -1})
        EXPECT_FALSE(CopyPanelValues(item, values.Reader(), tools)) << item;
}

TEST(StoreTreeLife, EachLifeSpinFeedsItsField) {
    world::PlacedTree tree = Tree(1, 2, 3, 4);
    EXPECT_TRUE(StoreTreeLife(g::kLifeSpin, 10, tree));
    EXPECT_TRUE(StoreTreeLife(g::kLifeMaxSpin, 20, tree));
    EXPECT_TRUE(StoreTreeLife(g::kLifeTimeSpin, 30, tree));
    EXPECT_TRUE(StoreTreeLife(g::kLifeTimeMaxSpin, 40, tree));
    EXPECT_EQ(tree.life, 10);
    EXPECT_EQ(tree.lifeMax, 20);
    EXPECT_EQ(tree.lifeTime, 30);
    EXPECT_EQ(tree.lifeTimeMax, 40);
    // An id that is not a life spin returns false and leaves the tree unchanged.
    EXPECT_FALSE(StoreTreeLife(g::kAngleSpin, 5, tree));
    EXPECT_FALSE(StoreTreeLife(g::kTextureRadiusSpin, 5, tree));
    EXPECT_EQ(tree.life, 10);
}

TEST(WholeTree, TakesTheRulesLibraryValuesAndKeepsLifeTime) {
    const rules::RulesApi& api = orv::test::TestRules();
    world::PlacedTree tree = Tree(1, 2, 77, 4);
    // This sets life and lifeMax both to BaumLebenMax(4) and lifeTimeMax to BaumLebenZeitMax(4),
    // and keeps the lifeTime of 77 already there.
    TakeWholeTreeValues(api, tree);
    EXPECT_EQ(tree.lifeMax, api.BaumLebenMax(4));
    EXPECT_EQ(tree.life, api.BaumLebenMax(4));
    EXPECT_EQ(tree.lifeTimeMax, api.BaumLebenZeitMax(4));
    EXPECT_EQ(tree.lifeTime, 77);
    // A positive maximum keeps the equality checks from passing on an all-zero tree.
    EXPECT_GT(tree.lifeMax, 0);

    // The panel then shows what the template holds: 39 and 41 alike, 45 the life time maximum.
    const PanelDescription panel = ObjectPanel(true, ToolSettings{}, tree);
    EXPECT_EQ(panel.Find(g::kLifeSpin)->value, panel.Find(g::kLifeMaxSpin)->value);
    EXPECT_EQ(panel.Find(g::kLifeTimeMaxSpin)->value, api.BaumLebenZeitMax(4));
}

}  // namespace
}  // namespace orv::app
