/*
 * Builds an entity's orientation from its record angles, given in degrees, through a rotation
 * matrix composed in Y, X, Z order.
 */
#include "world/ogre/EntityAngles.h"

#include <OgreMatrix3.h>

namespace orv::world {

Ogre::Quaternion OrientationFromAngles(const EntityAngles& angles) {
    Ogre::Matrix3 rotation;
    rotation.FromEulerAnglesYXZ(Ogre::Degree(angles.yaw), Ogre::Degree(angles.pitch), Ogre::Degree(angles.roll));
    return Ogre::Quaternion(rotation);
}

}  // namespace orv::world
