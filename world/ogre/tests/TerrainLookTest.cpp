// The terrain looks the same near and far: tiles side by side in view, and a tile whose
// distance changes as the camera moves, show one material and one light.
#include "support/WorldFixture.h"

#include <OgreCamera.h>
#include <OgreLight.h>
#include <OgreMath.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreWorkQueue.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv::test {
namespace {

constexpr float kTileCentre = 256;
constexpr float kSeenHalfWidth = 48;  // world units from the centre of the picture to its edge

class TerrainLookTest : public WorldFixture {
protected:
    // The editor's grey sun, not the rig's white one (under which a far look that leaves the
    // light's colour out cannot be told from the near one). No highlight: it moves with the
    // eye, which the pictures from different heights do not share.
    void SetUp() override {
        Ogre::Light* light = Rig().light();
        diffuse_ = light->getDiffuseColour();
        specular_ = light->getSpecularColour();
        light->setDiffuseColour(Ogre::ColourValue(0.4f, 0.4f, 0.4f));
        light->setSpecularColour(Ogre::ColourValue::Black);
    }
    void TearDown() override {
        Rig().light()->setDiffuseColour(diffuse_);
        Rig().light()->setSpecularColour(specular_);
        WorldFixture::TearDown();
    }

    // Straight down onto the tile's centre from this height, always the same ground in the
    // picture, so the texture is sampled at the same density from every height.
    Ogre::ColourValue MeanColourFrom(float height) {
        Ogre::SceneManager* scene = Rig().scene();
        Ogre::Camera* camera = scene->createCamera("look");
        camera->setNearClipDistance(1);
        camera->setFarClipDistance(4 * height);
        camera->setFOVy(Ogre::Radian(2 * std::atan(kSeenHalfWidth / height)));
        Ogre::SceneNode* node =
            scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(kTileCentre, height, kTileCentre));
        node->attachObject(camera);
        node->pitch(Ogre::Degree(-90));
        // The engine picks a terrain node's technique by its distance in the frame before.
        Rig().Snapshot(camera, 32);
        const Ogre::Image image = Rig().Snapshot(camera, 64);
        scene->destroyCamera(camera);
        scene->destroySceneNode(node);
        Ogre::ColourValue sum(0, 0, 0, 0);
        for (uint32_t y = 0; y < image.getHeight(); ++y)
            for (uint32_t x = 0; x < image.getWidth(); ++x) sum += image.getColourAt(x, y, 0);
        return sum / static_cast<float>(image.getWidth() * image.getHeight());
    }

    static float Brightness(const Ogre::ColourValue& colour) { return colour.r + colour.g + colour.b; }

    Ogre::ColourValue diffuse_;
    Ogre::ColourValue specular_;

    void Settle(Ogre::Terrain& terrain) {
        do {
            Ogre::Root::getSingleton().getWorkQueue()->processResponses();
            streamer->UpdateLoadedTerrains();
        } while (terrain.isDerivedDataUpdateInProgress());
    }
};

TEST_F(TerrainLookTest, TheSameGroundLooksAlikeNearAndBeyondTheFarDistance) {
    OpenWorld(1);
    ASSERT_TRUE(streamer->StreamTilesNow(kTileCentre, kTileCentre));
    const float far = Ogre::TerrainGlobalOptions::getSingleton().getCompositeMapDistance();
    const Ogre::ColourValue near = MeanColourFrom(far / 4);
    ASSERT_GT(Brightness(near), 0.05f) << "the tile is drawn";
    for (float height : {far / 2, far * 1.5f, far * 2.5f}) {
        const Ogre::ColourValue seen = MeanColourFrom(height);
        EXPECT_NEAR(Brightness(seen), Brightness(near), 0.05f * Brightness(near)) << "seen from " << height;
        EXPECT_NEAR(seen.g / Brightness(seen), near.g / Brightness(near), 0.02f) << "seen from " << height;
    }
}

TEST_F(TerrainLookTest, AFarTileDoesNotChangeItsLookWhenEditedAndRestored) {
    OpenWorld(1);
    ASSERT_TRUE(streamer->StreamTilesNow(kTileCentre, kTileCentre));
    const float far = Ogre::TerrainGlobalOptions::getSingleton().getCompositeMapDistance() * 1.5f;
    const Ogre::ColourValue before = MeanColourFrom(far);
    Ogre::TerrainGroup* group = GroupOf(0, 0);
    Ogre::Terrain& terrain = *TerrainOf(0, 0);
    const std::vector<float> heights(terrain.getHeightData(),
                                     terrain.getHeightData() + size_t{terrain.getSize()} * terrain.getSize());
    RaiseBlock(group, 40);
    Settle(terrain);
    std::copy(heights.begin(), heights.end(), terrain.getHeightData());
    world::MarkTileEdited(world.grid.cell(0, 0));
    world::UpdateTileTerrain(group);
    Settle(terrain);
    const Ogre::ColourValue after = MeanColourFrom(far);
    EXPECT_NEAR(Brightness(after), Brightness(before), 0.02f * Brightness(before));
    const Ogre::ColourValue near = MeanColourFrom(far / 8);
    EXPECT_NEAR(Brightness(after), Brightness(near), 0.05f * Brightness(near));
}

}  // namespace
}  // namespace orv::test
