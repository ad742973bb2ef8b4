#include "world/ogre/EntityAngles.h"

#include <OgreMatrix3.h>

namespace orv::world {

Ogre::Quaternion OrientationFromAngles(const EntityAngles& angles) {
    Ogre::Matrix3 rotation;
    rotation.FromEulerAnglesYXZ(Ogre::Degree(angles.yaw), Ogre::Degree(angles.pitch), Ogre::Degree(angles.roll));
    return Ogre::Quaternion(rotation);
}

EntityAngles AnglesFromOrientation(const Ogre::Quaternion& orientation) {
    Ogre::Matrix3 rotation;
    orientation.ToRotationMatrix(rotation);
    Ogre::Radian yaw, pitch, roll;
    rotation.ToEulerAnglesYXZ(yaw, pitch, roll);
    return {pitch.valueDegrees(), yaw.valueDegrees(), roll.valueDegrees()};
}

}  // namespace orv::world
