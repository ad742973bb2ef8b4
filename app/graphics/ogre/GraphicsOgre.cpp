/*
 * Applies the start-up graphics plans to OGRE: multisampling as render-window creation parameters,
 * shadows on the scene manager, and texture filtering on a fixed list of materials. Each apply
 * step first asks GraphicsPlan for a plan and does nothing when there is none, so an out-of-range
 * stored value leaves OGRE's current state. ApplyGraphicsSettings runs the steps in a fixed order.
 * Shadows are set even when a material is missing, but filtering needs the registered list and so
 * runs only after every material was found.
 */
#include "app/graphics/ogre/GraphicsOgre.h"

#include <OgreConfigOptionMap.h>
#include <OgreMaterialManager.h>
#include <OgreRenderSystem.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <charconv>

#include "app/graphics/core/GraphicsPlan.h"
#include "app/language/LanguageEntries.h"

namespace orv::app {
namespace {

// The render system lists its levels as texts such as "0", "4" or "8 [Quality]".
std::vector<int> OfferedSamples(Ogre::RenderSystem& renderSystem) {
    std::vector<int> levels;
    const Ogre::ConfigOptionMap& options = renderSystem.getConfigOptions();
    const auto fsaa = options.find("FSAA");
    if (fsaa == options.end()) return levels;
    for (const Ogre::String& text : fsaa->second.possibleValues) {
        int level = 0;
        // from_chars reads only the leading number, so "8 [Quality]" gives 8; a text that does not
        // start with a digit is skipped.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
        if (error == std::errc() && end != text.data()) levels.push_back(level);
    }
    return levels;
}

// Maps the app's shadow kinds to OGRE's; None and any other value give SHADOWTYPE_NONE.
Ogre::ShadowTechnique ToOgre(ShadowTechnique technique) {
    switch (technique) {
        case ShadowTechnique::StencilModulative: return Ogre::SHADOWTYPE_STENCIL_MODULATIVE;
        case ShadowTechnique::StencilAdditive: return Ogre::SHADOWTYPE_STENCIL_ADDITIVE;
        case ShadowTechnique::TextureAdditive: return Ogre::SHADOWTYPE_TEXTURE_ADDITIVE;
        case ShadowTechnique::None: break;
    }
    return Ogre::SHADOWTYPE_NONE;
}

// Maps the app's filter kinds to OGRE's; None gives TFO_NONE.
Ogre::TextureFilterOptions ToOgre(TextureFilter filter) {
    switch (filter) {
        case TextureFilter::Bilinear: return Ogre::TFO_BILINEAR;
        case TextureFilter::Trilinear: return Ogre::TFO_TRILINEAR;
        case TextureFilter::Anisotropic: return Ogre::TFO_ANISOTROPIC;
        case TextureFilter::None: break;
    }
    return Ogre::TFO_NONE;
}

}  // namespace

Ogre::NameValuePairList AntiAliasingParams(const Settings& settings, Ogre::RenderSystem& renderSystem) {
    Ogre::NameValuePairList params;
    const std::optional<int> wanted = AntiAliasingSamples(settings.AA);
    if (!wanted) return params;
    // The value is sent as text, because OGRE takes creation parameters as name/value strings;
    // wanted 8 on a system offering up to 4 sends "4".
    params["FSAA"] = std::to_string(ChooseSamples(*wanted, OfferedSamples(renderSystem)));
    return params;
}

void ApplyShadows(Ogre::SceneManager& scene, const Settings& settings, std::int64_t viewDistance) {
    const std::optional<ShadowPlan> plan = PlanShadows(settings, viewDistance);
    if (!plan) return;
    scene.setShadowTechnique(ToOgre(plan->technique));
    scene.setShadowFarDistance(plan->farDistance);
    // The plan keeps its colour as 0 … 255 bytes, and OGRE wants 0 … 1, so 150 becomes about 0.59.
    scene.setShadowColour(Ogre::ColourValue(plan->colour[0] / 255.0f, plan->colour[1] / 255.0f,
                                            plan->colour[2] / 255.0f));
    // The largest shadow size, 10240, still fits in an unsigned short.
    scene.setShadowTextureSize(static_cast<unsigned short>(plan->textureSize));
}

std::optional<FailureText> RegisterFilteredMaterials(FilteredMaterials& materials) {
    for (std::string_view name : kFilteredMaterialNames) {
        // The lookup searches every resource group, so the materials may come from any group their
        // scripts were parsed into.
        MaterialEntry entry{std::string(name), Ogre::MaterialManager::getSingleton().getByName(
                                                   std::string(name),
                                                   Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME)};
        // Returns on the first missing name, in kFilteredMaterialNames order; entries found before
        // it stay in materials.
        if (!entry.material) return FailureText{lang::kMaterialNotFound, " (" + entry.name + ")"};
        materials.push_back(std::move(entry));
    }
    return std::nullopt;
}

void ApplyTextureFiltering(const FilteredMaterials& materials, const Settings& settings) {
    const std::optional<FilterPlan> plan = PlanTextureFiltering(settings);
    if (!plan) return;
    for (const MaterialEntry& entry : materials) {
        entry.material->setTextureFiltering(ToOgre(plan->filter));
        // The anisotropy level is set only for anisotropic filtering; for the other kinds each
        // material keeps its level.
        if (plan->filter == TextureFilter::Anisotropic)
            entry.material->setTextureAnisotropy(static_cast<int>(plan->maxAnisotropy));
    }
}

std::optional<FailureText> ApplyGraphicsSettings(Ogre::SceneManager& scene, const Settings& settings,
                                                 std::int64_t viewDistance, FilteredMaterials& materials) {
    // Shadows go first and do not depend on the materials, so they are applied even when the
    // lookup below fails.
    ApplyShadows(scene, settings, viewDistance);
    if (auto failure = RegisterFilteredMaterials(materials)) return failure;
    ApplyTextureFiltering(materials, settings);
    return std::nullopt;
}

}  // namespace orv::app
