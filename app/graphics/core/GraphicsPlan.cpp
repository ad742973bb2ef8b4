/*
 * Turns the stored graphics settings into plain plans that the engine layer applies at start-up,
 * so the rules can be checked without OGRE. AntiAliasingSamples maps a choice to a wanted
 * multisample level, and ChooseSamples then fits that level to what the render system offers.
 * PlanShadows and PlanTextureFiltering each return nothing for an unknown kind, and clamp their
 * size or level index rather than reject it.
 */
#include "app/graphics/core/GraphicsPlan.h"

#include <algorithm>

#include "app/core/StartupFacts.h"

namespace orv::app {
namespace {
// Indexed by the stored AA choice, so choice 2 wants 4 samples.
constexpr std::array<int, 4> kSamplesByChoice = {0, 2, 4, 8};
constexpr std::int64_t kAnisotropyChoiceCount = 8;
}  // namespace

std::optional<int> AntiAliasingSamples(std::int64_t aa) {
    // Out-of-range choices such as 4 or -1 give no plan, so the engine keeps its default.
    if (aa < 0 || aa >= static_cast<std::int64_t>(kSamplesByChoice.size())) return std::nullopt;
    return kSamplesByChoice[static_cast<std::size_t>(aa)];
}

// Keeps the largest offered level not above wanted: wanted 8 with {0, 2, 4} gives 4, and wanted 4
// with {0, 6} gives 0, because 6 is too high.
int ChooseSamples(int wanted, const std::vector<int>& offered) {
    int best = 0;
    for (int level : offered)
        if (level <= wanted && level > best) best = level;
    return best;
}

std::optional<ShadowPlan> PlanShadows(const Settings& settings, std::int64_t viewDistance) {
    if (settings.Schattenart < 0 || settings.Schattenart > 3) return std::nullopt;
    ShadowPlan plan;
    plan.technique = static_cast<ShadowTechnique>(settings.Schattenart);
    // The shadows reach half the view distance, so a view distance of 1024 gives 512.
    plan.farDistance = static_cast<float>(viewDistance) / 2.0f;
    const auto sizes = MakeShadowSizeChoices();
    const std::int64_t last = static_cast<std::int64_t>(sizes.size()) - 1;
    // The size index is clamped, not rejected: 1000 takes the last size (10240) and -1 the first
    // (1024).
    const std::int64_t index = std::clamp<std::int64_t>(settings.Schattengroesse, 0, last);
    plan.textureSize = sizes[static_cast<std::size_t>(index)];
    return plan;
}

std::optional<std::int64_t> ShadowTypeFallback(std::int64_t stored) {
    // Only the stored types from kOfferedShadowTypes up to TextureAdditive, that is 2 and 3, fall
    // back; unknown values such as 4 or -1 are left to PlanShadows.
    if (stored >= kOfferedShadowTypes && stored <= static_cast<std::int64_t>(ShadowTechnique::TextureAdditive)) {
        return static_cast<std::int64_t>(ShadowTechnique::None);
    }
    return std::nullopt;
}

std::optional<FilterPlan> PlanTextureFiltering(const Settings& settings) {
    if (settings.Filterungsart < 0 || settings.Filterungsart > 3) return std::nullopt;
    FilterPlan plan;
    plan.filter = static_cast<TextureFilter>(settings.Filterungsart);
    if (plan.filter == TextureFilter::Anisotropic) {
        const std::int64_t index =
            std::clamp<std::int64_t>(settings.AnisotrFilterung, 0, kAnisotropyChoiceCount - 1);
        // The index is clamped to 0 … 7 before the level is derived: 7 gives 16, 0 gives 2, -40
        // gives 2 and 1000 gives 16.
        plan.maxAnisotropy = static_cast<unsigned>(2 * (index + 1));
    }
    return plan;
}

}  // namespace orv::app
