#pragma once

// The Bullet world the tiles' and tree parts' bodies live in, under earth's gravity.

#include <memory>

class btDiscreteDynamicsWorld;

namespace orv::world {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& world();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace orv::world
