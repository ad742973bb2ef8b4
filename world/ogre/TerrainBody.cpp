/*
 * Builds static Bullet bodies for terrain heightfields and entity boxes, and frees them from their
 * handle alone. Each body's heights, shape and rigid body sit in a StaticBody, which Add releases
 * into the body's user pointer. RemoveBody takes back ownership through that pointer, removes the
 * body from its world, and lets the owner's destruction free everything. BodyHeightsOf copies a
 * terrain's heights row-reversed, with their range, so AddTerrainBody can hand Bullet a field that
 * outlives the call.
 */
#include "world/ogre/TerrainBody.h"

#include <OgreEntity.h>
#include <OgreSceneNode.h>
#include <Terrain/OgreTerrain.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace orv::world {
namespace {

btVector3 ToBullet(const Ogre::Vector3& v) { return {v.x, v.y, v.z}; }

// Everything a static body needs to stay valid while it is in the world.
struct StaticBody {
    // Null when the body was added without a world; RemoveBody then skips the removal.
    btDiscreteDynamicsWorld* physics = nullptr;
    // Bullet's heightfield reads these heights in place, so they must live as long as the shape;
    // the field stays empty for entity boxes.
    BodyHeights field;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
};

PhysicsBodyHandle* Add(std::unique_ptr<StaticBody> owner, btDiscreteDynamicsWorld* physics,
                       const Ogre::Vector3& position, const Ogre::Quaternion& orientation) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, owner->shape.get());
    info.m_startWorldTransform = btTransform(
        btQuaternion(orientation.x, orientation.y, orientation.z, orientation.w), ToBullet(position));
    owner->physics = physics;
    owner->body = std::make_unique<btRigidBody>(info);
    btRigidBody* body = owner->body.get();
    // From here the StaticBody is reached only through the user pointer, which RemoveBody takes
    // back.
    body->setUserPointer(owner.release());
    if (physics) physics->addRigidBody(body);
    return reinterpret_cast<PhysicsBodyHandle*>(body);
}

}  // namespace

BodyHeights BodyHeightsOf(const Ogre::Terrain& terrain) {
    BodyHeights field;
    const int size = terrain.getSize();
    const float* source = terrain.getHeightData();
    field.heights.resize(static_cast<size_t>(size) * size);
    for (int row = 0; row < size; ++row)
        std::copy_n(source + static_cast<size_t>(size - 1 - row) * size, size,
                    field.heights.begin() + static_cast<std::ptrdiff_t>(row) * size);
    const auto [lowest, highest] = std::minmax_element(field.heights.begin(), field.heights.end());
    field.lowest = *lowest;
    field.highest = *highest;
    return field;
}

PhysicsBodyHandle* AddTerrainBody(btDiscreteDynamicsWorld* physics, const Ogre::Terrain& terrain, BodyHeights heights) {
    auto owner = std::make_unique<StaticBody>();
    const int size = terrain.getSize();
    owner->field = std::move(heights);
    const float minHeight = owner->field.lowest;
    const float maxHeight = owner->field.highest;

    auto shape = std::make_unique<btHeightfieldTerrainShape>(size, size, owner->field.heights.data(), 1.0f,
                                                             minHeight, maxHeight, 1, PHY_FLOAT, false);
    shape->setUseZigzagSubdivision(true);
    // With a 1000-unit tile of 513 points, the spacing is 1000 / 512 ≈ 1.95 units.
    const float spacing = terrain.getWorldSize() / static_cast<float>(size - 1);
    shape->setLocalScaling(btVector3(spacing, 1, spacing));
    owner->shape = std::move(shape);

    // Bullet centres the field on its height range, so the body sits at mid-height.
    Ogre::Vector3 centre = terrain.getPosition();
    centre.y += (minHeight + maxHeight) / 2;
    PhysicsBodyHandle* handle = Add(std::move(owner), physics, centre, Ogre::Quaternion::IDENTITY);
    ToRigidBody(handle)->setRestitution(kTerrainRestitution);
    ToRigidBody(handle)->setFriction(kTerrainFriction);
    return handle;
}

PhysicsBodyHandle* AddEntityBody(btDiscreteDynamicsWorld* physics, Ogre::Entity* entity) {
    const Ogre::AxisAlignedBox& bounds = entity->getBoundingBox();
    Ogre::Vector3 half(0.5f, 0.5f, 0.5f);
    Ogre::Vector3 middle = Ogre::Vector3::ZERO;
    if (bounds.isFinite()) {
        half = bounds.getHalfSize();
        middle = bounds.getCenter();
    }
    half.makeCeil(Ogre::Vector3(0.01f, 0.01f, 0.01f));  // flat meshes still get a box
    Ogre::SceneNode* node = entity->getParentSceneNode();
    const Ogre::Quaternion orientation = node ? node->_getDerivedOrientation() : Ogre::Quaternion::IDENTITY;
    const Ogre::Vector3 position = node ? node->_getDerivedPosition() : Ogre::Vector3::ZERO;
    auto owner = std::make_unique<StaticBody>();
    owner->shape = std::make_unique<btBoxShape>(ToBullet(half));
    // The box centre is the centre of the mesh bounds, turned and moved by the node's derived
    // transform; with no parent node the box sits at the origin, unrotated.
    return Add(std::move(owner), physics, position + orientation * middle, orientation);
}

void RemoveBody(PhysicsBodyHandle* handle) {
    if (!handle) return;
    btRigidBody* body = ToRigidBody(handle);
    // Owning the StaticBody again frees it, with its body and shape, when this function returns,
    // after the body has left its world.
    std::unique_ptr<StaticBody> owner(static_cast<StaticBody*>(body->getUserPointer()));
    if (owner->physics) owner->physics->removeRigidBody(body);
}

}  // namespace orv::world
