#include "EditingSceneFixture.h"

#include <OgreCamera.h>
#include <OgreManualObject.h>
#include <btBulletDynamicsCommon.h>

namespace orv::test {
namespace {

class ObjectEditingSceneTest : public EditingSceneFixture {
protected:
    int Bodies() const { return Rig().physics()->getNumCollisionObjects(); }
    int LoadedCount() const { return static_cast<int>(LoadedTiles().size()); }
    size_t Batch(int64_t row, int64_t col) { return BatchVertices(world.grid.cell(row, col).staticGeometry); }
};

TEST_F(ObjectEditingSceneTest, ATreeIsPlacedCarriedOverABorderWhileItsTileStreamsOutAndCancelledBackIntoItsBatch) {
    OpenEditor(3);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));  // rows and columns 0 and 1
    ASSERT_EQ(LoadedCount(), 4);

    editor->ToolChanged(editing::tool::kWholeTree);
    EXPECT_EQ(cursor->numChildren(), 9u) << "the preview hangs on the cursor";
    Place(editing::tool::kWholeTree, 100, 100);
    editor->ToolChanged(editing::tool::kPlayerStone);
    Place(editing::tool::kPlayerStone, 140, 100);
    editor->ToolChanged(editing::tool::kSelection);
    EXPECT_EQ(cursor->numChildren(), 0u);
    world::WorldTile& home = world.grid.cell(0, 0);
    ASSERT_EQ(home.trees.size(), 1);
    ASSERT_EQ(home.objects.size(), 10);
    EXPECT_EQ(Batch(0, 0), 9 * kRigPartVertices);
    EXPECT_EQ(Bodies(), 4 + 9);
    const world::PlacedObject& rootRecord = home.objects.front();
    EXPECT_NEAR(rootRecord.x, 100 + Rules().GetUrPosition(17001, 0), 1e-3);
    EXPECT_NEAR(rootRecord.y, PointAt(100, 100).point.y + Rules().GetUrPosition(17001, 1), 1e-3);

    // Lift the tree by its leaves: it leaves the batch and hangs on the cursor around its centre.
    world::PlacedTree* tree = home.trees.at(0);
    Select(tree->leavesEntity, 0, 0);
    ASSERT_TRUE(editor->auswahlModus());
    EXPECT_EQ(Batch(0, 0), 0u);
    EXPECT_EQ(cursor->numChildren(), 9u);
    EXPECT_TRUE(world::ToEntity(tree->rootEntity)->getVisible());
    editor->ClearBoxLines();  // the hover box of the press
    editor->DrawSelectionBoxes();
    EXPECT_EQ(editor->boxLines().sets().size(), 1u);
    editor->ClearBoxLines();

    // The camera flies away: the carried tree's tile stays until the tree is put down.
    Carry(300, 300);
    ASSERT_TRUE(streamer->StreamTiles(1300, 1300));
    EXPECT_EQ(home.state, world::Loaded);
    EXPECT_EQ(world.grid.cell(0, 1).state, world::Unloaded);
    ASSERT_TRUE(streamer->StreamTiles(800, 256));  // rows 1 and 2 around column 0: (0, 0) held
    EXPECT_EQ(home.state, world::Loaded);

    Drop(700, 100);  // tile (1, 0)
    EXPECT_FALSE(editor->auswahlModus());
    world::WorldTile& there = world.grid.cell(1, 0);
    ASSERT_EQ(there.trees.size(), 1);
    EXPECT_EQ(there.objects.size(), 9);
    EXPECT_EQ(home.objects.size(), 1);
    EXPECT_EQ(Batch(1, 0), 9 * kRigPartVertices);
    EXPECT_EQ(Batch(0, 0), 0u);
    for (const world::PlacedObject& part : there.objects) {
        EXPECT_EQ(part.tree, there.trees.at(0));
        EXPECT_NE(part.body, nullptr);
        EXPECT_FALSE(world::ToEntity(part.entity)->getVisible());
    }
    ASSERT_TRUE(streamer->StreamTiles(800, 256));
    EXPECT_EQ(home.state, world::Unloaded) << "let go, the tile unloads";
    EXPECT_EQ(Bodies(), LoadedCount() + 9);

    // Cancel: the tree goes back into its batch and survives streaming out and in.
    tree = there.trees.at(0);
    const double rootX = there.objects.front().x;
    Select(tree->rootEntity, 1, 0);
    Carry(1200, 300);
    Cancel();
    EXPECT_FALSE(editor->auswahlModus());
    EXPECT_EQ(tree->lifted, 0);
    EXPECT_EQ(Batch(1, 0), 9 * kRigPartVertices);
    EXPECT_FLOAT_EQ(static_cast<float>(engine->WorldPosition(tree->rootEntity).x), static_cast<float>(rootX));
    ASSERT_TRUE(streamer->StreamTiles(100, 1300));
    ASSERT_TRUE(streamer->StreamTiles(800, 256));
    EXPECT_EQ(Batch(1, 0), 9 * kRigPartVertices);

    // Undo takes the tree back to where it was placed; redo carries it over again.
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    ASSERT_TRUE(editor->Undo());
    EXPECT_EQ(home.trees.size(), 1);
    EXPECT_EQ(there.trees.size(), 0);
    EXPECT_EQ(Batch(0, 0), 9 * kRigPartVertices);
    EXPECT_EQ(Batch(1, 0), 0u);
    ASSERT_TRUE(editor->Redo());
    EXPECT_EQ(Batch(1, 0), 9 * kRigPartVertices);
    EXPECT_EQ(Bodies(), LoadedCount() + 9);
}

TEST_F(ObjectEditingSceneTest, PuttingDownOnATileThatIsNotLoadedLeavesItsRecordsForItsLoad) {
    OpenEditor(3);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    editor->ToolChanged(editing::tool::kWholeTree);
    Place(editing::tool::kWholeTree, 900, 100);
    editor->ToolChanged(editing::tool::kSelection);
    world::PlacedTree* tree = world.grid.cell(1, 0).trees.at(0);
    const size_t entities = Rig().scene()->getMovableObjects("Entity").size();
    Select(tree->rootEntity, 1, 0);
    // The pointer is at the far edge of a loaded tile; the tree's root stands past it.
    editing::PickResult edge = PointAt(1023, 100);
    edge.point.x = 1030;
    editor->SelectStep(edge, true, editing::HeldAction::First);
    world::WorldTile& target = world.grid.cell(2, 0);
    ASSERT_EQ(target.trees.size(), 1);
    EXPECT_EQ(target.objects.size(), 9);
    for (const world::PlacedObject& part : target.objects) EXPECT_EQ(part.entity, nullptr);
    EXPECT_EQ(Rig().scene()->getMovableObjects("Entity").size(), entities - 9) << "no entity left behind";
    EXPECT_EQ(Bodies(), LoadedCount());
    ASSERT_TRUE(streamer->StreamTiles(1200, 256));
    EXPECT_NE(target.trees.at(0)->rootEntity, nullptr);
    EXPECT_EQ(Batch(2, 0), 9 * kRigPartVertices);
}

TEST_F(ObjectEditingSceneTest, BoxLinesAreGreyAndGoneAfterClearing) {
    OpenEditor(1);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    editor->ToolChanged(editing::tool::kPlayerStone);
    Place(editing::tool::kPlayerStone, 100, 100);
    editor->ToolChanged(editing::tool::kSelection);
    const world::PlacedObject& stone = world.grid.cell(0, 0).objects.front();
    editor->DrawBoundingBox({stone.entity, nullptr, world::TreeMemberStandalone, 0, 0});
    ASSERT_EQ(editor->boxLines().sets().size(), 1u);
    const editing::Bounds bounds = engine->WorldBounds(stone.entity);
    EXPECT_NEAR(bounds.minX, stone.x - 0.5, 0.02);  // the mesh bounds carry a small padding
    EXPECT_NEAR(bounds.maxY - bounds.minY, 1.0, 0.6);

    Ogre::Camera* camera = Rig().scene()->createCamera("boxes");
    camera->setNearClipDistance(0.5f);
    camera->setFOVy(Ogre::Degree(10));
    Ogre::SceneNode* node = Rig().scene()->getRootSceneNode()->createChildSceneNode(
        Ogre::Vector3(static_cast<float>(stone.x), static_cast<float>(stone.y) + 20, static_cast<float>(stone.z) + 0.01f));
    node->attachObject(camera);
    node->lookAt(Ogre::Vector3(static_cast<float>(stone.x), static_cast<float>(stone.y), static_cast<float>(stone.z)),
                 Ogre::Node::TS_WORLD);
    const auto greyPixels = [&] {
        const Ogre::Image image = Rig().Snapshot(camera, 128);
        int grey = 0;
        for (uint32_t y = 0; y < image.getHeight(); ++y)
            for (uint32_t x = 0; x < image.getWidth(); ++x) {
                const Ogre::ColourValue c = image.getColourAt(x, y, 0);
                const float g = editing::BoxLineGrey / 255.0f;
                if (std::abs(c.r - g) < 0.01f && std::abs(c.g - g) < 0.01f && std::abs(c.b - g) < 0.01f) ++grey;
            }
        return grey;
    };
    EXPECT_GT(greyPixels(), 20);
    editor->ClearBoxLines();
    EXPECT_EQ(greyPixels(), 0);
    Rig().scene()->destroyCamera(camera);
    Rig().scene()->destroySceneNode(node);
}

}  // namespace
}  // namespace orv::test
