/*
 * Describes the object, terrain and texture panels from the current ToolSettings and tree
 * template, and copies widget values back into them. Static tables of terrain fields and life rows
 * drive both directions. The builders lay out a label and a spin for each row, while
 * CopyPanelValues and StoreTreeLife use the same member pointers to write each spin's value to the
 * field it shows. Labels name their spin as buddy, and controls checked at start-up carry a
 * FailureText.
 */
#include "app/panels/core/ToolPanels.h"

#include <array>
#include <vector>
#include <utility>

#include "app/core/Identifiers.h"
#include "app/core/Layout.h"
#include "app/language/LanguageEntries.h"
#include "rules/client/RulesApi.h"
#include "world/core/ObjectKind.h"

namespace orv::app {
namespace {

namespace g = gadget;

// Height of every label and spin made by Text and Spin.
constexpr int kControlHeight = 40;
constexpr std::int64_t kToolRangeMin = 1;
constexpr std::int64_t kToolRangeMax = 1000;
constexpr std::int64_t kAngleMin = 1;
constexpr std::int64_t kAngleMax = 359;
// A stored 0 (the life time of a new tree) is shown as 0, not raised to 1.
constexpr std::int64_t kLifeMin = 0;
constexpr std::int64_t kLifeMax = 1000000;

// Label texts get the colon appended here, so the language files must not carry one.
EntryText Label(int entry) { return {entry, ":"}; }

// A label control; buddy is the id of the control it names.
ControlDescription Text(int id, int x, int y, int width, EntryText text, int buddy) {
    ControlDescription c;
    c.id = id;
    c.buddy = buddy;
    c.kind = ControlKind::Text;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = kControlHeight;
    c.text = std::move(text);
    return c;
}

// The value is not clamped to the range here; it is stored as given.
ControlDescription Spin(int id, int x, int y, int width, std::int64_t minimum, std::int64_t maximum,
                        std::int64_t value) {
    ControlDescription c;
    c.id = id;
    c.kind = ControlKind::Spin;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = kControlHeight;
    c.minimum = minimum;
    c.maximum = maximum;
    c.value = value;
    return c;
}

// One label and spin pair of a terrain tab. Labels 60 wide at x 0, spins 90 wide at x 70.
// A field added after the numbered ones takes kAddedField for both numbers (see TerrainFieldIds).
constexpr int kAddedField = -1;
// field points into BrushParams. The same entry reads the brush when the panel is built and writes
// it in CopyPanelValues.
struct TerrainField {
    int labelId;
    int labelEntry;
    int spinId;
    int y;
    float editing::BrushParams::*field;
};

// A tab of the terrain panel; its values are the brush set of the same index in ToolSettings.
struct TerrainTab {
    int titleEntry;
    std::vector<TerrainField> fields;
};

// Tab order is the index into tools.brushes and the page number read back from kTerrainTabs.
// Radius rows sit at y 20 and value rows at y 80.
const std::array<TerrainTab, 4> kTerrainTabs = {{
    {lang::kTerrainTabPoint,
     {{g::kPointStepLabel, lang::kTerrainValueLabel, g::kPointStepSpin, 80, &editing::BrushParams::value}}},
    {lang::kTerrainTabRaiseLower,
     {{g::kRaiseLowerRadiusLabel, lang::kRadiusLabel, g::kRaiseLowerRadiusSpin, 20, &editing::BrushParams::radius},
      {g::kRaiseLowerValueLabel, lang::kTerrainValueLabel, g::kRaiseLowerValueSpin, 80,
       &editing::BrushParams::value}}},
    {lang::kTerrainTabSetLevel,
     {{g::kSetLevelRadiusLabel, lang::kRadiusLabel, g::kSetLevelRadiusSpin, 20, &editing::BrushParams::radius},
      {g::kSetLevelValueLabel, lang::kTerrainValueLabel, g::kSetLevelValueSpin, 80, &editing::BrushParams::value}}},
    {lang::kTerrainTabSmooth,
     {{g::kSmoothRadiusLabel, lang::kRadiusLabel, g::kSmoothRadiusSpin, 20, &editing::BrushParams::radius}}},
}};

struct FieldIds {
    int label;
    int spin;
};

// Each tab's field numbers: a field's own, or for an added field the next pair from
// kFirstAddedTerrainControl, counted in the order the tabs list them.
const std::vector<std::vector<FieldIds>>& TerrainFieldIds() {
    // Built once on first use. For example, if two fields were added they would get the pairs (k,
    // k+1) and (k+2, k+3), where k is kFirstAddedTerrainControl.
    static const std::vector<std::vector<FieldIds>> ids = [] {
        std::vector<std::vector<FieldIds>> all;
        int next = g::kFirstAddedTerrainControl;
        for (const TerrainTab& tab : kTerrainTabs) {
            std::vector<FieldIds>& tabIds = all.emplace_back();
            for (const TerrainField& field : tab.fields) {
                // Only spinId marks an added field; its labelId is ignored.
                if (field.spinId != kAddedField) {
                    tabIds.push_back({field.labelId, field.spinId});
                    continue;
                }
                tabIds.push_back({next, next + 1});
                next += 2;
            }
        }
        return all;
    }();
    return ids;
}

// The object panel's life rows: label, spin, and the tree template field the spin feeds.
struct LifeRow {
    int labelId;
    int labelEntry;
    const char* labelFailureSuffix;
    int spinId;
    int y;
    // editable says whether the spin can be enabled at all; treeFieldsOnly rows appear only when
    // withTreeFields is set.
    bool editable;
    bool treeFieldsOnly;
    std::int64_t world::PlacedTree::*field;
};

// Rows sit 50 apart from y 150. The two maximum rows are never editable.
const std::array<LifeRow, 4> kLifeRows = {{
    {g::kLifeLabel, lang::kObjectLifeLabel, "\n(2003)", g::kLifeSpin, 150, true, false,
     &world::PlacedTree::life},
    {g::kLifeMaxLabel, lang::kObjectLifeMaxLabel, "\n(2007)", g::kLifeMaxSpin, 200, false, false,
     &world::PlacedTree::lifeMax},
    {g::kLifeTimeLabel, lang::kObjectLifeTimeLabel, "\n(2013)", g::kLifeTimeSpin, 250, true, true,
     &world::PlacedTree::lifeTime},
    {g::kLifeTimeMaxLabel, lang::kObjectLifeTimeMaxLabel, "\n(2017)", g::kLifeTimeMaxSpin, 300, false,
     true, &world::PlacedTree::lifeTimeMax},
}};

}  // namespace

PanelDescription EmptyPanel() { return {}; }

PanelDescription ObjectPanel(bool withTreeFields, const ToolSettings& tools, const world::PlacedTree& tree,
                             bool lifeEditable) {
    PanelDescription panel;
    struct OptionRow {
        int id;
        int entry;
        int y;
        const char* failureSuffix;
    };
    constexpr OptionRow kOptions[] = {
        {g::kOption0, lang::kObjectOption35, 10, "\n(1996)"},
        {g::kOption1, lang::kObjectOption36, 40, "\n(1997)"},
        {g::kOption2, lang::kObjectOption37, 70, "\n(1998)"},
    };
    for (const OptionRow& row : kOptions) {
        ControlDescription c;
        c.id = row.id;
        c.kind = ControlKind::Option;
        c.x = 10;
        c.y = row.y;
        c.width = 180;
        c.height = 20;
        c.text = {row.entry, ""};
        // The middle option starts selected.
        c.value = row.id == g::kOption1 ? 1 : 0;
        c.failure = FailureText{lang::kObjectOptionFailed, row.failureSuffix};
        panel.controls.push_back(std::move(c));
    }

    ControlDescription angleLabel = Text(g::kAngleLabel, 10, 100, 60, Label(lang::kObjectAngleLabel), g::kAngleSpin);
    angleLabel.failure = FailureText{lang::kTextLabelFailed, "\n(1999)"};
    panel.controls.push_back(std::move(angleLabel));
    ControlDescription angle = Spin(g::kAngleSpin, 80, 100, 80, kAngleMin, kAngleMax, RoundForSpin(tools.angle));
    angle.failure = FailureText{lang::kObjectAngleSpinFailed, "\n(2001)"};
    panel.controls.push_back(std::move(angle));

    for (const LifeRow& row : kLifeRows) {
        // Without tree fields the life time rows are left out, leaving life and life max at y 150
        // and 200.
        if (row.treeFieldsOnly && !withTreeFields) continue;
        ControlDescription label = Text(row.labelId, 10, row.y, 60, Label(row.labelEntry), row.spinId);
        label.failure = FailureText{lang::kTextLabelFailed, row.labelFailureSuffix};
        panel.controls.push_back(std::move(label));
        ControlDescription spin = Spin(row.spinId, 80, row.y, 80, kLifeMin, kLifeMax, tree.*row.field);
        // A spin is enabled only when both its row and the caller allow it, so the maximum spins
        // are always disabled.
        spin.enabled = row.editable && lifeEditable;
        panel.controls.push_back(std::move(spin));
    }
    return panel;
}

PanelDescription TerrainPanel(const ToolSettings& tools) {
    PanelDescription panel;
    ControlDescription tabs;
    tabs.id = g::kTerrainTabs;
    tabs.kind = ControlKind::TabPanel;
    // The tabs stand one below the other at the panel's side (four titles in one row are wider
    // than the strip), so the panel takes the container's whole width: its pages keep the room
    // of their label and spin beside the tabs.
    tabs.width = kSidePanelWidth;
    tabs.height = 420;
    // The first tab is open at start.
    tabs.value = 0;
    for (const TerrainTab& tab : kTerrainTabs) tabs.items.push_back({tab.titleEntry, ""});
    tabs.failure = FailureText{lang::kTerrainTabsFailed, ""};
    panel.controls.push_back(std::move(tabs));

    // Tab t shows brush t. Each label at x 0 and spin at x 70 carries tab = t, so it is placed on
    // page t.
    for (int t = 0; t < static_cast<int>(kTerrainTabs.size()); ++t) {
        const editing::BrushParams& brush = tools.brushes[static_cast<std::size_t>(t)];
        const TerrainTab& tab = kTerrainTabs[static_cast<std::size_t>(t)];
        for (std::size_t f = 0; f < tab.fields.size(); ++f) {
            const TerrainField& field = tab.fields[f];
            const FieldIds ids = TerrainFieldIds()[static_cast<std::size_t>(t)][f];
            ControlDescription label = Text(ids.label, 0, field.y, 60, Label(field.labelEntry), ids.spin);
            label.tab = t;
            panel.controls.push_back(std::move(label));
            ControlDescription spin = Spin(ids.spin, 70, field.y, 90, kToolRangeMin, kToolRangeMax,
                                    RoundForSpin(brush.*field.field));
            spin.tab = t;
            panel.controls.push_back(std::move(spin));
        }
    }
    return panel;
}

PanelDescription TexturePanel(const ToolSettings& tools) {
    PanelDescription panel;
    ControlDescription list;
    list.id = g::kTextureList;
    list.kind = ControlKind::List;
    list.width = 170;
    list.height = 170;
    list.items = {{lang::kTextureItem0, ""}, {lang::kTextureItem1, ""}};
    // A layer outside the two items, say 2 or -1, shows no selection rather than an index past the
    // list.
    const bool validLayer =
        tools.paint.layer >= 0 && tools.paint.layer < static_cast<std::int64_t>(list.items.size());
    list.value = validLayer ? tools.paint.layer : kNoSelection;
    list.failure = FailureText{lang::kTextureListFailed, "\n(2461)"};
    panel.controls.push_back(std::move(list));

    ControlDescription image;
    image.id = g::kTexturePreview;
    image.kind = ControlKind::Image;
    // Placed below the list, which ends at y 170, and the radius row at y 190.
    image.y = 240;
    image.width = 170;
    image.height = 180;
    image.failure = FailureText{lang::kTexturePreviewFailed, "\n(2465)"};
    panel.controls.push_back(std::move(image));

    ControlDescription label = Text(g::kTextureRadiusLabel, 10, 190, 70, Label(lang::kRadiusLabel), g::kTextureRadiusSpin);
    label.failure = FailureText{lang::kTextLabelFailed, "\n(2466)"};
    panel.controls.push_back(std::move(label));
    panel.controls.push_back(Spin(g::kTextureRadiusSpin, 90, 190, 80, kToolRangeMin, kToolRangeMax,
                                  RoundForSpin(tools.paint.radius)));
    return panel;
}

// Takes the linden tree's maximum life and maximum life time from the rules, and sets life to
// full. lifeTime is left as it was.
void TakeWholeTreeValues(const rules::RulesApi& rules, world::PlacedTree& tree) {
    tree.lifeMax = rules.BaumLebenMax(world::LindenTreeType);
    tree.life = tree.lifeMax;
    tree.lifeTimeMax = rules.BaumLebenZeitMax(world::LindenTreeType);
}

// Finds the row by spin id and writes through its member pointer. Any other id returns false and
// leaves the tree unchanged.
bool StoreTreeLife(int controlId, std::int64_t value, world::PlacedTree& tree) {
    for (const LifeRow& row : kLifeRows) {
        if (row.spinId == controlId) {
            tree.*row.field = value;
            return true;
        }
    }
    return false;
}

std::optional<editing::ToolParams> CopyPanelValues(int currentTool, const ControlValueReader& read,
                                                   ToolSettings& tools) {
    switch (editing::KindOfTool(currentTool)) {
        case editing::ToolKind::Select: return editing::SelectParams{};
        case editing::ToolKind::TerrainBrush: {
            const std::optional<std::int64_t> tab = read(g::kTerrainTabs);
            // With no readable tab, or one outside the four, nothing is changed and no parameters
            // are returned.
            if (!tab || *tab < 0 || *tab >= static_cast<std::int64_t>(kTerrainTabs.size())) return std::nullopt;
            const auto page = static_cast<std::size_t>(*tab);
            editing::BrushParams& brush = tools.brushes[page];
            const std::vector<TerrainField>& fields = kTerrainTabs[page].fields;
            for (std::size_t f = 0; f < fields.size(); ++f)
                if (const auto value = read(TerrainFieldIds()[page][f].spin))
                    brush.*fields[f].field = static_cast<float>(*value);
            return brush;
        }
        case editing::ToolKind::Paint:
            // The list's value is stored as the layer unchanged; TexturePanel maps an out-of-range
            // layer to no selection when it draws.
            if (const auto layer = read(g::kTextureList)) tools.paint.layer = *layer;
            if (const auto radius = read(g::kTextureRadiusSpin)) tools.paint.radius = static_cast<float>(*radius);
            return tools.paint;
        // A placing tool acts through its preview, while one is there.
        case editing::ToolKind::Place:
        // None gives no parameters, as does Place.
        case editing::ToolKind::None: break;
    }
    return std::nullopt;
}

}  // namespace orv::app
