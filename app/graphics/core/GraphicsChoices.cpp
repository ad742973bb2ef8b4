/*
 * Describes the graphics settings window and stores its choices. A fixed table of six rows pairs
 * each label and choice box with a language entry, a row position, a settings key and a pointer to
 * the Settings field. GraphicsWindowDescription lays out a label and a box per row plus a close
 * button, preselecting each stored value. StoreGraphicsSettings writes the chosen indices back, in
 * the same row order, to the settings file and to Settings.
 */
#include "app/graphics/core/GraphicsChoices.h"

#include "app/graphics/core/GraphicsPlan.h"

#include <string>

#include "app/core/Identifiers.h"
#include "app/core/StartupFacts.h"
#include "app/language/LanguageEntries.h"
#include "app/settings/SettingKeys.h"
#include "app/settings/SettingsFile.h"

namespace orv::app {
namespace {

namespace g = gadget;

// Labels sit at x 10 and boxes at x 270, both 250 wide, which leaves a 10-pixel gap between them.
constexpr int kLabelX = 10;
constexpr int kChoiceX = 270;
constexpr int kRowWidth = 250;
constexpr int kRowHeight = 40;
// These indices switch the dependent boxes: anisotropy is enabled only at filtering 3, and shadow
// size only away from shadow type 0.
constexpr std::int64_t kFilteringAnisotropic = 3;
constexpr std::int64_t kShadowTypeNone = 0;

// Rows are 50 pixels apart starting at y 10, and their order is the index order of
// GraphicsSelections in StoreGraphicsSettings.
const std::array<GraphicsChoice, 6> kChoices = {{
    {g::kAntiAliasingLabel, lang::kGraphicsLabelAntiAliasing, g::kAntiAliasingChoice, 10,
     setting_key::AA, &Settings::AA},
    {g::kShadowTypeLabel, lang::kGraphicsLabelShadowType, g::kShadowTypeChoice, 60,
     setting_key::Schattenart, &Settings::Schattenart},
    {g::kShadowSizeLabel, lang::kGraphicsLabelShadowSize, g::kShadowSizeChoice, 110,
     setting_key::Schattengroesse, &Settings::Schattengroesse},
    {g::kFilteringLabel, lang::kGraphicsLabelFiltering, g::kFilteringChoice, 160,
     setting_key::Filterungsart, &Settings::Filterungsart},
    {g::kAnisotropyLabel, lang::kGraphicsLabelAnisotropy, g::kAnisotropyChoice, 210,
     setting_key::AnisotrFilterung, &Settings::AnisotrFilterung},
    {g::kViewDistanceLabel, lang::kGraphicsLabelViewDistance, g::kViewDistanceChoice, 260,
     setting_key::Sichtdistanz, &Settings::Sichtdistanz},
}};

// Entry -1 marks an item whose text is given literally rather than by entry number.
std::vector<EntryText> FixedItems(std::initializer_list<const char*> texts) {
    std::vector<EntryText> items;
    for (const char* text : texts) items.push_back({-1, text});
    return items;
}

template <std::size_t N>
std::vector<EntryText> NumberItems(const std::array<std::int64_t, N>& values) {
    std::vector<EntryText> items;
    for (std::int64_t v : values) items.push_back({-1, std::to_string(v)});
    return items;
}

// Builds the items for entries first to first + count - 1, each with empty literal text.
std::vector<EntryText> EntryItems(int first, int count) {
    std::vector<EntryText> items;
    for (int e = first; e < first + count; ++e) items.push_back({e, ""});
    return items;
}

// Ids outside the switch get no items, so any stored value for their box counts as invalid and
// stays unselected.
std::vector<EntryText> ItemsOf(int choiceId) {
    switch (choiceId) {
        case g::kAntiAliasingChoice: return EntryItems(lang::kAntiAliasingChoice0, 4);
        case g::kShadowTypeChoice:
            // "None" is the table's own text; the technique names have no entry.
            static_assert(kOfferedShadowTypes == 2);
            // The static_assert ties this two-item list to kOfferedShadowTypes, so the count
            // cannot drift.
            return {{lang::kFilteringChoice0, ""}, {-1, "Modulative"}};
        case g::kShadowSizeChoice: return NumberItems(MakeShadowSizeChoices());
        case g::kFilteringChoice: return EntryItems(lang::kFilteringChoice0, 4);
        case g::kAnisotropyChoice: return FixedItems({"2", "4", "6", "8", "10", "12", "14", "16"});
        case g::kViewDistanceChoice: return NumberItems(MakeViewDistanceChoices());
        default: return {};
    }
}

}  // namespace

int GraphicsWindowTitleEntry() { return lang::kGraphicsWindowTitle; }

const std::array<GraphicsChoice, 6>& GraphicsChoices() { return kChoices; }

bool ShadowSizeEnabledFor(std::int64_t shadowType) { return shadowType != kShadowTypeNone; }
bool AnisotropyEnabledFor(std::int64_t filtering) { return filtering == kFilteringAnisotropic; }

PanelDescription GraphicsWindowDescription(const Settings& settings) {
    PanelDescription window;
    for (const GraphicsChoice& choice : kChoices) {
        ControlDescription label;
        label.id = choice.labelId;
        label.kind = ControlKind::Text;
        label.x = kLabelX;
        label.y = choice.y;
        label.width = kRowWidth;
        label.height = kRowHeight;
        label.text = {choice.labelEntry, ":"};
        window.controls.push_back(std::move(label));

        ControlDescription box;
        box.id = choice.choiceId;
        box.kind = ControlKind::Choice;
        box.x = kChoiceX;
        box.y = choice.y;
        box.width = kRowWidth;
        box.height = kRowHeight;
        box.items = ItemsOf(choice.choiceId);
        const std::int64_t stored = settings.*choice.field;
        // A stored value outside the list, for example 5 with four filtering items or any negative
        // value, leaves the box unselected.
        const bool valid = stored >= 0 && stored < static_cast<std::int64_t>(box.items.size());
        box.value = valid ? stored : kNoSelection;
        // The shadow size starts enabled whatever the stored shadow type.
        if (choice.choiceId == g::kAnisotropyChoice) box.enabled = AnisotropyEnabledFor(settings.Filterungsart);
        window.controls.push_back(std::move(box));
    }
    ControlDescription button;
    button.id = g::kGraphicsButton;
    button.kind = ControlKind::Button;
    // The close button sits below the last row, which ends at y 300.
    button.x = 400;
    button.y = 420;
    button.width = 290;
    button.height = kRowHeight;
    button.text = {lang::kCloseButton, ""};
    window.controls.push_back(std::move(button));
    return window;
}

void StoreGraphicsSettings(const GraphicsSelections& selections, Settings& settings, SettingsFile& file) {
    // Selections are indexed like kChoices, and an unselected box is skipped, so its stored
    // setting stays as it was. Each value goes to the file first and then into Settings.
    for (std::size_t i = 0; i < kChoices.size(); ++i) {
        const std::int64_t index = selections[i];
        if (index == kNoSelection) continue;
        file.Write(kChoices[i].settingsKey, index);
        settings.*kChoices[i].field = index;
    }
}

}  // namespace orv::app
