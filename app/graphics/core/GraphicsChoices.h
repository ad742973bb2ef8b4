#pragma once

// The six graphics options: the graphics settings window's choices, the rules between them,
// storing the chosen values, and what start-up applies to the engine from the stored ones.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/panels/core/ControlDescription.h"
#include "app/settings/Settings.h"

namespace orv::app {

class SettingsFile;

inline constexpr int kGraphicsWindowWidth = 700;
inline constexpr int kGraphicsWindowHeight = 500;
int GraphicsWindowTitleEntry();

// One choice box of the window with its label, the settings key it stores and its field.
struct GraphicsChoice {
    int labelId;
    int labelEntry;
    int choiceId;
    int y;
    std::string_view settingsKey;
    std::int64_t Settings::*field;
};
// In the window's order: anti-aliasing, shadow type, shadow size, filtering, anisotropy,
// view distance.
const std::array<GraphicsChoice, 6>& GraphicsChoices();

// The window's controls with the stored values selected. A stored value outside a choice's
// items selects nothing, so confirming leaves that key as it is.
PanelDescription GraphicsWindowDescription(const Settings& settings);

// Shadow size makes sense only with a shadow type; anisotropy only with anisotropic filtering.
bool ShadowSizeEnabledFor(std::int64_t shadowType);
bool AnisotropyEnabledFor(std::int64_t filtering);

// The selection of each choice box, in GraphicsChoices() order; kNoSelection when none.
using GraphicsSelections = std::array<std::int64_t, 6>;

// Writes each choice that has a selection to its key and its Settings field. Nothing reaches
// the engine: the values take effect at the next start.
void StoreGraphicsSettings(const GraphicsSelections& selections, Settings& settings, SettingsFile& file);

}  // namespace orv::app
