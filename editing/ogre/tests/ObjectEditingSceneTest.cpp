/*
 * Scene tests for moving placed objects with the editor on a rendered world that has physics: a
 * whole tree or a player stone is placed with a tool, then selected, carried on the cursor,
 * dropped or cancelled. After each step the tests check the tile records, each tile's
 * static-geometry batch, the collision bodies and which entities are shown. The fixture opens a
 * square grid of 512-unit tiles, and the streamer loads the tiles around a given point. Place,
 * Select, Carry, Drop and Cancel drive the editor between those checks. Streaming out and in, undo
 * and redo, saving and reopening, sloped ground and the grey box lines are all checked against the
 * same records.
 */
#include "EditingSceneFixture.h"

#include "world/core/WorldStorage.h"

#include <OgreCamera.h>
#include <OgreManualObject.h>
#include <btBulletDynamicsCommon.h>

namespace orv::test {
namespace {

// Bodies counts every collision object in the physics world, LoadedCount counts the loaded tiles,
// and Batch counts the vertices in a tile's static geometry. Each batched tree part adds
// kRigPartVertices, so a nine-part tree in one tile reads 9 * kRigPartVertices. Shown reads the
// world position of the scene node that carries an entity.
class ObjectEditingSceneTest : public EditingSceneFixture {
protected:
    int Bodies() const { return Rig().physics()->getNumCollisionObjects(); }
    int LoadedCount() const { return static_cast<int>(LoadedTiles().size()); }
    size_t Batch(int64_t row, int64_t col) { return BatchVertices(world.grid.cell(row, col).staticGeometry); }
    static Ogre::Vector3 Shown(world::EntityHandle* entity) {
        return editing::NodeWorldPosition(world::ToEntity(entity)->getParentSceneNode());
    }
};

TEST_F(ObjectEditingSceneTest, ATreeIsPlacedCarriedOverABorderWhileItsTileStreamsOutAndCancelledBackIntoItsBatch) {
    // A 3 x 3 grid; the first coordinate selects the row and the second the column, so x = 700
    // lies in row 1 because 700 / 512 = 1.37.
    OpenEditor(3);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));  // rows and columns 0 and 1
    ASSERT_EQ(LoadedCount(), 4);

    editor->ToolChanged(editing::tool::kWholeTree);
    // The nine children are the root, trunk, leaves and six branches that the slope test below
    // lists as one tree's parts.
    EXPECT_EQ(cursor->numChildren(), 9u) << "the preview hangs on the cursor";
    Place(editing::tool::kWholeTree, 100, 100);
    editor->ToolChanged(editing::tool::kPlayerStone);
    Place(editing::tool::kPlayerStone, 140, 100);
    editor->ToolChanged(editing::tool::kSelection);
    EXPECT_EQ(cursor->numChildren(), 0u);
    world::WorldTile& home = world.grid.cell(0, 0);
    ASSERT_EQ(home.trees.size(), 1);
    // Ten records are the tree's nine parts plus the stone. Only tree parts are batched and get
    // bodies, so Bodies is one terrain body for each of the 4 loaded tiles plus 9 part bodies.
    ASSERT_EQ(home.objects.size(), 10);
    EXPECT_EQ(Batch(0, 0), 9 * kRigPartVertices);
    EXPECT_EQ(Bodies(), 4 + 9);
    const world::PlacedObject& rootRecord = home.objects.front();
    // The root record sits off the pointer by GetUrPosition of mesh 17001, which is the mesh id
    // the angle test gives to the root part (Wurzel).
    EXPECT_NEAR(rootRecord.x, 100 + Rules().GetUrPosition(17001, 0), 1e-3);
    EXPECT_NEAR(rootRecord.y, PointAt(100, 100).point.y + Rules().GetUrPosition(17001, 1), 1e-3);

    // Lift the tree by its leaves: it leaves the batch and hangs on the cursor around its centre.
    world::PlacedTree* tree = home.trees.at(0);
    Select(tree->leavesEntity, 0, 0);
    ASSERT_TRUE(editor->auswahlModus());
    // The stone was never batched, so once the tree is lifted the tile's batch is empty.
    EXPECT_EQ(Batch(0, 0), 0u);
    EXPECT_EQ(cursor->numChildren(), 9u);
    // Lifted parts are drawn as their own entities, which are hidden while their tree is batched.
    EXPECT_TRUE(world::ToEntity(tree->rootEntity)->getVisible());
    editor->ClearBoxLines();  // the hover box of the press
    editor->DrawSelectionBoxes();
    // Selecting any one part selects the whole tree, which gets a single set of box lines.
    EXPECT_EQ(editor->boxLines().sets().size(), 1u);
    editor->ClearBoxLines();

    // The camera flies away: the carried tree's tile stays until the tree is put down.
    Carry(300, 300);
    // The jump to (1300, 1300) unloads the neighbour (0, 1), but (0, 0) stays Loaded because the
    // lifted tree still belongs to it.
    ASSERT_TRUE(streamer->StreamTiles(1300, 1300));
    EXPECT_EQ(home.state, world::Loaded);
    EXPECT_EQ(world.grid.cell(0, 1).state, world::Unloaded);
    ASSERT_TRUE(streamer->StreamTiles(800, 256));  // rows 1 and 2 around column 0: (0, 0) held
    EXPECT_EQ(home.state, world::Loaded);

    // The nine tree records move to (1, 0), and the stone's record stays behind in (0, 0).
    Drop(700, 100);  // tile (1, 0)
    EXPECT_FALSE(editor->auswahlModus());
    world::WorldTile& there = world.grid.cell(1, 0);
    ASSERT_EQ(there.trees.size(), 1);
    EXPECT_EQ(there.objects.size(), 9);
    EXPECT_EQ(home.objects.size(), 1);
    EXPECT_EQ(Batch(1, 0), 9 * kRigPartVertices);
    EXPECT_EQ(Batch(0, 0), 0u);
    // Each moved part points at the new tile's tree record, keeps its body, and hides its entity
    // because the batch now draws it.
    for (const world::PlacedObject& part : there.objects) {
        EXPECT_EQ(part.tree, there.trees.at(0));
        EXPECT_NE(part.body, nullptr);
        EXPECT_FALSE(world::ToEntity(part.entity)->getVisible());
    }
    // The same streaming call that kept (0, 0) while it held the tree now unloads it.
    ASSERT_TRUE(streamer->StreamTiles(800, 256));
    EXPECT_EQ(home.state, world::Unloaded) << "let go, the tile unloads";
    EXPECT_EQ(Bodies(), LoadedCount() + 9);

    // Cancel: the tree goes back into its batch and survives streaming out and in.
    tree = there.trees.at(0);
    // The root's x is read before the carry so that the cancel can be checked to restore it
    // exactly.
    const double rootX = there.objects.front().x;
    Select(tree->rootEntity, 1, 0);
    Carry(1200, 300);
    // Cancel is given after a carry into another tile, but it puts the tree back into (1, 0): not
    // lifted, batched, and with the root node at its old x.
    Cancel();
    EXPECT_FALSE(editor->auswahlModus());
    EXPECT_FALSE(tree->lifted);
    EXPECT_EQ(Batch(1, 0), 9 * kRigPartVertices);
    EXPECT_FLOAT_EQ(Shown(tree->rootEntity).x, static_cast<float>(rootX));
    // Flying away and back must rebuild the same batch from the tile's records.
    ASSERT_TRUE(streamer->StreamTiles(100, 1300));
    ASSERT_TRUE(streamer->StreamTiles(800, 256));
    EXPECT_EQ(Batch(1, 0), 9 * kRigPartVertices);

    // Undo takes the tree back to where it was placed; redo carries it over again.
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    // The cancelled carry is not undone; Undo reverses the drop and brings the tree back into (0,
    // 0).
    ASSERT_TRUE(editor->Undo());
    EXPECT_EQ(home.trees.size(), 1);
    EXPECT_EQ(there.trees.size(), 0);
    EXPECT_EQ(Batch(0, 0), 9 * kRigPartVertices);
    EXPECT_EQ(Batch(1, 0), 0u);
    ASSERT_TRUE(editor->Redo());
    EXPECT_EQ(Batch(1, 0), 9 * kRigPartVertices);
    EXPECT_EQ(Bodies(), LoadedCount() + 9);
}

// A drop onto a tile that is not loaded must turn the carried parts into plain records and free
// their entities and bodies until that tile loads.
TEST_F(ObjectEditingSceneTest, PuttingDownOnATileThatIsNotLoadedLeavesItsRecordsForItsLoad) {
    OpenEditor(3);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    editor->ToolChanged(editing::tool::kWholeTree);
    // x = 900 puts the tree in tile (1, 0), one of the four tiles loaded around (256, 256).
    Place(editing::tool::kWholeTree, 900, 100);
    editor->ToolChanged(editing::tool::kSelection);
    world::PlacedTree* tree = world.grid.cell(1, 0).trees.at(0);
    // Entities are counted before the pick so that the nine freed ones can be counted afterwards.
    const size_t entities = Rig().scene()->getMovableObjects("Entity").size();
    Select(tree->rootEntity, 1, 0);
    // The pointer is at the far edge of a loaded tile; the tree's root stands past it.
    editing::PickResult edge = PointAt(1023, 100);
    // The pick stays on loaded tile (1, 0), but its x is pushed to 1030, past 1024, so that the
    // root lands in row 2, which is not loaded.
    edge.point.x = 1030;
    // A press with HeldAction::First while carrying acts as the drop.
    editor->SelectStep(edge, true, editing::HeldAction::First);
    world::WorldTile& target = world.grid.cell(2, 0);
    ASSERT_EQ(target.trees.size(), 1);
    EXPECT_EQ(target.objects.size(), 9);
    for (const world::PlacedObject& part : target.objects) EXPECT_EQ(part.entity, nullptr);
    EXPECT_EQ(Rig().scene()->getMovableObjects("Entity").size(), entities - 9) << "no entity left behind";
    // With the tree parked in an unloaded tile, only the terrain bodies remain.
    EXPECT_EQ(Bodies(), LoadedCount());
    // Streaming around x = 1200 loads row 2, and its tree is rebuilt from the records with
    // entities and a batch.
    ASSERT_TRUE(streamer->StreamTiles(1200, 256));
    EXPECT_NE(target.trees.at(0)->rootEntity, nullptr);
    EXPECT_EQ(Batch(2, 0), 9 * kRigPartVertices);
}

// Tile (1, 0) rises toward +X and +Z.
void Slope(world::WorldTile& tile) {
    // The heights are written straight into the terrain buffer as 0.25 x + 0.1 z in local points.
    // The buffer row is 512 - z, so z grows toward the buffer's start; for example local (100,
    // 200) gets 25 + 20 = 45. The tile is then marked edited and its terrain updated.
    Ogre::TerrainGroup* group = world::ToTerrainGroup(tile.terrain);
    Ogre::Terrain* terrain = world::TileTerrain(group);
    float* heights = terrain->getHeightData();
    for (int z = 0; z <= 512; ++z)
        for (int x = 0; x <= 512; ++x)
            heights[(512 - z) * terrain->getSize() + x] = 0.25f * static_cast<float>(x) + 0.1f * static_cast<float>(z);
    world::MarkTileEdited(tile);
    world::UpdateTileTerrain(group);
}

// A carried tree or stone must stand on the ground where it is dropped, on slopes too, and a tree
// must keep its shape.
TEST_F(ObjectEditingSceneTest, ACarriedTreeOrStoneStandsOnTheGroundWhereItIsPutDown) {
    OpenEditor(2);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    ASSERT_EQ(LoadedCount(), 4);
    Slope(world.grid.cell(1, 0));
    editor->ToolChanged(editing::tool::kWholeTree);
    Place(editing::tool::kWholeTree, 100, 100);
    editor->ToolChanged(editing::tool::kPlayerStone);
    Place(editing::tool::kPlayerStone, 150, 100);
    editor->ToolChanged(editing::tool::kSelection);

    // ground is the terrain height picked under a record's x and z.
    const auto ground = [&](const world::PlacedObject& o) { return PointAt(o.x, o.z).point.y; };
    // record finds the record that owns an entity by searching every tile, and returns nullptr if
    // no record owns it.
    const auto record = [&](world::EntityHandle* entity) -> const world::PlacedObject* {
        for (const auto& tile : world.grid.cells())
            for (const world::PlacedObject& o : tile.objects)
                if (o.entity == entity) return &o;
        return nullptr;
    };
    // tileOf works out the tile from the record's position on the side-2 grid, so Select is given
    // the tile that owns the entity.
    const auto tileOf = [&](world::EntityHandle* entity) {
        const world::PlacedObject* o = record(entity);
        return world::TileOfPosition(Rules(), 2, o->x, o->z);
    };
    const auto move = [&](world::EntityHandle* entity, double x, double z) {
        const world::TileIndex from = tileOf(entity);
        Select(entity, from.row, from.col);
        ASSERT_TRUE(editor->auswahlModus());
        Carry(x, z);
        Drop(x, z);
        ASSERT_FALSE(editor->auswahlModus());
    };
    world::PlacedTree* tree = world.grid.cell(0, 0).trees.at(0);
    std::vector<world::EntityHandle*> parts = {tree->rootEntity, tree->trunkEntity, tree->leavesEntity};
    for (int k = 0; k < 6; ++k) parts.push_back(tree->branches[size_t(k)].entity);
    // shape flattens each part's x, y, z offset from the root into one list; a rigid move of the
    // tree leaves the list unchanged.
    const auto shape = [&] {
        std::vector<double> offsets;
        const world::PlacedObject* root = record(parts[0]);
        for (world::EntityHandle* part : parts) {
            const world::PlacedObject* o = record(part);
            offsets.insert(offsets.end(), {o->x - root->x, o->y - root->y, o->z - root->z});
        }
        return offsets;
    };
    const std::vector<double> placedShape = shape();
    // The root stands this far above the ground, the same y offset the first test checks at
    // placing.
    const double rootLift = Rules().GetUrPosition(17001, 1);
    world::EntityHandle* stone = nullptr;
    // The stone is the only standalone record in the tile.
    for (const world::PlacedObject& o : world.grid.cell(0, 0).objects)
        if (o.treeMember == world::TreeMemberStandalone) stone = o.entity;
    ASSERT_NE(stone, nullptr);

    // Onto the slope, up it, and back onto flat ground.
    for (const auto& [x, z] : {std::pair{800.0, 300.0}, {950.0, 400.0}, {300.0, 300.0}}) {
        SCOPED_TRACE(testing::Message() << "at " << x << ", " << z);
        move(parts[2], x, z);  // by the leaves
        const world::PlacedObject* root = record(parts[0]);
        EXPECT_NEAR(root->y, ground(*root) + rootLift, 0.01) << "the root stands on the ground";
        const std::vector<double> now = shape();
        // Only the root is set onto the ground; the other parts follow it by the same offset, even
        // on the slope.
        for (size_t i = 0; i < now.size(); ++i) EXPECT_NEAR(now[i], placedShape[i], 1e-6) << i;
        // Exact float equality: the node's y must be the record's y converted to float.
        EXPECT_EQ(Shown(parts[0]).y, static_cast<float>(root->y)) << "the entity stands where its record says";

        move(stone, x - 50, z);
        // The stone gets no lift and sits right on the ground.
        EXPECT_NEAR(record(stone)->y, ground(*record(stone)), 0.01);
    }
    // The last target, (300, 300), lies in tile (0, 0), so all ten records are back there.
    EXPECT_EQ(world.grid.cell(0, 0).objects.size(), 10);
}

// Stored angles must come through twenty drops and a save unchanged, because moves change
// positions only.
TEST_F(ObjectEditingSceneTest, TwentyDropsKeepTheStoredAnglesToTheBit) {
    OpenEditor(1);
    world::WorldTile& tile = world.grid.cell(0, 0);
    struct Turn {
        int64_t meshId, kind;
        double pitch, yaw, roll;
    };
    const Turn stoneTurn{0, world::Spielerstein, 30, 45, 270};
    const Turn treeTurns[] = {{17001, world::Wurzel, 0, 270, 0},
                              {18001, world::Stamm, 12.5, 45, 0},
                              {19001, world::Blaetter, 0, 270, 33.3}};
    // The records are built by hand before any tile loads, so streaming creates the entities from
    // them.
    world::PlacedTree& tree = tile.trees.append();
    tree.treeType = world::LindenTreeType;
    tree.stage = world::PlacedTreeStage;
    const auto add = [&](const Turn& t, double x, world::PlacedTree* of) {
        world::PlacedObject& o = tile.objects.append();
        o.meshId = t.meshId;
        o.kind = t.kind;
        o.tree = of;
        // A record with a tree is a tree part; one without is standalone.
        o.treeMember = of ? world::TreeMemberPart : world::TreeMemberStandalone;
        o.x = x;
        o.z = 200;
        o.pitch = t.pitch;
        o.yaw = t.yaw;
        o.roll = t.roll;
    };
    add(stoneTurn, 100, nullptr);
    for (const Turn& t : treeTurns) add(t, 300, &tree);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    editor->ToolChanged(editing::tool::kSelection);

    for (int i = 0; i < 20; ++i) {
        // The step alternates +7.25 and -7.25, so each object moves back and forth near its start.
        const double step = i % 2 ? -7.25 : 7.25;
        // The stone was appended first, so it is the front record.
        Select(tile.objects.front().entity, 0, 0);
        Carry(100 + step, 200);
        Drop(100 + step, 200);
        Select(tree.rootEntity, 0, 0);
        Carry(300 + step, 200 + step);
        Drop(300 + step, 200 + step);
    }
    // SaveWorld returns error text, which is empty when the save succeeds.
    ASSERT_TRUE(SaveWorld().empty());

    world::World reopened;
    ASSERT_TRUE(world::LoadWorldFiles(reopened, folder.path(), 1));
    const auto& objects = reopened.grid.cell(0, 0).objects;
    ASSERT_EQ(objects.size(), 4);
    auto it = objects.begin();
    // The reopened tile must keep the records in their order: the stone, then root, trunk and
    // leaves.
    for (const Turn& t : {stoneTurn, treeTurns[0], treeTurns[1], treeTurns[2]}) {
        EXPECT_EQ(it->meshId, t.meshId);
        // The angles are compared exactly, without a tolerance.
        EXPECT_EQ(it->pitch, t.pitch) << t.meshId;
        EXPECT_EQ(it->yaw, t.yaw) << t.meshId;
        EXPECT_EQ(it->roll, t.roll) << t.meshId;
        ++it;
    }
}

TEST_F(ObjectEditingSceneTest, BoxLinesAreGreyAndGoneAfterClearing) {
    OpenEditor(1);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    editor->ToolChanged(editing::tool::kPlayerStone);
    Place(editing::tool::kPlayerStone, 100, 100);
    editor->ToolChanged(editing::tool::kSelection);
    const world::PlacedObject& stone = world.grid.cell(0, 0).objects.front();
    // The box for a single standalone object; the stone's own record gives the entity.
    editor->DrawBoundingBox({stone.entity, nullptr, world::TreeMemberStandalone, 0, 0});
    ASSERT_EQ(editor->boxLines().sets().size(), 1u);
    const editing::Bounds bounds = engine->WorldBounds(stone.entity);
    EXPECT_NEAR(bounds.minX, stone.x - 0.5, 0.02);  // the mesh bounds carry a small padding
    EXPECT_NEAR(bounds.maxY - bounds.minY, 1.0, 0.6);

    // The camera sits 20 units above the stone and looks down. The 0.01 z offset keeps the view
    // direction from being exactly vertical. The 10-degree field of view makes the stone's box
    // fill much of the 128-pixel picture.
    Ogre::Camera* camera = Rig().scene()->createCamera("boxes");
    camera->setNearClipDistance(0.5f);
    camera->setFOVy(Ogre::Degree(10));
    Ogre::SceneNode* node = Rig().scene()->getRootSceneNode()->createChildSceneNode(
        Ogre::Vector3(static_cast<float>(stone.x), static_cast<float>(stone.y) + 20, static_cast<float>(stone.z) + 0.01f));
    node->attachObject(camera);
    node->lookAt(Ogre::Vector3(static_cast<float>(stone.x), static_cast<float>(stone.y), static_cast<float>(stone.z)),
                 Ogre::Node::TS_WORLD);
    // greyPixels counts pixels whose red, green and blue all lie within 0.01 of BoxLineGrey scaled
    // to 0..1.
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
    // After clearing, no pixel may keep the box-line grey, so no other part of the scene draws in
    // that colour.
    EXPECT_EQ(greyPixels(), 0);
    // The camera and node are destroyed so that later tests in the same rig do not render them.
    Rig().scene()->destroyCamera(camera);
    Rig().scene()->destroySceneNode(node);
}

}  // namespace
}  // namespace orv::test
