#pragma once

// A frame's camera motion applied to the scene node that carries camera 0.

#include "app/controls/core/CameraFlight.h"

namespace Ogre {
class SceneNode;
}

namespace orv::app::controls {

class SystemPointer;

// Moves along the node's own axes: negative z is the viewing direction.
void MoveCameraNode(Ogre::SceneNode& node, const Translation& move);

// Pitch about the node's own X axis, yaw about the world's vertical axis, no roll: the horizon
// stays level however the turns add up. The pitch stops just short of straight up and down.
void TurnCameraNode(Ogre::SceneNode& node, const LookTurn& turn);

// The hooks of FlyCamera for this node and pointer.
CameraFlightHooks CameraNodeHooks(Ogre::SceneNode& node, SystemPointer& pointer);

}  // namespace orv::app::controls
