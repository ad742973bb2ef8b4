#include "world/ogre/TerrainOptions.h"

#include <OgreLight.h>
#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainMaterialGeneratorA.h>

namespace orv::world {
namespace {

Ogre::TerrainMaterialGeneratorA::SM2Profile* ProfileOf(Ogre::TerrainGlobalOptions& options) {
    return dynamic_cast<Ogre::TerrainMaterialGeneratorA::SM2Profile*>(
        options.getDefaultMaterialGenerator()->getActiveProfile());
}

}  // namespace

std::unique_ptr<Ogre::TerrainGlobalOptions> CreateTerrainOptions(Ogre::Light* light,
                                                                 std::int64_t viewDistance,
                                                                 TerrainLighting lighting) {
    auto options = std::make_unique<Ogre::TerrainGlobalOptions>();
    if (light) options->setLightMapDirection(light->getDerivedDirection());
    options->setCompositeMapDistance(static_cast<Ogre::Real>(viewDistance) * 3 / 4);
    options->setMaxPixelError(8);
    // The engine's far look (the composite map, beyond the distance above) is lit without the
    // light's colour and without specular, so far ground showed brighter and flatter than the
    // same ground near, with a line between them that moved as the camera or an edit did. The
    // terrain is drawn with the near material at every distance: one look, and no composite
    // map to redraw whenever a tile loads or is edited.
    if (auto* profile = ProfileOf(*options)) profile->setCompositeMapEnabled(false);
    SetTerrainLightmap(*options, lighting.lightmap);
    return options;
}

void SetTerrainLightmap(Ogre::TerrainGlobalOptions& options, bool enabled) {
    if (auto* profile = ProfileOf(options)) profile->setLightmapEnabled(enabled);
}

}  // namespace orv::world
