/*
 * Tests the graphics window description, the two enabling rules, the storing of selections and the
 * start-up plans, all without a window or an engine. Each test builds a Settings value, changes a
 * few fields and compares the resulting description, stored file or plan with hand-worked numbers.
 */
#include "app/graphics/core/GraphicsChoices.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/core/Identifiers.h"
#include "app/core/StartupFacts.h"
#include "app/graphics/core/GraphicsPlan.h"
#include "app/language/LanguageEntries.h"
#include "app/settings/SettingsFile.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

namespace g = gadget;

// Collects the literal suffix of each item, which is the whole text of items that have no language
// entry.
std::vector<std::string> Suffixes(const ControlDescription& c) {
    std::vector<std::string> texts;
    for (const EntryText& item : c.items) texts.push_back(item.suffix);
    return texts;
}

// Checks every row's ids, label entry, geometry, item count and the selection taken from the
// stored settings.
TEST(GraphicsWindowDescription, RowsItemsAndSelectionsOfTheStoredSettings) {
    Settings settings;
    settings.AA = 2;
    settings.Schattenart = 1;
    settings.Schattengroesse = 7;
    settings.Filterungsart = 1;
    settings.AnisotrFilterung = 5;
    // Each stored value here lies inside its choice's items, so each one must come back as the
    // selection.
    settings.Sichtdistanz = 9;
    const PanelDescription window = GraphicsWindowDescription(settings);

    struct Row {
        int label, labelEntry, choice, y;
        std::size_t items;
        std::int64_t selected;
    };
    // Rows are 50 apart from y = 10. The counts 4, 2, 10, 4, 8 and 10 are the item counts; shadow
    // type has only the 2 offered types.
    const Row rows[] = {
        {22, lang::kGraphicsLabelAntiAliasing, 23, 10, 4, 2},
        {24, lang::kGraphicsLabelShadowType, 25, 60, 2, 1},
        {26, lang::kGraphicsLabelShadowSize, 27, 110, 10, 7},
        {28, lang::kGraphicsLabelFiltering, 29, 160, 4, 1},
        {30, lang::kGraphicsLabelAnisotropy, 31, 210, 8, 5},
        {48, lang::kGraphicsLabelViewDistance, 49, 260, 10, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.choice);
        const ControlDescription* label = window.Find(row.label);
        const ControlDescription* choice = window.Find(row.choice);
        ASSERT_TRUE(label && choice);
        EXPECT_EQ(label->text.entry, row.labelEntry);
        EXPECT_EQ(label->text.suffix, ":");
        // Labels sit at x 10 and choice boxes at x 270, both 250 × 40, on the same y.
        EXPECT_EQ((std::array{label->x, label->y, label->width, label->height}), (std::array{10, row.y, 250, 40}));
        EXPECT_EQ(choice->kind, ControlKind::Choice);
        EXPECT_EQ((std::array{choice->x, choice->y, choice->width, choice->height}), (std::array{270, row.y, 250, 40}));
        EXPECT_EQ(choice->items.size(), row.items);
        EXPECT_EQ(choice->value, row.selected);
    }
    // "None" in the chosen language: the filtering list's own first entry; the technique's
    // name has no entry.
    const ControlDescription& shadowTypes = *window.Find(g::kShadowTypeChoice);
    // The first shadow type reuses the filtering list's "None" entry, so it shows in the chosen
    // language.
    EXPECT_EQ(shadowTypes.items.at(0).entry, lang::kFilteringChoice0);
    // -1 marks an item with no language entry, so "Modulative" is shown as it is.
    EXPECT_EQ(shadowTypes.items.at(1).entry, -1);
    EXPECT_EQ(Suffixes(shadowTypes), (std::vector<std::string>{"", "Modulative"}));
    // A stored type the window no longer offers selects nothing.
    settings.Schattenart = 3;
    // Type 3 is stored but not offered, since only 2 items exist, so nothing is selected.
    EXPECT_EQ(GraphicsWindowDescription(settings).Find(g::kShadowTypeChoice)->value, kNoSelection);
    EXPECT_EQ(window.Find(g::kShadowSizeChoice)->items.front().suffix, "1024");
    // The ends of the lists are the largest values: shadow size 10240, view distance 2560 and
    // anisotropy 16.
    EXPECT_EQ(window.Find(g::kShadowSizeChoice)->items.back().suffix, "10240");
    EXPECT_EQ(window.Find(g::kViewDistanceChoice)->items.back().suffix, "2560");
    EXPECT_EQ(window.Find(g::kAnisotropyChoice)->items.back().suffix, "16");
    EXPECT_EQ(window.Find(g::kAntiAliasingChoice)->items[3].entry, lang::kAntiAliasingChoice3);
    EXPECT_EQ(window.Find(g::kFilteringChoice)->items[0].entry, lang::kFilteringChoice0);

    const ControlDescription* button = window.Find(g::kGraphicsButton);
    // The close button is 290 × 40 at (400, 420), inside the 700 × 500 window.
    EXPECT_EQ((std::array{button->x, button->y, button->width, button->height}), (std::array{400, 420, 290, 40}));
    EXPECT_EQ(button->text.entry, lang::kCloseButton);
}

TEST(GraphicsWindowDescription, EnablingAtOpen) {
    Settings settings;  // shadow type 0, filtering 0
    PanelDescription window = GraphicsWindowDescription(settings);
    // Shadow size starts enabled even with type 0, although ShadowSizeEnabledFor(0) is false; the
    // rule acts only when the type changes.
    EXPECT_TRUE(window.Find(g::kShadowSizeChoice)->enabled) << "starts enabled whatever the shadow type";
    // Anisotropy starts disabled unless filtering is 3 (anisotropic).
    EXPECT_FALSE(window.Find(g::kAnisotropyChoice)->enabled);
    settings.Filterungsart = 3;
    window = GraphicsWindowDescription(settings);
    EXPECT_TRUE(window.Find(g::kAnisotropyChoice)->enabled);
}

TEST(GraphicsWindowDescription, StoredValuesOutsideTheItemsSelectNothing) {
    Settings settings;
    // Each value is just outside its list: AA 4 of 4 items, shadow type -1, shadow size 10 of 10,
    // filtering 99, anisotropy 8 of 8 and view distance 10 of 10.
    settings.AA = 4;
    settings.Schattenart = -1;
    settings.Schattengroesse = 10;
    settings.Filterungsart = 99;
    settings.AnisotrFilterung = 8;
    settings.Sichtdistanz = 10;
    const PanelDescription window = GraphicsWindowDescription(settings);
    for (const GraphicsChoice& choice : GraphicsChoices())
        EXPECT_EQ(window.Find(choice.choiceId)->value, kNoSelection) << choice.choiceId;
}

TEST(GraphicsRules, ShadowSizeAndAnisotropyEnabling) {
    // Only type 0 disables shadow size; any other value, even -1, enables it.
    EXPECT_FALSE(ShadowSizeEnabledFor(0));
    for (std::int64_t type : {1, 2, 3, -1}) EXPECT_TRUE(ShadowSizeEnabledFor(type)) << type;
    EXPECT_TRUE(AnisotropyEnabledFor(3));
    // Only filtering 3 enables anisotropy; every other value, in range or not, disables it.
    for (std::int64_t kind : {0, 1, 2, -1, 4}) EXPECT_FALSE(AnisotropyEnabledFor(kind)) << kind;
}

TEST(StoreGraphicsSettings, WritesChosenKeysAndFieldsOnly) {
    test::TempDir dir;
    const std::string path = (dir / "EinstellungenMapEditor.pref").string();
    // The file starts with every key set, so an untouched key can be told apart from a rewritten
    // one.
    test::WriteFile(path, "AA = 1\nSchattenart = 0\nSchattengroesse = 0\nFilterungsart = 0\n"
                          "Anisotr. Filterung = 2\nSichtdistanz = 4\n");
    Settings settings;
    settings.AA = 1;
    settings.AnisotrFilterung = 2;
    settings.Sichtdistanz = 4;
    {
        SettingsFile file;
        // The file stays open while storing, and Close inside the block writes it before it is
        // reopened.
        ASSERT_TRUE(file.Open(path));
        // Anti-aliasing and anisotropy have no selection: their keys stay as they are.
        StoreGraphicsSettings({kNoSelection, 3, 7, 3, kNoSelection, 9}, settings, file);
        ASSERT_TRUE(file.Close());
    }
    // The Settings fields of unselected choices keep their values, as the keys do.
    EXPECT_EQ(settings.AA, 1);
    EXPECT_EQ(settings.Schattenart, 3);
    EXPECT_EQ(settings.Schattengroesse, 7);
    EXPECT_EQ(settings.Filterungsart, 3);
    EXPECT_EQ(settings.AnisotrFilterung, 2);
    EXPECT_EQ(settings.Sichtdistanz, 9);

    SettingsFile again;
    ASSERT_TRUE(again.Open(path));
    // -5 appears in no stored key, so a missing key would show up as -5.
    EXPECT_EQ(again.Read("AA", -5), 1);
    EXPECT_EQ(again.Read("Schattenart", -5), 3);
    EXPECT_EQ(again.Read("Schattengroesse", -5), 7);
    EXPECT_EQ(again.Read("Filterungsart", -5), 3);
    // The AnisotrFilterung field is stored under the key "Anisotr. Filterung".
    EXPECT_EQ(again.Read("Anisotr. Filterung", -5), 2);
    EXPECT_EQ(again.Read("Sichtdistanz", -5), 9);
    again.Close();
}

TEST(GraphicsPlan, DefaultSettings) {
    const Settings defaults;
    EXPECT_EQ(AntiAliasingSamples(defaults.AA), 0);
    const auto shadows = PlanShadows(defaults, ViewDistanceOf(defaults.Sichtdistanz));
    ASSERT_TRUE(shadows);
    EXPECT_EQ(shadows->technique, ShadowTechnique::None);
    // A far distance of 128 means ViewDistanceOf gives 256 for the default view distance.
    EXPECT_EQ(shadows->farDistance, 128.0f);
    EXPECT_EQ(shadows->colour, (std::array<std::uint8_t, 3>{150, 150, 150}));
    // The default shadow size index gives the first size, 1024.
    EXPECT_EQ(shadows->textureSize, 1024);
    const auto filtering = PlanTextureFiltering(defaults);
    ASSERT_TRUE(filtering);
    EXPECT_EQ(filtering->filter, TextureFilter::None);
}

TEST(GraphicsPlan, AntiAliasingLevels) {
    const std::pair<std::int64_t, std::optional<int>> cases[] = {
        {0, 0}, {1, 2}, {2, 4}, {3, 8}, {4, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [aa, samples] : cases) EXPECT_EQ(AntiAliasingSamples(aa), samples) << aa;

    EXPECT_EQ(ChooseSamples(8, {0, 2, 4, 8, 16}), 8);
    EXPECT_EQ(ChooseSamples(8, {0, 2, 4}), 4);
    // 6 is too high and 0 does not beat the starting 0, so the result is 0.
    EXPECT_EQ(ChooseSamples(4, {0, 6}), 0);
    // An empty offer, such as a render system without an FSAA option, gives 0.
    EXPECT_EQ(ChooseSamples(2, {}), 0);
    EXPECT_EQ(ChooseSamples(0, {2, 4}), 0);
}

TEST(GraphicsPlan, ShadowsOfEachTypeAndOutOfRangeValues) {
    Settings settings;
    settings.Schattenart = 3;
    settings.Schattengroesse = 7;
    auto plan = PlanShadows(settings, 1024);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->technique, ShadowTechnique::TextureAdditive);
    // Index 7 gives 8192, and the far distance is half of 1024.
    EXPECT_EQ(plan->textureSize, 8192);
    EXPECT_EQ(plan->farDistance, 512.0f);

    // A shadow size beyond the list takes the nearest valid one.
    const std::pair<std::int64_t, std::int64_t> sizes[] = {{10, 10240}, {1000, 10240}, {-1, 1024}};
    for (const auto& [index, size] : sizes) {
        settings.Schattengroesse = index;
        EXPECT_EQ(PlanShadows(settings, 256)->textureSize, size) << index;
    }
    for (std::int64_t type : {-1, 4, 100}) {
        settings.Schattenart = type;
        // Unknown types give no plan, even though the size index is valid.
        EXPECT_FALSE(PlanShadows(settings, 256)) << type;
    }
}

TEST(GraphicsPlan, ShadowTypesThatAreNotOfferedFallBackToNone) {
    for (std::int64_t type : {0, 1, -1, 4}) EXPECT_EQ(ShadowTypeFallback(type), std::nullopt) << type;
    // Only the stored but not offered types 2 and 3 fall back to 0.
    for (std::int64_t type : {2, 3}) EXPECT_EQ(ShadowTypeFallback(type), 0) << type;
}

TEST(GraphicsPlan, TextureFilteringAndAnisotropy) {
    Settings settings;
    settings.Filterungsart = 3;
    settings.AnisotrFilterung = 7;
    EXPECT_EQ(PlanTextureFiltering(settings)->filter, TextureFilter::Anisotropic);
    // Index 7 gives 2 × 8 = 16.
    EXPECT_EQ(PlanTextureFiltering(settings)->maxAnisotropy, 16u);
    settings.AnisotrFilterung = 0;
    EXPECT_EQ(PlanTextureFiltering(settings)->maxAnisotropy, 2u);
    settings.AnisotrFilterung = -40;  // would otherwise be a negative level
    EXPECT_EQ(PlanTextureFiltering(settings)->maxAnisotropy, 2u);
    settings.AnisotrFilterung = 1000;
    EXPECT_EQ(PlanTextureFiltering(settings)->maxAnisotropy, 16u);

    settings.Filterungsart = 2;
    EXPECT_EQ(PlanTextureFiltering(settings)->filter, TextureFilter::Trilinear);
    for (std::int64_t kind : {-1, 4}) {
        settings.Filterungsart = kind;
        // Filtering kinds outside 0 … 3 give no plan.
        EXPECT_FALSE(PlanTextureFiltering(settings)) << kind;
    }
}

}  // namespace
}  // namespace orv::app
