#pragma once

// What start-up applies to the 3D engine from the stored graphics options, worked out without
// the engine. Values outside their choices leave the engine's defaults, except where noted.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/settings/Settings.h"

namespace orv::app {

// Multisampling level wanted for a stored AA choice (0 none, then 2, 4, 8); none for a value
// outside 0 … 3, which leaves the engine's default.
std::optional<int> AntiAliasingSamples(std::int64_t aa);

// The level to ask the render system for: the wanted one when offered, else the highest offered
// level below it, else none (0).
int ChooseSamples(int wanted, const std::vector<int>& offered);

enum class ShadowTechnique { None = 0, StencilModulative = 1, StencilAdditive = 2, TextureAdditive = 3 };

// The shadow types the window offers: none and stencil modulative. The additive techniques
// abort OGRE's GL3+ renderer on the terrain's materials (they have no fixed-function
// fallback), so they are not offered.
inline constexpr std::int64_t kOfferedShadowTypes = 2;

// A stored shadow type that is not offered (a hand edit, or an earlier version's choice)
// falls back to none at start-up; the start-up says so once and stores the fallback.
std::optional<std::int64_t> ShadowTypeFallback(std::int64_t stored);
inline constexpr std::string_view kShadowFallbackGerman =
    "Die gespeicherte Schattenart wird hier nicht unterst\xFCtzt. Es werden keine Schatten verwendet.";
inline constexpr std::string_view kShadowFallbackEnglish =
    "The stored shadow type is not supported here. No shadows are used.";

struct ShadowPlan {
    ShadowTechnique technique = ShadowTechnique::None;
    float farDistance = 0;
    std::array<std::uint8_t, 3> colour = {150, 150, 150};
    std::int64_t textureSize = 0;
};

// None for a shadow type outside 0 … 3. A shadow size outside 0 … 9 takes the nearest valid
// size, so a hand-edited file never leaves the shadow texture undefined.
std::optional<ShadowPlan> PlanShadows(const Settings& settings, std::int64_t viewDistance);

enum class TextureFilter { None = 0, Bilinear = 1, Trilinear = 2, Anisotropic = 3 };

struct FilterPlan {
    TextureFilter filter = TextureFilter::None;
    unsigned maxAnisotropy = 1;
};

// None for a filtering kind outside 0 … 3 (the materials stay as they are). The anisotropy is
// 2 × (AnisotrFilterung + 1), the value its choice shows; a stored index outside the choice's
// items is brought to the nearest one (2 … 16) instead of wrapping into a huge level.
std::optional<FilterPlan> PlanTextureFiltering(const Settings& settings);

// The materials whose texture filtering the settings control, in registration order.
inline constexpr std::array<std::string_view, 4> kFilteredMaterialNames = {
    "Holzende_0", "Linde_0/Blaetter", "Linde_0/Rinde", "Spielerstein"};

}  // namespace orv::app
