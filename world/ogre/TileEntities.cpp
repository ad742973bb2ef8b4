/*
 * Turns a tile's object records into scene entities and back. CreateObjectEntity puts each
 * showable record's mesh on a new child of the root node and tags that node as its own.
 * DestroyObjectEntity frees the entity, but frees the node only when it carries that tag and holds
 * nothing else. LoadTileObjects makes every record's entity, hides tree parts behind a static
 * body, and builds the tile's tree batch last, because the batch reads the parts' nodes.
 * FreeTileEntities undoes this record by record.
 */
#include "world/ogre/TileEntities.h"

#include "world/ogre/EntityAngles.h"
#include "world/ogre/TerrainBody.h"
#include "world/ogre/TileStaticGeometry.h"

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreUserObjectBindings.h>

namespace orv::world {
namespace {

// Marks the nodes made here: an entity may since hang on someone else's node (the cursor node
// while selected), which must outlive it.
const char* const kOwnNodeKey = "orvRecordNode";

}  // namespace

EntityHandle* CreateObjectEntity(Ogre::SceneManager* scene, const MeshTable& meshes, const PlacedObject& object) {
    if (!CanCreateEntity(object, meshes)) return nullptr;
    // The table holds the mesh as an opaque pointer, so the shared mesh pointer that createEntity
    // needs is looked up again by the mesh's name and group.
    const auto* mesh = reinterpret_cast<const Ogre::Mesh*>(meshes.at(object.meshId));
    Ogre::Entity* entity =
        scene->createEntity(Ogre::MeshManager::getSingleton().getByName(mesh->getName(), mesh->getGroup()));
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(
        Ogre::Vector3(static_cast<Ogre::Real>(object.x), static_cast<Ogre::Real>(object.y),
                      static_cast<Ogre::Real>(object.z)));
    node->setOrientation(OrientationFromAngles({static_cast<float>(object.pitch), static_cast<float>(object.yaw),
                                                static_cast<float>(object.roll)}));
    // DestroyObjectEntity reads this tag; a node without it is never destroyed there.
    node->getUserObjectBindings().setUserAny(kOwnNodeKey, Ogre::Any(true));
    node->attachObject(entity);
    return ToHandle(entity);
}

void DestroyObjectEntity(Ogre::SceneManager* scene, EntityHandle* handle) {
    Ogre::Entity* entity = ToEntity(handle);
    if (!entity) return;
    // Taken before destroyEntity, while the entity still exists.
    Ogre::SceneNode* node = entity->getParentSceneNode();
    scene->destroyEntity(entity);
    // A node that is not tagged, such as the cursor node, or that still holds other objects or
    // children, is left in place.
    if (node && node->getUserObjectBindings().getUserAny(kOwnNodeKey).has_value() &&
        node->numAttachedObjects() == 0 && node->numChildren() == 0)
        scene->destroySceneNode(node);
}

bool LoadTileObjects(const EngineScene& engine, World& world, int64_t row, int64_t col, std::string* error) {
    WorldTile& tile = world.grid.cell(row, col);
    // Clears the entity links left from an earlier load before LinkTreePart fills them again.
    for (PlacedTree& tree : tile.trees) ClearTreeEntities(tree);
    for (PlacedObject& object : tile.objects) {
        object.entity = CreateObjectEntity(engine.scene, world.meshTable, object);
        if (!object.entity || !object.tree) continue;
        LinkTreePart(*object.tree, object.kind, object.entity);
        // The batch draws the tree; the part's own entity stays for picking and physics.
        Ogre::Entity* entity = ToEntity(object.entity);
        // Brings the node's derived transform up to date now, so the body and the batch (AddPart
        // reads the derived position and orientation) get the record's place rather than a stale
        // one.
        entity->getParentSceneNode()->_update(true, false);
        object.body = AddEntityBody(engine.physics, entity);
        entity->setVisible(false);
    }
    // Runs after every part is linked; on failure the batch code shows the parts instead.
    return BuildTileStaticGeometry(engine.scene, world.grid, row, col, error);
}

void FreeTileEntities(const EngineScene& engine, TileGrid& grid, int64_t row, int64_t col) {
    WorldTile& tile = grid.cell(row, col);
    for (PlacedObject& object : tile.objects) {
        RemoveBody(object.body);
        object.body = nullptr;
        DestroyObjectEntity(engine.scene, object.entity);
        object.entity = nullptr;
    }
    for (PlacedTree& tree : tile.trees) ClearTreeEntities(tree);
}

}  // namespace orv::world
