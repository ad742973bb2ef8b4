#include "support/WorldFixture.h"

#include "world/ogre/EntityAngles.h"
#include "world/ogre/TileEntities.h"
#include "world/ogre/TileStaticGeometry.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStaticGeometry.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <limits>

namespace orv::test {
namespace {

using world::PlacedObject;
using world::PlacedTree;

class TreeBatchTest : public WorldFixture {
protected:
    // A tree of nine parts at (x, z) on tile (0, 0), with the records a world file gives.
    PlacedTree& PlantTree(double x, double z) {
        world::WorldTile& tile = world.grid.cell(0, 0);
        PlacedTree& tree = tile.trees.append();
        tree.treeType = world::LindenTreeType;
        for (const auto& part : world::TreePartMeshes) {
            PlacedObject& object = tile.objects.append();
            object.meshId = part.meshId;
            object.kind = part.kind;
            object.tree = &tree;
            object.treeMember = world::TreeMemberPart;
            object.x = x;
            object.y = 3;
            object.z = z;
        }
        return tree;
    }

    PlacedObject& AddObject(int64_t meshId, int64_t kind, double x, double z) {
        PlacedObject& object = world.grid.cell(0, 0).objects.append();
        object.meshId = meshId;
        object.kind = kind;
        object.treeMember = world::TreeMemberStandalone;
        object.x = x;
        object.y = 3;
        object.z = z;
        return object;
    }

    // A camera above the tile, looking straight down at (x, z).
    Ogre::Camera* CameraAbove(double x, double z) {
        Ogre::SceneManager* scene = Rig().scene();
        Ogre::Camera* camera = scene->createCamera("above");
        camera->setNearClipDistance(1);
        camera->setFOVy(Ogre::Degree(20));
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(
            Ogre::Vector3(static_cast<float>(x), 60, static_cast<float>(z)));
        node->attachObject(camera);
        node->lookAt(Ogre::Vector3(static_cast<float>(x), 0, static_cast<float>(z)), Ogre::Node::TS_WORLD);
        return camera;
    }

    void RemoveCamera(Ogre::Camera* camera) {
        Ogre::SceneNode* node = camera->getParentSceneNode();
        Rig().scene()->destroyCamera(camera);
        Rig().scene()->destroySceneNode(node);
    }

    // The rig's parts are unlit white; the terrain below is green and grey.
    static bool DrawnAtCentre(const Ogre::Image& image) {
        const Ogre::ColourValue centre = image.getColourAt(image.getWidth() / 2, image.getHeight() / 2, 0);
        return centre.r > 0.9f && centre.g > 0.9f && centre.b > 0.9f;
    }
};

TEST_F(TreeBatchTest, ATreesNinePartsAreLinkedHiddenAndShownThroughTheBatch) {
    OpenWorld(1);
    PlacedTree& tree = PlantTree(100, 100);
    PlacedObject& stone = AddObject(0, world::Spielerstein, 300, 300);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));

    ASSERT_NE(tree.rootEntity, nullptr);
    ASSERT_NE(tree.trunkEntity, nullptr);
    ASSERT_NE(tree.leavesEntity, nullptr);
    for (int k = 0; k < world::BranchSlotCount; ++k) {
        EXPECT_EQ(tree.branches[k].present, k < 6) << k;
        EXPECT_EQ(tree.branches[k].entity != nullptr, k < 6) << k;
    }
    int parts = 0;
    for (PlacedObject& object : world.grid.cell(0, 0).objects) {
        if (&object == &stone) continue;
        ++parts;
        ASSERT_NE(object.entity, nullptr);
        EXPECT_FALSE(world::ToEntity(object.entity)->getVisible()) << "the batch draws tree parts";
        EXPECT_NE(object.body, nullptr);
    }
    EXPECT_EQ(parts, 9);
    EXPECT_TRUE(world::ToEntity(stone.entity)->getVisible());
    EXPECT_EQ(stone.body, nullptr);
    EXPECT_EQ(tree.rootEntity, world.grid.cell(0, 0).objects.front().entity);
    EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), 1 + 9);
    EXPECT_EQ(BatchVertices(world.grid.cell(0, 0).staticGeometry), 9 * kRigPartVertices);

    // Only the batch can draw the tree: its own entities are hidden.
    Ogre::Camera* camera = CameraAbove(100, 100);
    EXPECT_TRUE(DrawnAtCentre(Rig().Snapshot(camera)));

    // Lifted, the tree leaves the batch; rebuilding again keeps a single batch.
    tree.lifted = true;
    ASSERT_TRUE(world::BuildTileStaticGeometry(Rig().scene(), world.grid, 0, 0));
    ASSERT_TRUE(world::BuildTileStaticGeometry(Rig().scene(), world.grid, 0, 0));
    EXPECT_EQ(BatchVertices(world.grid.cell(0, 0).staticGeometry), 0u);
    EXPECT_FALSE(DrawnAtCentre(Rig().Snapshot(camera)));
    tree.lifted = false;
    ASSERT_TRUE(world::BuildTileStaticGeometry(Rig().scene(), world.grid, 0, 0));
    EXPECT_TRUE(DrawnAtCentre(Rig().Snapshot(camera)));
    RemoveCamera(camera);
}

TEST_F(TreeBatchTest, OddRecordsAreShownAsFarAsTheyCanBeAndKeptUnchanged) {
    OpenWorld(1);
    PlacedTree& tree = PlantTree(50, 50);
    PlacedTree& partial = world.grid.cell(0, 0).trees.append();
    PlacedObject& trunkOnly = AddObject(18001, world::Stamm, 80, 80);
    trunkOnly.tree = &partial;
    trunkOnly.treeMember = world::TreeMemberPart;
    PlacedObject& stoneInTree = AddObject(0, world::Spielerstein, 60, 60);  // linked, but no slot
    stoneInTree.tree = &tree;
    PlacedObject& laterRoot = AddObject(17001, world::Wurzel, 70, 70);      // same kind twice: later wins
    laterRoot.tree = &tree;
    PlacedObject& badId = AddObject(200000, world::Spielerstein, 10, 10);
    PlacedObject& emptySlot = AddObject(5, world::Spielerstein, 10, 10);
    PlacedObject& farAway = AddObject(0, world::Spielerstein, std::numeric_limits<double>::quiet_NaN(), 10);
    farAway.yaw = 33;

    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    EXPECT_EQ(tree.rootEntity, laterRoot.entity);
    EXPECT_FALSE(world::ToEntity(stoneInTree.entity)->getVisible());
    EXPECT_NE(stoneInTree.body, nullptr);
    EXPECT_EQ(partial.trunkEntity, trunkOnly.entity);
    EXPECT_EQ(partial.rootEntity, nullptr);
    EXPECT_EQ(partial.leavesEntity, nullptr);
    for (PlacedObject* bad : {&badId, &emptySlot, &farAway}) {
        EXPECT_EQ(bad->entity, nullptr);
        EXPECT_EQ(bad->body, nullptr);
    }
    // Tree one: nine slots (the later root in place of the first); tree two: its trunk. The
    // linked stone has no slot.
    EXPECT_EQ(BatchVertices(world.grid.cell(0, 0).staticGeometry), (9 + 1) * kRigPartVertices);

    streamer->UnloadAll();
    EXPECT_EQ(badId.meshId, 200000);
    EXPECT_TRUE(std::isnan(farAway.x));
    EXPECT_EQ(farAway.yaw, 33);
    EXPECT_EQ(tree.rootEntity, nullptr);
    EXPECT_FALSE(tree.branches[0].present);
}

// The engine refuses to batch a part far outside the world's regions: the tile is reported
// once, its trees show through their own entities, and streaming goes on.
TEST_F(TreeBatchTest, ABatchTheEngineCannotBuildLeavesTheTreesShownAndIsReportedOnce) {
    OpenWorld(1);
    PlacedTree& tree = PlantTree(50, 50);
    PlacedTree& far = PlantTree(1e12, 50);
    EXPECT_FALSE(streamer->StreamTiles(256, 256));
    const std::vector<std::string> problems = ProblemTexts(*streamer);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("tile 0/0: its trees could not be batched", 0), 0u) << problems[0];
    EXPECT_EQ(world.grid.cell(0, 0).staticGeometry, nullptr);
    for (const PlacedTree* shown : {&tree, &far}) {
        ASSERT_NE(shown->rootEntity, nullptr);
        EXPECT_TRUE(world::ToEntity(shown->rootEntity)->getVisible());
        EXPECT_TRUE(world::ToEntity(shown->branches[5].entity)->getVisible());
    }
    // Out of view and back: the same once more, and said no more.
    streamer->UnloadAll();
    EXPECT_FALSE(streamer->StreamTiles(256, 256));
    EXPECT_TRUE(streamer->TakeProblems().empty());
    EXPECT_TRUE(world::ToEntity(tree.rootEntity)->getVisible());
    streamer->UnloadAll();
}

TEST_F(TreeBatchTest, UnloadingFreesTheEntitiesAndNeverReadsThemBackIntoTheRecords) {
    OpenWorld(1);
    PlacedObject& stone = AddObject(0, world::Spielerstein, 120.25, 130.5);
    PlacedObject& carried = AddObject(0, world::Spielerstein, 10, 10);
    stone.yaw = 45;
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    Ogre::SceneNode* node = world::ToEntity(stone.entity)->getParentSceneNode();
    node->setPosition(121.1f, 4.0f, 131.3f);
    node->setOrientation(world::OrientationFromAngles({10, 95, -20}));
    // An entity moved onto a node of the editor's (as the selection does) leaves that node be.
    Ogre::Entity* carriedEntity = world::ToEntity(carried.entity);
    carriedEntity->detachFromParent();
    Ogre::SceneNode* cursor = Rig().scene()->getRootSceneNode()->createChildSceneNode("cursorLike", {40, 2, 50});
    cursor->attachObject(carriedEntity);
    streamer->UnloadAll();
    EXPECT_TRUE(Rig().scene()->hasSceneNode("cursorLike"));
    EXPECT_EQ(cursor->numAttachedObjects(), 0u);
    Rig().scene()->destroySceneNode(cursor);
    // The records are the truth: what the engine showed is not taken back.
    EXPECT_EQ(carried.x, 10);
    EXPECT_EQ((std::array{stone.x, stone.y, stone.z}), (std::array{120.25, 3.0, 130.5}));
    EXPECT_EQ((std::array{stone.pitch, stone.yaw, stone.roll}), (std::array{0.0, 45.0, 0.0}));
    EXPECT_EQ(stone.entity, nullptr);
}

}  // namespace
}  // namespace orv::test
