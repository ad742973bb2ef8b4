#include "world/ogre/TileStaticGeometry.h"

#include "world/core/WorldConstants.h"
#include "world/ogre/TileEntities.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStaticGeometry.h>

namespace orv::world {
namespace {

// Tall enough for any terrain; the region starts below zero so that relief under sea level
// stays in the one region.
constexpr Ogre::Real kRegionHeight = 10000;

void AddPart(Ogre::StaticGeometry* batch, EntityHandle* handle) {
    Ogre::Entity* entity = ToEntity(handle);
    if (!entity) return;
    Ogre::SceneNode* node = entity->getParentSceneNode();
    if (!node) return;
    batch->addEntity(entity, node->_getDerivedPosition(), node->_getDerivedOrientation(), Ogre::Vector3::UNIT_SCALE);
}

void ShowPart(EntityHandle* handle) {
    if (Ogre::Entity* entity = ToEntity(handle)) entity->setVisible(true);
}

// The parts of the tile's trees that its batch holds: every part of a tree on the ground.
template <class Visit>
void ForEachBatchedPart(const WorldTile& tile, Visit visit) {
    for (const PlacedTree& tree : tile.trees) {
        if (tree.lifted) continue;
        visit(tree.rootEntity);
        visit(tree.trunkEntity);
        visit(tree.leavesEntity);
        for (const BranchSlot& slot : tree.branches)
            if (slot.present) visit(slot.entity);
    }
}

}  // namespace

void FreeTileStaticGeometry(Ogre::SceneManager* scene, WorldTile& tile) {
    if (!tile.staticGeometry) return;
    scene->destroyStaticGeometry(ToStaticGeometry(tile.staticGeometry));
    tile.staticGeometry = nullptr;
}

bool BuildTileStaticGeometry(Ogre::SceneManager* scene, TileGrid& grid, int64_t row, int64_t col,
                             std::string* error) {
    WorldTile& tile = grid.cell(row, col);
    FreeTileStaticGeometry(scene, tile);
    Ogre::StaticGeometry* batch = nullptr;
    try {
        batch = scene->createStaticGeometry("tile" + std::to_string(row) + "X" + std::to_string(col));
        const auto worldSide = static_cast<Ogre::Real>(TileSize * grid.tilesPerSide());
        batch->setRegionDimensions(Ogre::Vector3(worldSide, kRegionHeight, worldSide));
        batch->setOrigin(Ogre::Vector3(0, -kRegionHeight / 2, 0));
        batch->setCastShadows(true);
        tile.staticGeometry = reinterpret_cast<StaticGeometryHandle*>(batch);

        ForEachBatchedPart(tile, [batch](EntityHandle* part) { AddPart(batch, part); });
        batch->build();
    } catch (const Ogre::Exception& failure) {
        if (error) *error = failure.getDescription();
        // A half-built batch is not drawn; the parts show themselves instead.
        FreeTileStaticGeometry(scene, tile);
        ForEachBatchedPart(tile, ShowPart);
        return false;
    }
    return true;
}

}  // namespace orv::world
