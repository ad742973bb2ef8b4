/*
 * Turns the binding table into the controls window's control list, reading current codes and
 * sensitivities from the shared bindings, and maps field or slider numbers back to their row. One
 * table drives both layout and lookup, so its order is both the on-screen order and the search
 * order.
 */
#include "app/controls/core/ControlsWindowLayout.h"

#include <algorithm>

#include "app/core/Dispatch.h"
#include "app/core/Identifiers.h"

namespace orv::app::controls {
namespace {

namespace g = gadget;

// Twelve rows 50 apart from y 10 put the last row at 560, ending at 600, which leaves room for the
// close button from 610 to 650 inside the 660-high window.
constexpr int kRowTop = 10;
constexpr int kRowStep = 50;
constexpr int kControlWidth = 250;
constexpr int kControlHeight = 40;
constexpr int kLabelX = 10;
// Columns sit 10 apart: labels from 10 to 260, fields from 270 to 520 and sliders from 530 to 780,
// inside the 790-wide window.
constexpr int kFieldX = 270;
constexpr int kSliderX = 530;
constexpr Rect kButtonRect{kFieldX, 610, kControlWidth, kControlHeight};

}  // namespace

const std::array<BindingRow, 12> kBindingRows{{
    {g::kVorneLabel, lang::kControlsVorne, g::kVorneField, std::nullopt},
    {g::kHintenLabel, lang::kControlsHinten, g::kHintenField, std::nullopt},
    {g::kLinksLabel, lang::kControlsLinks, g::kLinksField, std::nullopt},
    {g::kRechtsLabel, lang::kControlsRechts, g::kRechtsField, std::nullopt},
    {g::kUmsehenXLabel, lang::kControlsUmsehenX, g::kUmsehenXField, g::kTrackUmXSlider},
    {g::kUmsehenYLabel, lang::kControlsUmsehenY, g::kUmsehenYField, g::kTrackUmYSlider},
    {g::kAktion1Label, lang::kControlsAktion1, g::kAktion1Field, std::nullopt},
    {g::kAktion2Label, lang::kControlsAktion2, g::kAktion2Field, std::nullopt},
    {g::kToggleZeigerLabel, lang::kControlsToggleZeiger, g::kToggleZeigerField, std::nullopt},
    {g::kToggleFPSLabel, lang::kControlsToggleFPS, g::kToggleFPSField, std::nullopt},
    {g::kToggleGeschLabel, lang::kControlsToggleGesch, g::kToggleGeschField, std::nullopt},
    {g::kZurMitteLabel, lang::kMenuZurMitte, g::kZurMitteField, std::nullopt},
}};

int SliderPosition(std::int64_t sensitivity) {
    // For example, a stored 15 shows as 10 and -3 as 0; nothing is written back.
    return static_cast<int>(std::clamp<std::int64_t>(sensitivity, kSliderMinimum, kSliderMaximum));
}

WindowDescription DescribeControlsWindow(const LanguageTable& texts, input::KeyBindings& bindings,
                                         const KeyNameFunction& keyName) {
    WindowDescription window{kWindowWidth, kWindowHeight, texts[lang::kMenuControls], {}};
    int y = kRowTop;
    for (const BindingRow& row : kBindingRows) {
        window.controls.push_back({ControlKind::Label, row.label, {kLabelX, y, kControlWidth, kControlHeight},
                                   texts[static_cast<std::size_t>(row.labelEntry)]});
        // The key lookup is dereferenced directly, so every field listed in kBindingRows needs a
        // binding key.
        const std::int64_t code = input::BindingField(bindings, *BindingKeyOf(row.field))->load();
        window.controls.push_back(
            {ControlKind::BindingField, row.field, {kFieldX, y, kControlWidth, kControlHeight}, keyName(code), code});
        // A slider row adds a third control at the same y, so the list holds 12 labels, 12 fields,
        // 2 sliders and the button.
        if (row.slider) {
            const std::int64_t sensitivity = input::BindingField(bindings, *SensitivityKeyOf(*row.slider))->load();
            window.controls.push_back({ControlKind::Slider, *row.slider, {kSliderX, y, kControlWidth, kControlHeight},
                                       {}, SliderPosition(sensitivity)});
        }
        y += kRowStep;
    }
    window.controls.push_back({ControlKind::Button, gadget::kControlsButton, kButtonRect, texts[lang::kCloseButton]});
    return window;
}

const BindingRow* RowOfField(int field) {
    for (const BindingRow& row : kBindingRows)
        if (row.field == field) return &row;
    return nullptr;
}

const BindingRow* RowOfSlider(int slider) {
    // Rows without a slider hold nullopt, which never equals an int, so only the two look rows can
    // match.
    for (const BindingRow& row : kBindingRows)
        if (row.slider == slider) return &row;
    return nullptr;
}

}  // namespace orv::app::controls
