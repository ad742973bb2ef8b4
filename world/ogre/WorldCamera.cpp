/*
 * Sets up the sky dome and a fresh camera for a newly opened world, and places that camera above
 * the ground at the world's centre. SetupWorldCamera runs the helpers in order: sky, then camera
 * replacement, then viewport hookup, then clip distances, then ReturnCameraToCentre.
 * ReturnCameraToCentre is also callable on its own. It turns the camera's node, streams the tiles
 * around position (0, 0) through the TileStreamer, and then reads the terrain height there to set
 * the camera's height.
 */
#include "world/ogre/WorldCamera.h"

#include "world/core/DataFolder.h"
#include "world/core/TilePosition.h"
#include "world/ogre/TileStreamer.h"

#include <OgreCamera.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTarget.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

namespace orv::world {
namespace {

const char* const kSkyMaterial = "OrvSkyDome";
const char* const kCameraName = "OrvWorldCamera";
const Ogre::Vector3 kFirstLookAt(50, 20, 50);

// The material is built once per group and found by name afterwards. Lighting is off so the clouds
// texture shows at full colour. Depth writes are off so the dome never hides terrain.
void ShowSkyDome(Ogre::SceneManager* scene, const std::string& group, Ogre::Real viewDistance) {
    auto& materials = Ogre::MaterialManager::getSingleton();
    Ogre::MaterialPtr sky = materials.getByName(kSkyMaterial, group);
    if (!sky) {
        sky = materials.create(kSkyMaterial, group);
        Ogre::Pass* pass = sky->getTechnique(0)->getPass(0);
        pass->setLightingEnabled(false);
        pass->setDepthWriteEnabled(false);
        pass->createTextureUnitState(data::texture::Clouds);
    }
    // Drawn first without depth, so it only needs to lie inside the far clip distance.
    scene->setSkyDome(true, kSkyMaterial, kSkyCurvature, 8, viewDistance / 2, true, Ogre::Quaternion::IDENTITY,
                      16, 16, -1, group);
}

// kCameraName is fixed, so the previous camera and its node are destroyed before a camera of the
// same name is created. A null previous camera skips that step.
Ogre::Camera* ReplaceCamera(Ogre::SceneManager* scene, Ogre::Camera* previous) {
    if (previous) {
        Ogre::SceneNode* node = previous->getParentSceneNode();
        scene->destroyCamera(previous);
        if (node) scene->destroySceneNode(node);
    }
    Ogre::Camera* camera = scene->createCamera(kCameraName);
    // The aspect ratio follows whichever viewport shows the camera, so resizing the view needs no
    // extra call.
    camera->setAutoAspectRatio(true);
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode();
    // Turning about the world's vertical axis keeps the horizon level, also for lookAt.
    node->setFixedYawAxis(true);
    node->attachObject(camera);
    return camera;
}

// A null view leaves the camera unshown. A view without viewports gets one covering all of it at
// z-order 0.
void ShowInView(Ogre::RenderTarget* view, Ogre::Camera* camera) {
    if (!view) return;
    // Reusing the view's viewport keeps what the shell set on it (material scheme, overlays).
    if (view->getNumViewports() > 0)
        view->getViewport(0)->setCamera(camera);
    else
        view->addViewport(camera, 0, 0, 0, 1, 1);
}

}  // namespace

// An empty skyGroup falls back to the default resource group. The far clip equals viewDistance and
// the sky dome sits at half of it, so a distance of 4000 puts the dome at 2000.
WorldCameraResult SetupWorldCamera(const WorldCameraScene& setup, TileStreamer& streamer) {
    const std::string group = setup.skyGroup.empty() ? Ogre::RGN_DEFAULT : setup.skyGroup;
    ShowSkyDome(setup.scene, group, static_cast<Ogre::Real>(setup.viewDistance));

    WorldCameraResult result;
    result.camera = ReplaceCamera(setup.scene, setup.previous);
    ShowInView(setup.view, result.camera);
    result.camera->setNearClipDistance(kCameraNear);
    result.camera->setFarClipDistance(static_cast<Ogre::Real>(setup.viewDistance));
    // tilesLoaded comes straight from the streaming pass at the centre.
    result.tilesLoaded = ReturnCameraToCentre(*result.camera, streamer);
    return result;
}

bool ReturnCameraToCentre(Ogre::Camera& camera, TileStreamer& streamer) {
    // Turned from the origin as created, then lifted above the ground there.
    Ogre::SceneNode* node = camera.getParentSceneNode();
    // Position and orientation are reset first, so lookAt aims from the origin no matter where the
    // camera was. The orientation is kept when the node is lifted afterwards.
    node->setPosition(Ogre::Vector3::ZERO);
    node->setOrientation(Ogre::Quaternion::IDENTITY);
    node->lookAt(kFirstLookAt, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);

    // Streaming must finish before the height query, since the terrain at (0, 0) has to be loaded
    // to give its height.
    const bool loaded = streamer.StreamTilesNow(0, 0);

    const World& world = streamer.world();
    // The ground height is taken at world position (0, 0) within the tile that contains it. The
    // camera ends kCameraHeightAboveGround above that point.
    const TileIndex origin = TileOfPosition(streamer.rules(), world.tilesPerSide(), 0, 0);
    const float ground = streamer.TerrainHeight(origin.row, origin.col, 0, 0);
    node->setPosition(0, ground + kCameraHeightAboveGround, 0);
    return loaded;
}

}  // namespace orv::world
