#pragma once

// Static Bullet bodies of a loaded tile: the heightfield of its terrain, and a box per hidden
// tree part entity. A body's user pointer names its owner, so the handle alone frees it.

#include <OgrePrerequisites.h>

#include <vector>

#include "world/core/Handles.h"

namespace Ogre {
class Terrain;
class TerrainGlobalOptions;
class TerrainGroup;
}  // namespace Ogre

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace orv::world {

inline constexpr float kTerrainRestitution = 0.01f;
inline constexpr float kTerrainFriction = 0.3f;

// A terrain's heights as its body keeps them: rows reversed (Bullet's rows run toward +Z, the
// terrain's toward -Z), with their range. Plain values, so they may be taken off the main thread.
struct BodyHeights {
    std::vector<float> heights;
    float lowest = 0;
    float highest = 0;
};
BodyHeights BodyHeightsOf(const Ogre::Terrain& terrain);

// The heightfield of a terrain, added to the world, with the terrain's heights taken by
// BodyHeightsOf (now or before). Bullet reads them in place, so the body keeps them.
PhysicsBodyHandle* AddTerrainBody(btDiscreteDynamicsWorld* physics, const Ogre::Terrain& terrain, BodyHeights heights);

// A box around the entity's mesh bounds at the entity's place, added to the world.
PhysicsBodyHandle* AddEntityBody(btDiscreteDynamicsWorld* physics, Ogre::Entity* entity);

// Takes the body out of its world and frees it with its shape; null does nothing.
void RemoveBody(PhysicsBodyHandle* body);

inline btRigidBody* ToRigidBody(PhysicsBodyHandle* body) { return reinterpret_cast<btRigidBody*>(body); }

}  // namespace orv::world
