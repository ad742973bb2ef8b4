// Tiles entering in the background: the terrain is prepared off the main thread, and the tile
// counts as Loaded only once it is complete.
#include "support/WorldFixture.h"

#include "world/core/TerrainFileName.h"
#include "world/ogre/NewWorldTiles.h"

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <Terrain/OgreTerrainGroup.h>

#include <Terrain/OgreTerrain.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRoot.h>
#include <OgreWorkQueue.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class TileEntryTest : public WorldFixture {
protected:
    // Each cell adds 1 when its state matches and 0 otherwise, so a square of four tiles that are
    // all still entering gives 4.
    int Count(int64_t state) const {
        int n = 0;
        for (const world::WorldTile& tile : world.grid.cells()) n += tile.state == state;
        return n;
    }

    // A slanted look across the whole tile, so that its relief and texture fill the picture.
    Ogre::Image Picture() {
        Ogre::SceneManager* scene = Rig().scene();
        // The camera and its node are destroyed before returning. That frees the name "entry" for
        // the next call and leaves nothing extra in the scene between pictures.
        Ogre::Camera* camera = scene->createCamera("entry");
        camera->setNearClipDistance(1);
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(-60, 180, -60));
        node->attachObject(camera);
        node->lookAt(Ogre::Vector3(256, 0, 256), Ogre::Node::TS_WORLD);
        Ogre::Image image = Rig().Snapshot(camera, 96);
        scene->destroyCamera(camera);
        scene->destroySceneNode(node);
        return image;
    }

    static Ogre::Image Read(const Ogre::TexturePtr& texture, Ogre::PixelFormat format) {
        Ogre::Image image(format, texture->getWidth(), texture->getHeight());
        // The texture's pixels are copied into an image of the requested format, so two reads of
        // the same texture compare byte for byte.
        texture->getBuffer()->blitToMemory(image.getPixelBox());
        return image;
    }
    static Ogre::Image NormalMap(Ogre::Terrain& terrain) { return Read(terrain.getTerrainNormalMap(), Ogre::PF_BYTE_RGB); }

    // Derived data such as normals is finished through the engine's work queue, and its results
    // land only when responses are processed on this thread. The loop keeps processing them until
    // the terrain reports that no update is in progress.
    static void DrainWorkQueue(const Ogre::Terrain& terrain) {
        while (terrain.isDerivedDataUpdateInProgress()) Ogre::Root::getSingleton().getWorkQueue()->processResponses();
    }
};

// The reference for the background entry is the same tile entered at once. Its picture, heights,
// deltas and normal map must all be reproduced exactly.
TEST_F(TileEntryTest, ATileIsNotDrawnWhileEnteringAndThenDrawsAsOneBuiltAtOnce) {
    OpenWorld(1);
    world::NewWorldTiles(*streamer).Write(0, 0);  // from its file, as most tiles enter
    ASSERT_TRUE(streamer->StreamTilesNow(256, 256));
    const Ogre::Image atOnce = Picture();
    Ogre::Terrain& whole = *world::TileTerrain(world::ToTerrainGroup(world.grid.cell(0, 0).terrain));
    // There is one value per point, so a side of 513 points gives 263169 floats.
    const size_t points = size_t{whole.getSize()} * whole.getSize();
    // These are copied out because the terrain and its buffers go away with UnloadAll below.
    const std::vector<float> heights(whole.getHeightData(), whole.getHeightData() + points);
    const std::vector<float> deltas(whole.getDeltaData(), whole.getDeltaData() + points);
    const Ogre::Image normals = NormalMap(whole);
    streamer->UnloadAll();

    streamer->SetBackgroundEntry(true);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    // Right after the first call the tile is entering, so every pixel must still show the
    // background colour. Only the blue channel is checked, within 0.01.
    const Ogre::Image nothing = Picture();
    for (uint32_t y = 0; y < nothing.getHeight(); ++y)
        for (uint32_t x = 0; x < nothing.getWidth(); ++x)
            ASSERT_NEAR(nothing.getColourAt(x, y, 0).b, SceneRig::Background().b, 0.01f) << "drawn while entering";
    for (int frame = 0; frame < 100000 && world.grid.cell(0, 0).state == world::Entering; ++frame) {
        Rig().RenderOneFrame();
        ASSERT_TRUE(streamer->StreamTiles(256, 256));
        // The state is checked again because the StreamTiles call just above may have completed
        // the tile. A picture must be empty only while the tile is still entering.
        if (world.grid.cell(0, 0).state == world::Entering) {
            ASSERT_EQ(Differing(Picture(), nothing), 0u) << "drawn while entering, frame " << frame;
        }
    }
    ASSERT_EQ(world.grid.cell(0, 0).state, world::Loaded);
    // More than half of the pixels must differ from the empty picture, so the equality check below
    // cannot pass with a tile that draws nothing.
    EXPECT_GT(Differing(atOnce, nothing), atOnce.getWidth() * atOnce.getHeight() / 2) << "the tile fills the picture";
    EXPECT_EQ(Differing(Picture(), atOnce), 0u);
    // Every level's heights were read, and the engine knows it (its height queries interpolate
    // over levels it thinks missing).
    Ogre::Terrain& entered = *world::TileTerrain(world::ToTerrainGroup(world.grid.cell(0, 0).terrain));
    EXPECT_EQ(entered.getHighestLodPrepared(), 0);
    EXPECT_EQ(entered.getHighestLodLoaded(), 0);
    EXPECT_EQ(std::memcmp(entered.getHeightData(), heights.data(), points * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(entered.getDeltaData(), deltas.data(), points * sizeof(float)), 0);
    EXPECT_EQ(Differing(NormalMap(entered), normals), 0u);
}

// The camera is at the centre of tile (0, 0) in a 3x3 world. The square is that tile plus its +X
// and +Z neighbours, four tiles in all.
TEST_F(TileEntryTest, TilesCompleteOnePerFrameOnceReadyAndAreNotShownOrSavedBefore) {
    OpenWorld(3);
    streamer->SetBackgroundEntry(true);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    EXPECT_EQ(Count(world::Entering), 4);
    EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), 0);
    EXPECT_EQ(streamer->TerrainHeight(0, 0, 256, 256), 0.0f) << "no height from a half-loaded tile";

    // Frames until every tile is in; each frame completes at most one.
    int loaded = 0;
    for (int frame = 0; frame < 100000 && loaded < 4; ++frame) {
        Rig().RenderOneFrame();
        ASSERT_TRUE(streamer->StreamTiles(256, 256));
        const int now = Count(world::Loaded);
        EXPECT_LE(now - loaded, 1);
        loaded = now;
    }
    ASSERT_EQ(loaded, 4);
    EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), 4);

    // The reference height comes from a terrain built directly for tile (1, 1). The point (700,
    // 600) lies in that tile, whose extent runs from 512 to 1024 on both axes.
    Ogre::TerrainGroup* direct = streamer->CreateTileTerrain(1, 1);
    const float expected = world::TileTerrain(direct)->getHeightAtWorldPosition(700, 0, 600);
    world::DestroyTileTerrain(direct);
    EXPECT_EQ(streamer->TerrainHeight(1, 1, 700, 600), expected);
}

TEST_F(TileEntryTest, ATileThatLeavesBeforeItIsReadyIsDroppedUnsaved) {
    OpenWorld(3);
    streamer->SetBackgroundEntry(true);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    // At (1280, 1280) the square is only tile (2, 2), because its +X and +Z neighbours lie outside
    // a 3x3 world. So tiles (0, 0) to (1, 1) leave while still entering.
    ASSERT_TRUE(streamer->StreamTiles(1280, 1280));  // far corner: the first four leave
    for (int64_t r = 0; r < 2; ++r) {
        for (int64_t c = 0; c < 2; ++c) {
            EXPECT_EQ(world.grid.cell(r, c).state, world::Unloaded);
            EXPECT_EQ(world.grid.cell(r, c).terrain, nullptr);
            EXPECT_FALSE(fs::exists(folder / world::TerrainFileName(r, c)));
        }
    }
    EXPECT_NE(world.grid.cell(2, 2).state, world::Unloaded);
    // Opening the view at once completes what is still entering.
    ASSERT_TRUE(streamer->StreamTilesNow(1280, 1280));
    EXPECT_EQ(world.grid.cell(2, 2).state, world::Loaded);
    EXPECT_EQ(Count(world::Entering), 0);
    EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), Count(world::Loaded));
}

TEST_F(TileEntryTest, AnEnteredTileHasItsNormalsAndLeavesNoTerrainWorkToTheFrameUpdate) {
    OpenWorld(1);  // no file: the tile is built from the height map, whose normals are computed
    // The test runs once in each entry mode. The UnloadAll at the end of each pass makes the
    // second pass enter the tile again.
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background ? "in the background" : "at once");
        streamer->SetBackgroundEntry(background);
        for (int frame = 0; frame < 100000 && world.grid.cell(0, 0).state != world::Loaded; ++frame) {
            Rig().RenderOneFrame();
            ASSERT_TRUE(streamer->StreamTiles(256, 256));
        }
        ASSERT_EQ(world.grid.cell(0, 0).state, world::Loaded);
        Ogre::Terrain* terrain = world::TileTerrain(world::ToTerrainGroup(world.grid.cell(0, 0).terrain));
        // Work still queued from the entry is finished first, so the check below sees only what
        // UpdateLoadedTerrains itself starts.
        DrainWorkQueue(*terrain);
        streamer->UpdateLoadedTerrains();
        EXPECT_FALSE(terrain->isDerivedDataUpdateInProgress()) << "the entry left derived data to recompute";

        DrainWorkQueue(*terrain);
        const Ogre::Image entered = NormalMap(*terrain);
        // Marking the whole terrain dirty and updating it recomputes the normal map from the
        // terrain's own heights. The map left by the entry must match that result byte for byte.
        terrain->dirty();
        terrain->update();
        DrainWorkQueue(*terrain);
        EXPECT_EQ(std::memcmp(entered.getData(), NormalMap(*terrain).getData(), entered.getSize()), 0)
            << "the normal map is not the terrain's";
        streamer->UnloadAll();
    }
}

TEST_F(TileEntryTest, TileFilesAreCheckedOffTheFrameAndADamagedOneIsShownFlat) {
    OpenWorld(2);
    {
        world::NewWorldTiles tiles(*streamer);
        for (int64_t r = 0; r < 2; ++r)
            for (int64_t c = 0; c < 2; ++c) tiles.Write(r, c);
    }
    // The reference height at (300, 200) comes from tile (0, 0) built directly. It must not be 0,
    // so that a flat tile cannot match it.
    Ogre::TerrainGroup* direct = streamer->CreateTileTerrain(0, 0);
    const float expected = world::TileTerrain(direct)->getHeightAtWorldPosition(300, 0, 200);
    world::DestroyTileTerrain(direct);
    ASSERT_NE(expected, 0.0f);
    const fs::path damaged = folder / world::TerrainFileName(1, 1);
    // Tile (1, 1)'s file is cut to half its size. The size after the cut is recorded to show later
    // that the file is never rewritten.
    fs::resize_file(damaged, fs::file_size(damaged) / 2);
    const auto damagedSize = fs::file_size(damaged);

    streamer->OpenWorldFolder();  // nothing checked yet
    streamer->SetBackgroundEntry(true);
    ASSERT_TRUE(streamer->StreamTiles(256, 256));
    EXPECT_EQ(Count(world::Entering), 4);
    for (int frame = 0; frame < 100000 && Count(world::Loaded) < 4; ++frame) {
        Rig().RenderOneFrame();
        ASSERT_TRUE(streamer->StreamTiles(256, 256));
    }
    ASSERT_EQ(Count(world::Loaded), 4);
    EXPECT_EQ(streamer->TerrainHeight(0, 0, 300, 200), expected);
    // The point (812, 712) is (300, 200) inside tile (1, 1), whose damaged file leaves it flat, so
    // its height is 0.
    EXPECT_EQ(streamer->TerrainHeight(1, 1, 812, 712), 0.0f);
    const std::vector<std::string> problems = ProblemTexts(*streamer);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(world::TerrainFileName(1, 1)), std::string::npos) << problems[0];
    streamer->UnloadAll();
    EXPECT_EQ(fs::file_size(damaged), damagedSize) << "a damaged file is kept as it is";
}

}  // namespace
}  // namespace orv::test
