/*
 * Checks that pitch, yaw and roll stored on objects in tile (0, 0) reach the loaded entity's scene
 * node. They must also come back unchanged after the tile streams out and in and the world is
 * saved and reloaded into a fresh World. Five standalone objects follow the turns table, and one
 * tree part comes last, so the reloaded list is compared in that order.
 */
#include "support/WorldFixture.h"

#include "world/core/WorldStorage.h"

#include <OgreEntity.h>
#include <OgreMatrix3.h>
#include <OgreSceneNode.h>

namespace orv::test {
namespace {

class RotationRoundTripTest : public WorldFixture {};

// Objects rotated by the game or by hand keep their turn through loading, streaming out and in
// again, and saving.
TEST_F(RotationRoundTripTest, StoredRotationsSurviveLoadStreamingAndSave) {
    OpenWorld(2);
    struct Turn {
        double pitch, yaw, roll;
    };
    const Turn turns[] = {{0, 90, 0}, {30, -45, 10}, {-60, 170, -20}, {0, 0, 0}, {12.5, 0, 0}};
    world::WorldTile& tile = world.grid.cell(0, 0);
    world::PlacedTree& tree = tile.trees.append();
    double x = 20;
    for (const Turn& t : turns) {
        world::PlacedObject& object = tile.objects.append();
        object.meshId = 0;
        object.kind = world::Spielerstein;
        object.treeMember = world::TreeMemberStandalone;
        // x becomes 30, 40, 50, 60, 70 in turn, so no two objects share a place.
        object.x = x += 10;
        object.z = 40;
        object.pitch = t.pitch;
        object.yaw = t.yaw;
        object.roll = t.roll;
    }
    world::PlacedObject& part = tile.objects.append();
    part.meshId = 18001;
    part.kind = world::Stamm;
    part.tree = &tree;
    part.treeMember = world::TreeMemberPart;
    part.x = part.z = 100;
    part.yaw = 33;

    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    ASSERT_EQ(tile.state, world::Loaded);
    // The entity shows the stored turn.
    const auto* node = world::ToEntity(tile.objects.at(1)->entity)->getParentSceneNode();
    Ogre::Matrix3 rotation;
    node->getOrientation().ToRotationMatrix(rotation);
    Ogre::Radian yaw, pitch, roll;
    // YXZ decomposes yaw about Y, then pitch about X, then roll about Z, so the stored angles
    // compare directly.
    rotation.ToEulerAnglesYXZ(yaw, pitch, roll);
    EXPECT_NEAR(pitch.valueDegrees(), 30, 1e-3);
    EXPECT_NEAR(yaw.valueDegrees(), -45, 1e-3);
    EXPECT_NEAR(roll.valueDegrees(), 10, 1e-3);

    ASSERT_TRUE(streamer->StreamTiles(5000, 5000));  // out
    ASSERT_EQ(tile.state, world::Unloaded);
    ASSERT_TRUE(streamer->StreamTiles(100, 100));  // and in again
    std::string error;
    ASSERT_TRUE(world::SaveWorldFiles(world.grid, folder.path(), &error)) << error;

    world::World reopened;
    ASSERT_TRUE(world::LoadWorldFiles(reopened, folder.path(), 2));
    const auto& objects = reopened.grid.cell(0, 0).objects;
    // Five turned objects plus the tree part.
    ASSERT_EQ(objects.size(), 6);
    auto it = objects.begin();
    for (const Turn& t : turns) {
        EXPECT_NEAR(it->pitch, t.pitch, 1e-3);
        EXPECT_NEAR(it->yaw, t.yaw, 1e-3);
        EXPECT_NEAR(it->roll, t.roll, 1e-3);
        ++it;
    }
    // After the loop the iterator stands on the sixth object, the tree part.
    EXPECT_NEAR(it->yaw, 33, 1e-3) << "tree parts too";
}

}  // namespace
}  // namespace orv::test
