/*
 * Owns a Bullet dynamics world together with the configuration, dispatcher, broadphase and solver
 * it points to, all kept in one heap block so their addresses stay fixed.
 */
#include "world/engine/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace orv::world {

// Members are declared in dependency order, so they are built top-down and destroyed bottom-up,
// with the world first.
struct PhysicsWorld::Parts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsWorld::PhysicsWorld() : parts_(std::make_unique<Parts>()) {
    // The y axis points up; gravity is 9.81 downward.
    parts_->world.setGravity(btVector3(0, -9.81f, 0));
}

PhysicsWorld::~PhysicsWorld() = default;

btDiscreteDynamicsWorld& PhysicsWorld::world() { return parts_->world; }

}  // namespace orv::world
