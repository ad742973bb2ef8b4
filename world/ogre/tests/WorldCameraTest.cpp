/*
 * Tests for placing the world camera and for returning it to the centre, each run on the fixture's
 * 3 x 3 world streamed with a view distance of 512. The fixture keeps the rig's camera before each
 * test and gives it back to the viewport on teardown. Setup fills the scene argument from the
 * rig's scene and window, passing the camera to be replaced, or null on first opening.
 */
#include "support/WorldFixture.h"

#include "world/ogre/WorldCamera.h"

#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

#include <cmath>
#include <map>

namespace orv::test {
namespace {

class WorldCameraTest : public WorldFixture {
protected:
    void SetUp() override { rigCamera_ = Rig().window()->getViewport(0)->getCamera(); }
    // The rig's scene lives as long as the test program: the world camera a test made goes with
    // it, and the view gets the rig's camera back.
    void TearDown() override {
        Rig().window()->getViewport(0)->setCamera(rigCamera_);
        Ogre::SceneManager* scene = Rig().scene();
        // The camera table is copied into a std::map first, so destroying cameras inside the loop
        // never changes the container being walked.
        for (const auto& [name, camera] : std::map(scene->getCameras())) {
            if (camera == rigCamera_) continue;
            Ogre::SceneNode* node = camera->getParentSceneNode();
            scene->destroyCamera(camera);
            // A camera need not be attached to a node, so the node is only destroyed when there is
            // one.
            if (node) scene->destroySceneNode(node);
        }
        // The fixture's own checks for leftover problems and bodies run last, after every extra
        // camera is gone.
        WorldFixture::TearDown();
    }

    world::WorldCameraScene Setup(Ogre::Camera* previous) {
        world::WorldCameraScene setup;
        setup.scene = Rig().scene();
        setup.view = Rig().window();
        setup.previous = previous;
        setup.viewDistance = 512;
        return setup;
    }

private:
    Ogre::Camera* rigCamera_ = nullptr;
};

TEST_F(WorldCameraTest, PutsTheCameraAboveTheGroundAtTheOriginLookingUpTheDiagonal) {
    OpenWorld(3, 512);
    const Ogre::String scheme = Rig().window()->getViewport(0)->getMaterialScheme();
    const world::WorldCameraResult first = world::SetupWorldCamera(Setup(nullptr), *streamer);
    ASSERT_NE(first.camera, nullptr);
    EXPECT_TRUE(first.tilesLoaded);
    EXPECT_TRUE(Rig().scene()->isSkyDomeEnabled());
    EXPECT_EQ(Rig().window()->getViewport(0)->getCamera(), first.camera);
    EXPECT_EQ(Rig().window()->getViewport(0)->getMaterialScheme(), scheme);
    EXPECT_FLOAT_EQ(first.camera->getFarClipDistance(), 512);

    // The height map's corner pixel is grey 100; tiles up to 512 units away are loaded.
    const Ogre::Vector3 position = first.camera->getDerivedPosition();
    // Grey 100 becomes a height of 100 / 255, about 0.392, and the camera sits 20 above it, about
    // 20.392.
    EXPECT_NEAR(position.y, 100.0f / 255 + 20, 1e-4);
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.z, 0);
    EXPECT_TRUE(first.camera->getDerivedDirection().positionEquals(Ogre::Vector3(50, 20, 50).normalisedCopy(), 1e-4f));
    EXPECT_EQ(LoadedTiles(), (TileSet{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    Rig().RenderOneFrame();

    // A second world: a fresh camera replaces the first.
    const world::WorldCameraResult second = world::SetupWorldCamera(Setup(first.camera), *streamer);
    // Only one camera under this name remains, so the second setup replaced the first rather than
    // adding beside it.
    EXPECT_EQ(Rig().scene()->getCameras().count("OrvWorldCamera"), 1u);
    EXPECT_EQ(Rig().window()->getViewport(0)->getCamera(), second.camera);
    Rig().RenderOneFrame();
}

TEST_F(WorldCameraTest, ReturnsFromAnywhereToTheViewAfterOpening) {
    OpenWorld(3, 512);
    const world::WorldCameraResult opened = world::SetupWorldCamera(Setup(nullptr), *streamer);
    ASSERT_NE(opened.camera, nullptr);
    const Ogre::Vector3 home = opened.camera->getDerivedPosition();
    const Ogre::Vector3 homeLook = opened.camera->getDerivedDirection();

    // Lost: far out past the world's end, looking at the sky, turned.
    Ogre::SceneNode* node = opened.camera->getParentSceneNode();
    node->setPosition(2900, 900, -2500);
    node->pitch(Ogre::Degree(80));
    node->yaw(Ogre::Degree(130), Ogre::Node::TS_WORLD);
    // Streaming at the far point swaps the loaded tiles, so returning must load the home tiles
    // again.
    streamer->StreamTilesNow(2900, -2500);
    EXPECT_NE(LoadedTiles(), (TileSet{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));

    EXPECT_TRUE(world::ReturnCameraToCentre(*opened.camera, *streamer));
    EXPECT_TRUE(opened.camera->getDerivedPosition().positionEquals(home, 1e-4f)) << opened.camera->getDerivedPosition();
    EXPECT_TRUE(opened.camera->getDerivedDirection().positionEquals(homeLook, 1e-4f));
    // The up vector crossed with world Y is at right angles to the view direction only when the
    // camera has no roll.
    EXPECT_NEAR(opened.camera->getDerivedUp().crossProduct(Ogre::Vector3::UNIT_Y).dotProduct(
                    opened.camera->getDerivedDirection()), 0.0f, 1e-4f) << "no roll";
    EXPECT_EQ(LoadedTiles(), (TileSet{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    Rig().RenderOneFrame();
}

}  // namespace
}  // namespace orv::test
