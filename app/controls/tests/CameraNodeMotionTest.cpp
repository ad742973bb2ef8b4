// A frame's motion on a real OGRE scene node (scene manager without a render system).
#include <gtest/gtest.h>

#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <cmath>
#include <memory>

#include "app/controls/ogre/CameraNodeMotion.h"

namespace orv::app::controls {
namespace {

class CameraNodeMotionTest : public ::testing::Test {
protected:
    CameraNodeMotionTest() {
        log.createLog("", true, false, true);  // no log file, nothing printed
        root = std::make_unique<Ogre::Root>("", "", "");
        scene = root->createSceneManager();
        node = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(100, 7, 50));
    }
    ~CameraNodeMotionTest() override { root.reset(); }

    Ogre::Vector3 Facing() const { return node->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z; }
    Ogre::Vector3 Right() const { return node->getOrientation() * Ogre::Vector3::UNIT_X; }

    Ogre::LogManager log;
    std::unique_ptr<Ogre::Root> root;
    Ogre::SceneManager* scene = nullptr;
    Ogre::SceneNode* node = nullptr;
};

TEST_F(CameraNodeMotionTest, ForwardFollowsTheViewAfterATurn) {
    MoveCameraNode(*node, CameraTranslation(250, 100, true, false, false, false));
    EXPECT_TRUE(node->getPosition().positionEquals(Ogre::Vector3(100, 7, 25), 1e-4f));

    // The pointer moved 90 px to the right at TrackUmY 0 over one second: a quarter turn right.
    TurnCameraNode(*node, LookRotation(90, 0, 5, 0, 1000));
    EXPECT_TRUE(Facing().positionEquals(Ogre::Vector3::UNIT_X, 1e-4f));
    MoveCameraNode(*node, CameraTranslation(250, 100, true, false, true, false));
    EXPECT_TRUE(node->getPosition().positionEquals(Ogre::Vector3(125, 7, 0), 1e-3f)) << node->getPosition();
}

TEST_F(CameraNodeMotionTest, LookingUpAndAroundKeepsTheHorizonLevel) {
    for (int frame = 0; frame < 20; ++frame) {
        TurnCameraNode(*node, LookRotation(13, -7, 5, 5, 40));  // right and up, every frame
        EXPECT_NEAR(Right().y, 0.0f, 1e-4f) << "frame " << frame;
    }
    EXPECT_GT(Facing().y, 0.5f) << "pointer moved up: the view looks up";
    MoveCameraNode(*node, {0, -10});
    EXPECT_GT(node->getPosition().y, 7.0f) << "forward flies where the camera looks";
}

TEST_F(CameraNodeMotionTest, ThePitchStopsShortOfStraightUpAndDown) {
    for (const float step : {-7.0f, 7.0f}) {  // pointer moved down, then up, far past the vertical
        for (int frame = 0; frame < 60; ++frame) {
            TurnCameraNode(*node, {step, 3.0f});
            EXPECT_LT(std::abs(Facing().y), 1.0f) << "step " << step << " frame " << frame;
            EXPECT_GT(node->getOrientation().yAxis().y, 0.0f) << "upside down, step " << step;
        }
        EXPECT_NEAR(std::abs(Facing().y), std::sin(Ogre::Degree(89).valueRadians()), 1e-3f);
        EXPECT_NEAR(Right().y, 0.0f, 1e-4f);
    }
    TurnCameraNode(*node, {-30.0f, 0.0f});  // back from the top: turns at once
    EXPECT_NEAR(Facing().y, std::sin(Ogre::Degree(59).valueRadians()), 1e-3f);
}

}  // namespace
}  // namespace orv::app::controls
