/*
 * Checks which tiles the streamer keeps loaded as the camera moves. At each step the loaded set
 * must equal an expected square. Every tile in that square must have a terrain, a physics body and
 * a static-geometry batch, and tiles outside it must have none. No tile file may be written
 * anywhere, since nothing was edited. A second test checks that a view covering a whole 2x2 world
 * loads all four tiles and keeps the same terrains when the camera moves within it.
 */
#include "support/WorldFixture.h"

#include "world/core/TerrainFileName.h"

#include <btBulletDynamicsCommon.h>

#include <filesystem>

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// The bounds are inclusive: Square(1, 2, 1, 2) gives (1,1), (1,2), (2,1) and (2,2).
TileSet Square(int64_t rowFirst, int64_t rowLast, int64_t colFirst, int64_t colLast) {
    TileSet tiles;
    for (int64_t r = rowFirst; r <= rowLast; ++r)
        for (int64_t c = colFirst; c <= colLast; ++c) tiles.insert({r, c});
    return tiles;
}

class TileStreamingTest : public WorldFixture {};

TEST_F(TileStreamingTest, AMovingCameraLoadsAndUnloadsExactlyTheTilesOfTheSquare) {
    OpenWorld(4);
    struct Step {
        double x, z;
        TileSet loaded;
    };
    // Rows follow x and columns follow z, in tiles of 512 units. The neighbour is taken on the
    // side of the tile centre where the camera is. At x 700, left of tile 1's centre at 768, rows
    // 0 and 1 load. At z 200 in tile 0 there is no lower neighbour, so only column 0 loads.
    const Step path[] = {
        {768, 768, Square(1, 2, 1, 2)},     // on a tile centre: that tile and its +X, +Z neighbours
        {700, 768, Square(0, 1, 1, 2)},
        {700, 200, Square(0, 1, 0, 0)},
        {-900, -900, Square(0, 0, 0, 0)},   // outside the world: the nearest border tile
        {5000, 1800, Square(3, 3, 3, 3)},
    };
    for (const Step& step : path) {
        ASSERT_TRUE(streamer->StreamTiles(step.x, step.z));
        EXPECT_EQ(LoadedTiles(), step.loaded) << "camera at " << step.x << ", " << step.z;
        for (int64_t r = 0; r < 4; ++r) {
            for (int64_t c = 0; c < 4; ++c) {
                const world::WorldTile& tile = world.grid.cell(r, c);
                const bool loaded = step.loaded.count({r, c}) == 1;
                EXPECT_EQ(tile.terrain != nullptr, loaded) << r << "," << c;
                EXPECT_EQ(tile.body != nullptr, loaded) << r << "," << c;
                EXPECT_EQ(tile.staticGeometry != nullptr, loaded) << "empty tiles get a batch too";
                // Nothing was edited: streaming writes no tile file anywhere.
                EXPECT_FALSE(fs::exists(folder / world::TerrainFileName(r, c)));
                EXPECT_FALSE(sessions.get()->HasSessionTile(r, c));
            }
        }
        EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), static_cast<int>(step.loaded.size()));
    }
}

TEST_F(TileStreamingTest, AViewAsWideAsTheWorldLoadsEveryTileOnce) {
    OpenWorld(2, 1024);
    ASSERT_TRUE(streamer->StreamTiles(0, 0));
    EXPECT_EQ(LoadedTiles(), Square(0, 1, 0, 1));
    world::TerrainHandle* first = world.grid.cell(1, 1).terrain;
    ASSERT_TRUE(streamer->StreamTiles(1000, 30));
    EXPECT_EQ(world.grid.cell(1, 1).terrain, first) << "no tile was rebuilt";
}

}  // namespace
}  // namespace orv::test
