/*
 * Tests NewWorldTiles, which writes tile files for a newly opened world. A file it writes for one
 * tile from another tile's file matches, byte for byte, the file the engine saves for a tile
 * terrain built directly. That file loads at its own tile's centre with the other tile's heights,
 * and a plain terrain group that knows only the Data folder's resource locations and the world
 * folder can read it. Write returns false and leaves a tile alone when the tile already has a
 * file. FindPosition counts a position only when its three floats occur exactly once in the bytes.
 */
#include "support/WorldFixture.h"

#include "world/core/DataFolder.h"
#include "world/core/TerrainFileName.h"
#include "world/ogre/NewWorldTiles.h"

#include <OgreResourceGroupManager.h>
#include <Terrain/OgreTerrainGroup.h>
#include <Terrain/OgreTerrainLayerBlendMap.h>

#include <filesystem>

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class NewWorldTilesTest : public WorldFixture {};

// Write(0, 0) runs first, so (2, 1) is made from another tile's file. Its bytes must still equal
// the directly built file, and the inequality check then shows the two tiles' files differ, so the
// copy is not a plain duplicate.
TEST_F(NewWorldTilesTest, ACopiedTileIsByteForByteTheTileBuiltDirectlyAndLoadsWhereItBelongs) {
    OpenWorld(3);
    const fs::path file = folder / world::TerrainFileName(2, 1);
    Ogre::TerrainGroup* group = streamer->CreateTileTerrain(2, 1);
    // With false, saveAllTerrains saves every terrain in the group, not only modified ones, so the
    // file exists even though nothing was edited.
    group->saveAllTerrains(false);
    world::DestroyTileTerrain(group);
    const std::string direct = ReadFile(file);
    // Removed so that Write(2, 1) finds no file; ATileThatHasAFileKeepsIt shows Write refuses a
    // tile whose file already exists.
    fs::remove(file);

    world::NewWorldTiles tiles(*streamer);
    EXPECT_TRUE(tiles.Write(0, 0));  // built from the height map
    EXPECT_TRUE(tiles.Write(2, 1));  // copied from it
    EXPECT_EQ(ReadFile(file), direct);
    EXPECT_NE(ReadFile(folder / world::TerrainFileName(0, 0)), direct) << "each file records its own tile";

    streamer->LoadTile(2, 1);
    world.grid.cell(2, 1).state = world::Loaded;
    // The copied file must place its terrain at its own tile's centre, not at the centre of the
    // tile it came from.
    EXPECT_EQ(TerrainOf(2, 1)->getPosition(), world::TileCentre(2, 1));
    streamer->LoadTile(0, 0);
    world.grid.cell(0, 0).state = world::Loaded;
    const float* copied = TerrainOf(2, 1)->getHeightData();
    const float* built = TerrainOf(0, 0)->getHeightData();
    // All TerrainPointsPerSide² heights of the copy equal those of (0, 0).
    EXPECT_TRUE(std::equal(copied, copied + world::TerrainPointsPerSide * world::TerrainPointsPerSide, built));
}

// The game reads tile files in an engine that knows nothing of the editor: every texture a file
// names must be found among the Data folder's resource locations.
TEST_F(NewWorldTilesTest, ANewTileFileLoadsInAPlainEngineWithOnlyTheDataFolder) {
    OpenWorld(2);
    world::NewWorldTiles tiles(*streamer);
    ASSERT_TRUE(tiles.Write(0, 0));
    ASSERT_TRUE(tiles.Write(1, 1));
    streamer->LoadTile(1, 1);
    world.grid.cell(1, 1).state = world::Loaded;
    Ogre::Terrain* editor = TerrainOf(1, 1);

    const std::string game = "PlainGame";
    auto& resources = Ogre::ResourceGroupManager::getSingleton();
    resources.createResourceGroup(game, false);
    // Each entry of Resources is joined to ORV_DATA_DIR, so the game group sees only the Data
    // folder's locations plus the world folder.
    for (const char* below : world::data::folder::Resources)
        resources.addResourceLocation(std::string(ORV_DATA_DIR) + "/" + below, "FileSystem", game);
    // Writable, as the editor's own group has it open (the engine shares one archive per folder).
    resources.addResourceLocation(folder.path().string(), "FileSystem", game, false, false);
    resources.initialiseResourceGroup(game);
    {
        // The braces end the plain group before its resource group is destroyed below.
        Ogre::TerrainGroup plain(Rig().scene(), Ogre::Terrain::ALIGN_X_Z, world::TerrainPointsPerSide,
                                 static_cast<Ogre::Real>(world::TileSize));
        plain.setResourceGroup(game);
        // The prefix of tile (1, 1) with slot (0, 0) is how this group finds that tile's file, and
        // setOrigin puts slot (0, 0) at the tile's centre.
        plain.setFilenameConvention(world::TerrainFilePrefix(1, 1), world::TerrainFileExtension);
        plain.setOrigin(world::TileCentre(1, 1));
        plain.defineTerrain(0, 0);
        plain.loadTerrain(0, 0, true);
        Ogre::Terrain* loaded = plain.getTerrain(0, 0);
        ASSERT_NE(loaded, nullptr);
        const size_t points = size_t{world::TerrainPointsPerSide} * world::TerrainPointsPerSide;
        EXPECT_TRUE(std::equal(loaded->getHeightData(), loaded->getHeightData() + points, editor->getHeightData()));
        ASSERT_EQ(loaded->getLayerCount(), 3);
        ASSERT_EQ(editor->getLayerCount(), 3);
        for (Ogre::uint8 layer = 0; layer < 3; ++layer) {
            for (Ogre::uint8 kind = 0; kind < 2; ++kind) {
                const std::string name = loaded->getLayerTextureName(layer, kind);
                EXPECT_EQ(name, editor->getLayerTextureName(layer, kind));
                // Equal names alone would not do: the name must also resolve in the game group.
                EXPECT_TRUE(resources.resourceExists(game, name)) << "layer " << int{layer} << ": " << name;
            }
        }
        const size_t texels = size_t{loaded->getLayerBlendMapSize()} * loaded->getLayerBlendMapSize();
        // Starts at 1 because the base layer has no blend map of its own.
        for (Ogre::uint8 layer = 1; layer < 3; ++layer) {
            const float* blend = loaded->getLayerBlendMap(layer)->getBlendPointer();
            EXPECT_TRUE(std::equal(blend, blend + texels, editor->getLayerBlendMap(layer)->getBlendPointer()));
        }
    }
    resources.destroyResourceGroup(game);
}

TEST_F(NewWorldTilesTest, ATileThatHasAFileKeepsIt) {
    OpenWorld(2);
    WriteFile(folder / world::TerrainFileName(1, 0), "kept as it is");
    world::NewWorldTiles tiles(*streamer);
    // The arbitrary text is never parsed; the existing file alone makes Write refuse, while a
    // later tile without a file is still written.
    EXPECT_FALSE(tiles.Write(1, 0));
    EXPECT_TRUE(tiles.Write(1, 1));
    EXPECT_EQ(ReadFile(folder / world::TerrainFileName(1, 0)), "kept as it is");
}

// The three floats take 12 bytes. When they are absent the result is false, one copy at offset 20
// yields 20, and a second copy at 40 makes the position ambiguous, so the result is false again.
TEST(FindPosition, OnlyAPositionFoundExactlyOnceCounts) {
    const float at[3] = {256, 0, 768};
    std::string bytes(64, '\0');
    EXPECT_FALSE(world::FindPosition(bytes, at));
    std::memcpy(bytes.data() + 20, at, sizeof at);
    EXPECT_EQ(world::FindPosition(bytes, at), 20u);
    std::memcpy(bytes.data() + 40, at, sizeof at);
    EXPECT_FALSE(world::FindPosition(bytes, at));
}

}  // namespace
}  // namespace orv::test
