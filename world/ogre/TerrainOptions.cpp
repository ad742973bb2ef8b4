#include "world/ogre/TerrainOptions.h"

#include <OgreLight.h>
#include <OgreSceneManager.h>
#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainMaterialGeneratorA.h>

namespace orv::world {

std::unique_ptr<Ogre::TerrainGlobalOptions> CreateTerrainOptions(Ogre::Light* light,
                                                                 std::int64_t viewDistance,
                                                                 TerrainLighting lighting) {
    auto options = std::make_unique<Ogre::TerrainGlobalOptions>();
    if (light) {
        options->setLightMapDirection(light->getDerivedDirection());
        options->setCompositeMapDiffuse(light->getDiffuseColour());
        if (Ogre::SceneManager* scene = light->_getManager())
            options->setCompositeMapAmbient(scene->getAmbientLight());
    }
    options->setCompositeMapDistance(static_cast<Ogre::Real>(viewDistance) * 3 / 4);
    // The composite map is redrawn whenever a tile loads; it only shows beyond three quarters of
    // the view distance, where 2 units a texel is plenty, and the default 1024 costs ~60 ms a tile.
    options->setCompositeMapSize(kCompositeMapSize);
    options->setMaxPixelError(8);
    SetTerrainLightmap(*options, lighting.lightmap);
    return options;
}

void SetTerrainLightmap(Ogre::TerrainGlobalOptions& options, bool enabled) {
    auto generator = options.getDefaultMaterialGenerator();
    if (auto* profile = dynamic_cast<Ogre::TerrainMaterialGeneratorA::SM2Profile*>(generator->getActiveProfile()))
        profile->setLightmapEnabled(enabled);
}

}  // namespace orv::world
