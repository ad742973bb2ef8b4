#include "editing/ogre/TerrainPick.h"

#include <OgreCamera.h>
#include <OgreViewport.h>
#include <Terrain/OgreTerrainGroup.h>

#include "world/ogre/TileStreamer.h"

namespace orv::editing {

Ogre::Ray ViewRay(const Ogre::Camera& camera, ViewPoint view, double devicePixelRatio) {
    const Ogre::Viewport* viewport = camera.getViewport();
    const double width = viewport ? viewport->getActualWidth() : 1;
    const double height = viewport ? viewport->getActualHeight() : 1;
    return camera.getCameraToViewportRay(static_cast<Ogre::Real>(static_cast<double>(view.x) * devicePixelRatio / width),
                                         static_cast<Ogre::Real>(static_cast<double>(view.y) * devicePixelRatio / height));
}

std::optional<TerrainHit> PickTerrain(const world::TileGrid& grid, const Ogre::Ray& ray) {
    std::optional<TerrainHit> nearest;
    const std::int64_t n = grid.tilesPerSide();
    for (std::int64_t row = 0; row < n; ++row) {
        for (std::int64_t col = 0; col < n; ++col) {
            const world::WorldTile& tile = grid.cell(row, col);
            if (tile.state != world::Loaded || !tile.terrain) continue;
            // No distance limit: the group measures it to the middle of a tile, which may lie
            // beyond a nearer hit on that tile's near side.
            const Ogre::TerrainGroup::RayResult result = world::ToTerrainGroup(tile.terrain)->rayIntersects(ray);
            if (!result.hit) continue;
            const double distance = ray.getOrigin().distance(result.position);
            // On a tie the first tile in grid order stays.
            if (nearest && distance >= nearest->distance) continue;
            nearest = TerrainHit{row, col, result.position.x, result.position.y, result.position.z, distance};
        }
    }
    return nearest;
}

}  // namespace orv::editing
