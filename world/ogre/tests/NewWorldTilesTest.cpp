#include "WorldFixture.h"

#include "world/core/TerrainFileName.h"
#include "world/ogre/NewWorldTiles.h"

#include <Terrain/OgreTerrainGroup.h>

#include <filesystem>

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class NewWorldTilesTest : public WorldFixture {};

TEST_F(NewWorldTilesTest, ACopiedTileIsByteForByteTheTileBuiltDirectlyAndLoadsWhereItBelongs) {
    OpenWorld(3);
    const fs::path file = folder / world::TerrainFileName(2, 1);
    Ogre::TerrainGroup* group = streamer->CreateTileTerrain(2, 1);
    group->saveAllTerrains(false);
    world::DestroyTileTerrain(group);
    const std::string direct = ReadFile(file);
    fs::remove(file);

    world::NewWorldTiles tiles(*streamer);
    EXPECT_TRUE(tiles.Write(0, 0));  // built from the height map
    EXPECT_TRUE(tiles.Write(2, 1));  // copied from it
    EXPECT_EQ(ReadFile(file), direct);
    EXPECT_NE(ReadFile(folder / world::TerrainFileName(0, 0)), direct) << "each file records its own tile";

    streamer->LoadTile(2, 1);
    world.grid.cell(2, 1).state = world::Loaded;
    EXPECT_EQ(TerrainOf(2, 1)->getPosition(), world::TileCentre(2, 1));
    streamer->LoadTile(0, 0);
    world.grid.cell(0, 0).state = world::Loaded;
    const float* copied = TerrainOf(2, 1)->getHeightData();
    const float* built = TerrainOf(0, 0)->getHeightData();
    EXPECT_TRUE(std::equal(copied, copied + world::TerrainPointsPerSide * world::TerrainPointsPerSide, built));
}

TEST_F(NewWorldTilesTest, ATileThatHasAFileKeepsIt) {
    OpenWorld(2);
    WriteFile(folder / world::TerrainFileName(1, 0), "kept as it is");
    world::NewWorldTiles tiles(*streamer);
    EXPECT_FALSE(tiles.Write(1, 0));
    EXPECT_TRUE(tiles.Write(1, 1));
    EXPECT_EQ(ReadFile(folder / world::TerrainFileName(1, 0)), "kept as it is");
}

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
