#pragma once

// Sky, camera and the first streaming pass for a freshly opened or created world. It reports
// what it did; the editor's mode and its controls are the caller's to decide.

#include <OgrePrerequisites.h>

#include <cstdint>
#include <string>

#include "world/core/WorldConstants.h"

namespace orv::world {

class TileStreamer;

inline constexpr Ogre::Real kSkyCurvature = 30;
// OGRE refuses a near distance of 0 and its own default (100) would cut away the ground
// under a low camera.
inline constexpr Ogre::Real kCameraNear = 0.5f;
inline constexpr Ogre::Real kCameraHeightAboveGround = 20;

struct WorldCameraScene {
    Ogre::SceneManager* scene = nullptr;
    Ogre::RenderTarget* view = nullptr;    // the 3D view; its first viewport shows the camera
    Ogre::Camera* previous = nullptr;      // the last world's camera, replaced (may be null)
    std::int64_t viewDistance = DefaultViewDistance;
    std::string skyGroup;                  // resource group of the sky texture; empty: default
};

struct WorldCameraResult {
    Ogre::Camera* camera = nullptr;
    // False when a tile's tree batch could not be built (reported among the tile problems).
    bool tilesLoaded = true;
};

WorldCameraResult SetupWorldCamera(const WorldCameraScene& setup, TileStreamer& streamer);

// The camera (on its own scene node) back to where a world opens it: above the ground at the
// world's centre, looking toward (50, 20, 50), with the tiles around it loaded. False as
// tilesLoaded above.
bool ReturnCameraToCentre(Ogre::Camera& camera, TileStreamer& streamer);

}  // namespace orv::world
