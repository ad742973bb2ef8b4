#pragma once

// The scene entities of a tile's object records: made from the records when the tile loads and
// freed when it unloads. The records are the truth; nothing is read back from the entities.

#include <OgrePrerequisites.h>

#include <cstdint>
#include <string>

#include "world/core/World.h"

class btDiscreteDynamicsWorld;

namespace orv::world {

// The engine pieces the tile code works in; the shell owns them.
struct EngineScene {
    Ogre::SceneManager* scene = nullptr;
    btDiscreteDynamicsWorld* physics = nullptr;
};

inline Ogre::Entity* ToEntity(EntityHandle* handle) { return reinterpret_cast<Ogre::Entity*>(handle); }
inline EntityHandle* ToHandle(Ogre::Entity* entity) { return reinterpret_cast<EntityHandle*>(entity); }

// An entity of the record's mesh on a node of its own at the record's position and rotation.
// Null (and nothing made) for a record that cannot be shown: see CanCreateEntity.
EntityHandle* CreateObjectEntity(Ogre::SceneManager* scene, const MeshTable& meshes, const PlacedObject& object);

// Frees an entity with its node.
void DestroyObjectEntity(Ogre::SceneManager* scene, EntityHandle* entity);

// Gives every record of the tile its entity; tree parts are linked into their tree, hidden and
// given a static body, and the tile's tree batch is built. False, with the reason in
// `error`, when the batch cannot be built (the trees are then drawn unbatched).
bool LoadTileObjects(const EngineScene& engine, World& world, int64_t row, int64_t col,
                     std::string* error = nullptr);

// Frees the entity and body of every record of the tile and clears the trees' entity fields.
void FreeTileEntities(const EngineScene& engine, TileGrid& grid, int64_t row, int64_t col);

}  // namespace orv::world
