#include "WorldFixture.h"

#include "world/core/TerrainFileName.h"
#include "world/ogre/TerrainBody.h"
#include "world/ogre/TileTerrain.h"

#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainGroup.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class TileTerrainTest : public WorldFixture {};

TEST_F(TileTerrainTest, BuildsTheTileFromTheHeightMapCentredOnTheTile) {
    OpenWorld(3);
    Ogre::TerrainGroup* group = streamer->CreateTileTerrain(1, 2);
    Ogre::Terrain* terrain = world::TileTerrain(group);
    EXPECT_EQ(terrain->getSize(), 513);
    EXPECT_FLOAT_EQ(terrain->getWorldSize(), 512);
    EXPECT_EQ(terrain->getLayerCount(), 3);
    EXPECT_EQ(terrain->getLayerTextureName(0, 0), "Gras_0.png");
    EXPECT_EQ(terrain->getLayerTextureName(1, 1), "Steinstrasse_0_1_Normal.png");
    EXPECT_EQ(terrain->getPosition(), Ogre::Vector3(512 + 256, 0, 1024 + 256));

    // Pixel (px, py) of the map lands at (tile corner x + px, tile corner z + py).
    for (auto [px, py] : {std::pair{0, 0}, std::pair{100, 7}, std::pair{400, 300}}) {
        EXPECT_NEAR(terrain->getHeightAtWorldPosition(512.0f + px, 0, 1024.0f + py), SceneRig::HeightMapHeight(px, py),
                    1e-4)
            << px << "," << py;
    }
    world::DestroyTileTerrain(group);
}

TEST_F(TileTerrainTest, AnEditedTileLeavesIntoTheSessionAndReentersFromIt) {
    OpenWorld(4);
    const fs::path file = folder / world::TerrainFileName(0, 0);
    const fs::path held = streamer->session()->SessionTileFile(0, 0);
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    ASSERT_TRUE(streamer->StreamTiles(1900, 1900));  // tile (0, 0) leaves the square
    EXPECT_FALSE(fs::exists(file)) << "a tile from the height map is not written by streaming";
    EXPECT_FALSE(fs::exists(held));

    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    RaiseBlock(GroupOf(0, 0), 42);
    ASSERT_TRUE(streamer->StreamTiles(1900, 1900));
    EXPECT_FALSE(fs::exists(file)) << "only save writes into the world folder";
    EXPECT_TRUE(fs::exists(held));
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    // Point (310, 220) of the tile lies at world (310, 220); the height map has ~0.4 there.
    EXPECT_FLOAT_EQ(TerrainOf(0, 0)->getHeightAtWorldPosition(310, 0, 220), 42);
    EXPECT_NEAR(TerrainOf(0, 0)->getHeightAtWorldPosition(100, 0, 100), SceneRig::HeightMapHeight(100, 100), 1e-4);

    EXPECT_TRUE(SaveWorld().empty());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(held));
    ASSERT_TRUE(streamer->StreamTiles(1900, 1900));
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    EXPECT_FLOAT_EQ(TerrainOf(0, 0)->getHeightAtWorldPosition(310, 0, 220), 42) << "read from the saved file";
}

TEST_F(TileTerrainTest, EditingPartOfATileAndUpdatingItShowsTheEdit) {
    OpenWorld(1);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    Ogre::TerrainGroup* group = world::ToTerrainGroup(world.grid.cell(0, 0).terrain);
    RaiseBlock(group, 7.5f);
    streamer->UpdateLoadedTerrains();
    Rig().RenderOneFrame();
    Ogre::TerrainGroup::RayResult hit =
        group->rayIntersects(Ogre::Ray(Ogre::Vector3(310, 100, 220), Ogre::Vector3::NEGATIVE_UNIT_Y));
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.y, 7.5f, 1e-3);
}

TEST_F(TileTerrainTest, ASecondWorldDoesNotSeeTheFirstWorldsTileFiles) {
    OpenWorld(1);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    RaiseBlock(GroupOf(0, 0), 42);
    ASSERT_TRUE(SaveWorld().empty());
    streamer->UnloadAll();
    const fs::path firstFile = folder / world::TerrainFileName(0, 0);
    ASSERT_TRUE(fs::exists(firstFile));
    const std::string firstBytes = ReadFile(firstFile);

    TempDir second;
    world.worldFolder = second.path().string();
    streamer->OpenWorldFolder();
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    EXPECT_NEAR(TerrainOf(0, 0)->getHeightAtWorldPosition(310, 0, 220), SceneRig::HeightMapHeight(310, 220), 1e-4)
        << "the tile came from the height map, not from the first world's file";
    RaiseBlock(GroupOf(0, 0), 9);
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

        Rig().physics()->updateAabbs();
        // On grid points Bullet's triangles and the terrain's agree exactly; a field with its rows
        // the wrong way round gives the heights of the mirrored point.
        for (auto [px, py] : {std::pair{40, 60}, std::pair{300, 20}, std::pair{500, 470}}) {
            const btVector3 from(512 + px, 50, 512 + py), to(512 + px, -50, 512 + py);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            Rig().physics()->rayTest(from, to, ray);
            ASSERT_TRUE(ray.hasHit()) << px << "," << py;
            EXPECT_EQ(ray.m_collisionObject, body);
            EXPECT_NEAR(ray.m_hitPointWorld.y(), SceneRig::HeightMapHeight(px, py), 1e-3) << px << "," << py;
            ASSERT_GT(std::fabs(SceneRig::HeightMapHeight(px, py) - SceneRig::HeightMapHeight(px, 512 - py)), 0.01f);
        }
        streamer->UnloadAll();
        EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), 0);
    }
}

}  // namespace
}  // namespace orv::test
