#pragma once

// Pitch, yaw and roll in degrees as the world records hold them, and the orientation of an
// entity. Yaw turns about Y first, then pitch about X, then roll about Z; one convention for
// the entities and the batched copies. Angles are never read back from an orientation: the
// records hold them.

#include <OgreQuaternion.h>

namespace orv::world {

struct EntityAngles {
    float pitch = 0, yaw = 0, roll = 0;
};

Ogre::Quaternion OrientationFromAngles(const EntityAngles& angles);

}  // namespace orv::world
