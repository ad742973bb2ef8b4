#pragma once

// Engine objects referenced from the world model. The core never looks inside them, so
// each is an incomplete type: an adapter stores its engine pointer here with
// reinterpret_cast (for example `reinterpret_cast<EntityHandle*>(ogreEntity)`) and casts it
// back the same way when it needs the object. A null handle means "none".

namespace orv::world {

struct EntityHandle;          // a scene entity (Ogre::Entity)
struct TerrainHandle;         // a tile's terrain group (Ogre::TerrainGroup)
struct StaticGeometryHandle;  // a tile's batch of trees (Ogre::StaticGeometry)
struct PhysicsBodyHandle;     // a physics body (btRigidBody)
struct MeshHandle;            // a loaded mesh (Ogre::Mesh)

}  // namespace orv::world
