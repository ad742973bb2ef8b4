/*
 * Tests single tile terrains: how one is built from the height map, how an edited tile leaves into
 * the session folder and comes back, and how a partial vertex update matches a whole-tile geometry
 * update both picture for picture and vertex for vertex. It also checks that a second world folder
 * ignores the first world's files, and that the Bullet heightfield body matches the terrain in
 * both entry modes. VertexBytes and LowViews support the partial-update comparison.
 */
#include "support/WorldFixture.h"

#include "world/core/TerrainFileName.h"
#include "world/ogre/TerrainBody.h"
#include "world/ogre/TerrainVertexUpdate.h"
#include "world/ogre/TileTerrain.h"

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainGroup.h>
#include <Terrain/OgreTerrainQuadTreeNode.h>
#include <OgreHardwareVertexBuffer.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class TileTerrainTest : public WorldFixture {};

// The bytes of every vertex buffer of positions a terrain draws from, skirts included.
struct VertexBytes : Ogre::TerrainQuadTreeNode {
    // Deriving from TerrainQuadTreeNode makes it legal to form a pointer to the protected member
    // mVertexDataRecord. Applied through node.*, that pointer reads the field from any node.
    static void Collect(Ogre::TerrainQuadTreeNode& node, std::vector<std::vector<unsigned char>>& out) {
        const VertexDataRecord* record = node.*(&VertexBytes::mVertexDataRecord);
        // Nodes without their own GPU vertex data are skipped. Buffers are collected depth-first,
        // so two collections of the same terrain compare node by node.
        if (record && record->gpuVertexData) {
            Ogre::HardwareVertexBufferSharedPtr buffer = record->gpuVertexData->vertexBufferBinding->getBuffer(POSITION_BUFFER);
            // The buffer is locked read-only, copied whole, then unlocked, so the copy survives
            // later updates of the buffer.
            const auto* bytes = static_cast<const unsigned char*>(buffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY));
            out.emplace_back(bytes, bytes + buffer->getSizeInBytes());
            buffer->unlock();
        }
        if (!node.isLeaf())
            for (unsigned short i = 0; i < 4; ++i) Collect(*node.getChild(i), out);
    }
    static std::vector<std::vector<unsigned char>> Of(Ogre::Terrain& terrain) {
        std::vector<std::vector<unsigned char>> out;
        Collect(*terrain.getQuadTree(), out);
        return out;
    }
};

TEST_F(TileTerrainTest, BuildsTheTileFromTheHeightMapCentredOnTheTile) {
    OpenWorld(3);
    Ogre::TerrainGroup* group = streamer->CreateTileTerrain(1, 2);
    Ogre::Terrain* terrain = world::TileTerrain(group);
    // The terrain has 513 points a side over 512 units: one point per unit, with a point on both
    // edges of the tile.
    EXPECT_EQ(terrain->getSize(), 513);
    EXPECT_FLOAT_EQ(terrain->getWorldSize(), 512);
    EXPECT_EQ(terrain->getLayerCount(), 3);
    EXPECT_EQ(terrain->getLayerTextureName(0, 0), "Gras_0.png");
    EXPECT_EQ(terrain->getLayerTextureName(1, 1), "Steinstrasse_0_1_Normal.png");
    // The terrain is positioned by its centre. Row 1 starts at x 512 and column 2 at z 1024, and
    // each is offset by half of 512.
    EXPECT_EQ(terrain->getPosition(), Ogre::Vector3(512 + 256, 0, 1024 + 256));

    // Pixel (px, py) of the map lands at (tile corner x + px, tile corner z + py).
    for (auto [px, py] : {std::pair{0, 0}, std::pair{100, 7}, std::pair{400, 300}}) {
        EXPECT_NEAR(terrain->getHeightAtWorldPosition(512.0f + px, 0, 1024.0f + py), SceneRig::HeightMapHeight(px, py),
                    1e-4)
            << px << "," << py;
    }
    // This terrain was built directly rather than by streaming, so the test destroys it here.
    world::DestroyTileTerrain(group);
}

TEST_F(TileTerrainTest, AnEditedTileLeavesIntoTheSessionAndReentersFromIt) {
    OpenWorld(4);
    const fs::path file = folder / world::TerrainFileName(0, 0);
    // This is the tile's copy in the session folder.
    const fs::path held = sessions.get()->SessionTileFile(0, 0);
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    // At (1900, 1900) in a 4x4 world, only tile (3, 3) is in the square.
    ASSERT_TRUE(streamer->StreamTiles(1900, 1900));  // tile (0, 0) leaves the square
    EXPECT_FALSE(fs::exists(file)) << "a tile from the height map is not written by streaming";
    EXPECT_FALSE(fs::exists(held));

    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    RaiseBlock(world.grid.cell(0, 0), 42);
    ASSERT_TRUE(streamer->StreamTiles(1900, 1900));
    EXPECT_FALSE(fs::exists(file)) << "only save writes into the world folder";
    EXPECT_TRUE(fs::exists(held));
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    // Point (310, 220) of the tile lies at world (310, 220); the height map has ~0.4 there.
    EXPECT_FLOAT_EQ(TerrainOf(0, 0)->getHeightAtWorldPosition(310, 0, 220), 42);
    // A point outside the raised block keeps the height map's value, so only the block changed.
    EXPECT_NEAR(TerrainOf(0, 0)->getHeightAtWorldPosition(100, 0, 100), SceneRig::HeightMapHeight(100, 100), 1e-4);

    EXPECT_TRUE(SaveWorld().empty());
    EXPECT_TRUE(fs::exists(file));
    // Saving moves the edit into the world folder and drops the session copy.
    EXPECT_FALSE(fs::exists(held));
    ASSERT_TRUE(streamer->StreamTiles(1900, 1900));
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    EXPECT_FLOAT_EQ(TerrainOf(0, 0)->getHeightAtWorldPosition(310, 0, 220), 42) << "read from the saved file";
}

TEST_F(TileTerrainTest, EditingPartOfATileAndUpdatingItShowsTheEdit) {
    OpenWorld(1);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    Ogre::TerrainGroup* group = world::ToTerrainGroup(world.grid.cell(0, 0).terrain);
    RaiseBlock(world.grid.cell(0, 0), 7.5f);
    streamer->UpdateLoadedTerrains();
    Rig().RenderOneFrame();
    Ogre::TerrainGroup::RayResult hit =
        group->rayIntersects(Ogre::Ray(Ogre::Vector3(310, 100, 220), Ogre::Vector3::NEGATIVE_UNIT_Y));
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.y, 7.5f, 1e-3);
}

// A low look along the tile from its corner, once with every node drawn in full detail and
// once at the coarsest level (the root's vertex data, sampled at a stride of 4 points and drawn
// at 32). Between those the level a node is drawn at depends on its bounds, which a partial
// update only widens.
std::vector<Ogre::Image> LowViews() {
    Ogre::SceneManager* scene = Rig().scene();
    Ogre::Camera* camera = scene->createCamera("low view");
    camera->setNearClipDistance(1);
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(-30, 70, -30));
    node->attachObject(camera);
    node->lookAt(Ogre::Vector3(300, 0, 300), Ogre::Node::TS_WORLD);
    std::vector<Ogre::Image> views;
    Ogre::TerrainGlobalOptions& options = Ogre::TerrainGlobalOptions::getSingleton();
    // The global pixel error is changed for the two pictures and then restored, so later frames
    // and tests see the value they had before.
    const Ogre::Real error = options.getMaxPixelError();
    // An error of 1e-4 allows nearly no screen error, so every node draws at full detail. An error
    // of 1e6 allows any, so the coarsest level is drawn.
    for (const Ogre::Real maxError : {1e-4f, 1e6f}) {
        options.setMaxPixelError(maxError);
        Rig().RenderOneFrame();  // the terrain chooses its levels once a frame
        views.push_back(Rig().Snapshot(camera, 200));
    }
    options.setMaxPixelError(error);
    scene->destroyCamera(camera);
    scene->destroySceneNode(node);
    return views;
}

TEST_F(TileTerrainTest, UpdatingPartOfATileDrawsWhatUpdatingTheWholeTileDraws) {
    OpenWorld(1);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    Ogre::Terrain& terrain = *TerrainOf(0, 0);
    float* heights = terrain.getHeightData();
    const int size = terrain.getSize();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) heights[y * size + x] = static_cast<float>(50 * std::sin(x * 0.03) * std::cos(y * 0.02));
    terrain.dirty();
    // This is a full synchronous update of the new heights, made before any of the cases start.
    terrain.update(true);
    // Derived maps still being made from the load would land between two pictures of a case
    // and change the lighting there; let every one of them arrive first.
    while (terrain.isDerivedDataUpdateInProgress()) Rig().RenderOneFrame();

    // The engine's own partial update aborts on every one of these.
    struct Case {
        const char* name;
        // The rectangle is inclusive: the loop below edits both corner rows and both corner
        // columns.
        world::PointRect points;
    };
    // The single point (256, 288) lies on the coarsest grid because both values are multiples of
    // 32. The far-corner case reaches 512, the last index of a 513-point side.
    const Case cases[] = {
        {"inside one node, off every level's grid", {301, 271, 329, 313}},
        {"across the borders of four nodes", {121, 250, 135, 262}},
        {"at the far corner, skirts included", {501, 0, 512, 10}},
        {"one point on the coarsest grid", {256, 288, 256, 288}},
        {"a few points off it", {258, 290, 261, 293}},
    };
    // A fixed seed keeps the edited heights the same on every run.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> height(-60.0f, 60.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Ogre::Image> before = LowViews();
        for (int y = c.points.y0; y <= c.points.y1; ++y)
            for (int x = c.points.x0; x <= c.points.x1; ++x) heights[y * size + x] = height(random);
        // This is the partial update under test. Its pictures and vertex bytes are taken before
        // the whole-tile update replaces them.
        world::UpdateTerrainVertices(terrain, c.points);
        const std::vector<Ogre::Image> part = LowViews();
        const auto partVertices = VertexBytes::Of(terrain);
        terrain.dirty();
        // Rebuilding every node's geometry gives the reference that the partial update must match.
        terrain.updateGeometry();
        const std::vector<Ogre::Image> whole = LowViews();
        // Skirts hang out of sight in these views: their vertices are compared instead.
        EXPECT_TRUE(partVertices == VertexBytes::Of(terrain));
        // Without a visible change, equal pictures below would prove nothing.
        EXPECT_GT(Differing(before[0], part[0]) + Differing(before[1], part[1]), 0u) << "the edit is in view";
        for (std::size_t k = 0; k < whole.size(); ++k) EXPECT_EQ(Differing(part[k], whole[k]), 0u) << "view " << k;
    }
}

TEST_F(TileTerrainTest, ASecondWorldDoesNotSeeTheFirstWorldsTileFiles) {
    OpenWorld(1);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    RaiseBlock(world.grid.cell(0, 0), 42);
    ASSERT_TRUE(SaveWorld().empty());
    streamer->UnloadAll();
    const fs::path firstFile = folder / world::TerrainFileName(0, 0);
    ASSERT_TRUE(fs::exists(firstFile));
    const std::string firstBytes = ReadFile(firstFile);

    TempDir second;
    // The world is pointed at an empty folder and reopened. The first world's saved file stays in
    // the first folder.
    world.worldFolder = second.path().string();
    streamer->OpenWorldFolder();
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    EXPECT_NEAR(TerrainOf(0, 0)->getHeightAtWorldPosition(310, 0, 220), SceneRig::HeightMapHeight(310, 220), 1e-4)
        << "the tile came from the height map, not from the first world's file";
    RaiseBlock(world.grid.cell(0, 0), 9);
    ASSERT_TRUE(SaveWorld().empty());
    streamer->UnloadAll();
    EXPECT_TRUE(fs::exists(second / world::TerrainFileName(0, 0)));
    EXPECT_EQ(ReadFile(firstFile), firstBytes) << "the first world's file was left alone";
}

TEST_F(TileTerrainTest, TheHeightfieldBodyMatchesTheTerrain) {
    OpenWorld(2);
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "entered in the background" : "entered at once");
        streamer->SetBackgroundEntry(background);
        const auto allLoaded = [&] {
            return std::all_of(world.grid.cells().begin(), world.grid.cells().end(),
                               [](const world::WorldTile& cell) { return cell.state == world::Loaded; });
        };
        // At (512, 512) in a 2x2 world the square covers all four tiles. In background mode,
        // several frames may pass before all of them are Loaded.
        for (int frame = 0; frame < 100000 && !allLoaded(); ++frame) {
            Rig().RenderOneFrame();
            ASSERT_TRUE(streamer->StreamTiles(512, 512));
        }
        const world::WorldTile& tile = world.grid.cell(1, 1);
        ASSERT_NE(tile.body, nullptr);
        btRigidBody* body = world::ToRigidBody(tile.body);
        EXPECT_FLOAT_EQ(body->getRestitution(), 0.01f);
        EXPECT_FLOAT_EQ(body->getFriction(), 0.3f);
        EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), 4);

        // rayTest finds bodies through their broadphase bounds. Updating the bounds makes them
        // current without stepping the simulation.
        Rig().physics()->updateAabbs();
        // On grid points Bullet's triangles and the terrain's agree exactly; a field with its rows
        // the wrong way round gives the heights of the mirrored point.
        for (auto [px, py] : {std::pair{40, 60}, std::pair{300, 20}, std::pair{500, 470}}) {
            // The ray runs vertically through grid point (px, py) of tile (1, 1), whose corner is
            // at (512, 512), from 50 above to 50 below.
            const btVector3 from(512 + px, 50, 512 + py), to(512 + px, -50, 512 + py);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            Rig().physics()->rayTest(from, to, ray);
            ASSERT_TRUE(ray.hasHit()) << px << "," << py;
            EXPECT_EQ(ray.m_collisionObject, body);
            EXPECT_NEAR(ray.m_hitPointWorld.y(), SceneRig::HeightMapHeight(px, py), 1e-3) << px << "," << py;
            // The heights at py and at 512 - py must differ by more than 0.01. Otherwise a field
            // with flipped rows could pass the check above.
            ASSERT_GT(std::fabs(SceneRig::HeightMapHeight(px, py) - SceneRig::HeightMapHeight(px, 512 - py)), 0.01f);
        }
        streamer->UnloadAll();
        // Unloading removes every tile's body from the physics world before the next mode runs.
        EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), 0);
    }
}

}  // namespace
}  // namespace orv::test
