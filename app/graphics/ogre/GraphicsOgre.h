#pragma once

// The graphics options applied to OGRE once, at start-up.

#include <OgreCommon.h>
#include <OgreMaterial.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/panels/core/ControlDescription.h"
#include "app/settings/Settings.h"

namespace Ogre {
class RenderSystem;
class SceneManager;
}  // namespace Ogre

namespace orv::app {

// Anti-aliasing is chosen when the render window is created: these are the creation parameters
// for the stored choice, limited to the levels the render system offers. Empty when the stored
// value leaves the engine's default.
Ogre::NameValuePairList AntiAliasingParams(const Settings& settings, Ogre::RenderSystem& renderSystem);

struct MaterialEntry {
    std::string name;
    Ogre::MaterialPtr material;
};
using FilteredMaterials = std::vector<MaterialEntry>;

// Shadow technique, far distance, colour and texture size of the scene.
void ApplyShadows(Ogre::SceneManager& scene, const Settings& settings, std::int64_t viewDistance);

// Looks up the four filtered materials among the parsed material scripts. The first one that
// does not exist gives the start-up message naming it.
std::optional<FailureText> RegisterFilteredMaterials(FilteredMaterials& materials);

void ApplyTextureFiltering(const FilteredMaterials& materials, const Settings& settings);

// Shadows, then the material list and its texture filtering. Returns the message of a missing
// material, for the start-up check.
std::optional<FailureText> ApplyGraphicsSettings(Ogre::SceneManager& scene, const Settings& settings,
                                                 std::int64_t viewDistance, FilteredMaterials& materials);

}  // namespace orv::app
