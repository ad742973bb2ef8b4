#include "app/controls/ogre/CameraNodeMotion.h"

#include <OGRE/OgreSceneNode.h>

#include "app/controls/qt/SystemPointer.h"

namespace orv::app::controls {

void MoveCameraNode(Ogre::SceneNode& node, const Translation& move) {
    node.translate(Ogre::Vector3(move.x, 0, move.z), Ogre::Node::TS_LOCAL);
}

void TurnCameraNode(Ogre::SceneNode& node, const LookTurn& turn) {
    node.yaw(Ogre::Degree(turn.yawDegrees), Ogre::Node::TS_WORLD);
    node.pitch(Ogre::Degree(turn.pitchDegrees), Ogre::Node::TS_LOCAL);
}

CameraFlightHooks CameraNodeHooks(Ogre::SceneNode& node, SystemPointer& pointer) {
    CameraFlightHooks hooks;
    hooks.stepPointer = [&pointer](bool show) { pointer.Step(show); };
    hooks.moveCamera = [&node](const Translation& move) { MoveCameraNode(node, move); };
    hooks.turnCamera = [&node](const LookTurn& turn) { TurnCameraNode(node, turn); };
    return hooks;
}

}  // namespace orv::app::controls
