#pragma once

// The terrain settings of the whole run, made once when the scene is set up.

#include <OgrePrerequisites.h>

#include <cstdint>
#include <memory>

namespace Ogre {
class Terrain;
class TerrainGlobalOptions;
class TerrainGroup;
}  // namespace Ogre

namespace orv::world {

struct TerrainLighting {
    // The baked lightmap costs seconds of background work per loaded or edited tile with
    // relief; the editor leaves it off and lights the terrain per pixel instead.
    bool lightmap = false;
};

// Light: the scene's light. The terrain looks the same at every distance (no composite map);
// the composite map distance, three quarters of the view distance, is set for engines that use it.
std::unique_ptr<Ogre::TerrainGlobalOptions> CreateTerrainOptions(Ogre::Light* light,
                                                                 std::int64_t viewDistance,
                                                                 TerrainLighting lighting = {});

// Switches the baked lightmap for tiles built from now on (the benchmark compares both).
void SetTerrainLightmap(Ogre::TerrainGlobalOptions& options, bool enabled);

}  // namespace orv::world
