/*
 * Applies moves and look turns to a camera's scene node and packages them, with the pointer's show
 * and hide, as FlyCamera's hooks.
 */
#include "app/controls/ogre/CameraNodeMotion.h"

#include <OGRE/OgreSceneNode.h>

#include <algorithm>
#include <cmath>

#include "app/controls/qt/SystemPointer.h"

namespace orv::app::controls {

void MoveCameraNode(Ogre::SceneNode& node, const Translation& move) {
    node.translate(Ogre::Vector3(move.x, 0, move.z), Ogre::Node::TS_LOCAL);
}

namespace {

// Just short of straight up and down: past the vertical the yaw about the world's axis would turn
// the view upside down.
constexpr float kMaxPitchDegrees = 89.0f;

float PitchDegrees(const Ogre::SceneNode& node) {
    const float up = (node.getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z).y;
    // The facing vector's y is the sine of the pitch; the clamp keeps rounding just past 1 from
    // giving asin a NaN.
    return Ogre::Radian(std::asin(std::clamp(up, -1.0f, 1.0f))).valueDegrees();
}

}  // namespace

void TurnCameraNode(Ogre::SceneNode& node, const LookTurn& turn) {
    node.yaw(Ogre::Degree(turn.yawDegrees), Ogre::Node::TS_WORLD);
    const float now = PitchDegrees(node);
    // For example, at 85 degrees a turn of +7 aims at 92, clamps to 89 and pitches by only 4.
    const float wanted = std::clamp(now + turn.pitchDegrees, -kMaxPitchDegrees, kMaxPitchDegrees);
    node.pitch(Ogre::Degree(wanted - now), Ogre::Node::TS_LOCAL);
}

CameraFlightHooks CameraNodeHooks(Ogre::SceneNode& node, SystemPointer& pointer) {
    CameraFlightHooks hooks;
    // The lambdas hold references, so node and pointer must outlive the hooks; returnToCentre
    // stays empty, which FlyCamera checks before calling.
    hooks.stepPointer = [&pointer](bool show) { pointer.Step(show); };
    hooks.moveCamera = [&node](const Translation& move) { MoveCameraNode(node, move); };
    hooks.turnCamera = [&node](const LookTurn& turn) { TurnCameraNode(node, turn); };
    return hooks;
}

}  // namespace orv::app::controls
