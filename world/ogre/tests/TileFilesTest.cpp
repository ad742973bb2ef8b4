#include "support/WorldFixture.h"

#include "world/core/TerrainFileName.h"
#include "world/core/TileFileCheck.h"
#include "world/ogre/TerrainBytes.h"
#include "world/ogre/TileTerrain.h"

#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainGroup.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

namespace orv::test {
namespace {

namespace fs = std::filesystem;

struct FileStamp {
    fs::file_time_type time;
    size_t hash = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const fs::path& file) {
    return {fs::last_write_time(file), std::hash<std::string>{}(ReadFile(file))};
}

class TileFilesTest : public WorldFixture {
protected:
    // A valid tile file: the height map with a raised block.
    std::string EditedTileBytes() {
        Ogre::TerrainGroup* group = streamer->CreateTileTerrain(0, 0);
        RaiseBlock(group, 5);
        std::string bytes = world::TerrainFileBytes(*world::TileTerrain(group));
        world::DestroyTileTerrain(group);
        return bytes;
    }

    // A whole terrain file, but of a terrain with 257 points a side.
    std::string SmallTerrainBytes() {
        Ogre::TerrainGroup* tile = streamer->CreateTileTerrain(0, 0);
        Ogre::TerrainGroup other(Rig().scene(), Ogre::Terrain::ALIGN_X_Z, 257, static_cast<Ogre::Real>(world::TileSize));
        other.setResourceGroup(streamer->ResourceGroup());
        other.getDefaultImportSettings() = tile->getDefaultImportSettings();
        other.getDefaultImportSettings().terrainSize = 257;
        world::DestroyTileTerrain(tile);
        other.defineTerrain(0, 0, 1.0f);
        other.loadTerrain(0, 0, true);
        return world::TerrainFileBytes(*other.getTerrain(0, 0));
    }

    // Builds every tile's file as a new world does.
    void WriteEveryTile() {
        for (int64_t r = 0; r < world.tilesPerSide(); ++r) {
            for (int64_t c = 0; c < world.tilesPerSide(); ++c) {
                Ogre::TerrainGroup* group = streamer->CreateTileTerrain(r, c);
                ASSERT_TRUE(world::WriteTileTerrain(group, folder / world::TerrainFileName(r, c), nullptr));
                world::DestroyTileTerrain(group);
            }
        }
        streamer->OpenWorldFolder();  // a fresh look at the folder
    }
};

// A tile file the terrain cannot read never hangs or ends the editor: the tile is shown flat,
// the message names the file once, and the file stays as it was until the tile is edited and
// the world saved.
TEST_F(TileFilesTest, DamagedTileFilesAreShownFlatReportedOnceAndKept) {
    OpenWorld(4);
    const std::string good = EditedTileBytes();
    ASSERT_GT(good.size(), 100000u);
    ASSERT_TRUE(world::CheckTileFile(good).ok());
    std::string noise(good.size(), '\0');
    std::mt19937 random(5);
    for (char& c : noise) c = static_cast<char>(random());
    std::string holed = good;
    std::fill(holed.begin() + static_cast<long>(good.size() / 2), holed.begin() + static_cast<long>(good.size() / 2 + 4096),
              '\0');

    const std::pair<const char*, std::string> cases[] = {
        {"truncated after 10 bytes", good.substr(0, 10)},
        {"truncated after 100 bytes", good.substr(0, 100)},
        {"truncated after 100000 bytes", good.substr(0, 100000)},
        {"truncated at half", good.substr(0, good.size() / 2)},
        {"missing its last 10 bytes", good.substr(0, good.size() - 10)},
        {"zero bytes", ""},
        {"random bytes", noise},
        {"4 KB zeroed in the middle", holed},
        {"a PNG image", ReadFile(Rig().assets() / "heightmap.png")},
        {"a terrain of another size", SmallTerrainBytes()},
    };
    const fs::path file = folder / world::TerrainFileName(0, 0);
    for (const auto& [what, bytes] : cases) {
        streamer->UnloadAll();
        streamer->OpenWorldFolder();
        WriteFile(file, bytes);
        ASSERT_TRUE(streamer->StreamTiles(100, 100)) << what;
        ASSERT_NE(TerrainOf(0, 0), nullptr) << what;
        for (auto [x, z] : {std::pair{10.0f, 10.0f}, std::pair{310.0f, 220.0f}, std::pair{500.0f, 400.0f}})
            EXPECT_EQ(TerrainOf(0, 0)->getHeightAtWorldPosition(x, 0, z), 0) << what << ": shown flat";
        const std::vector<std::string> problems = ProblemTexts(*streamer);
        EXPECT_FALSE(world::CheckTileFile(bytes).ok()) << what;
        ASSERT_EQ(problems.size(), 1u) << what;
        EXPECT_NE(problems[0].find(world::TerrainFileName(0, 0)), std::string::npos) << what << ": " << problems[0];

        ASSERT_TRUE(streamer->StreamTiles(1900, 1900));
        ASSERT_TRUE(streamer->StreamTiles(100, 100));
        EXPECT_TRUE(streamer->TakeProblems().empty()) << what << ": reported once";
        EXPECT_TRUE(SaveWorld().empty()) << what;
        EXPECT_EQ(ReadFile(file), bytes) << what << ": the file is kept";
    }

    // Edited and saved, the tile gets a whole file again.
    RaiseBlock(world.grid.cell(0, 0), 3);
    EXPECT_TRUE(SaveWorld().empty());
    EXPECT_TRUE(world::CheckTileFile(ReadFile(file)).ok());
    ASSERT_TRUE(streamer->StreamTiles(1900, 1900));
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    EXPECT_FLOAT_EQ(TerrainOf(0, 0)->getHeightAtWorldPosition(310, 0, 220), 3);
    EXPECT_TRUE(streamer->TakeProblems().empty());
}

// Streaming and saving write no tile that was not edited: file times and bytes stay, and a
// tile from the height map gets no file.
TEST_F(TileFilesTest, OnlyEditedTilesAreWritten) {
    OpenWorld(3);
    WriteEveryTile();
    fs::remove(folder / world::TerrainFileName(2, 2));  // this one comes from the height map
    streamer->OpenWorldFolder();
    std::map<std::pair<int64_t, int64_t>, FileStamp> before;
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (int64_t r = 0; r < 3; ++r) {
        for (int64_t c = 0; c < 3; ++c) {
            const fs::path file = folder / world::TerrainFileName(r, c);
            if (!fs::exists(file)) continue;
            fs::last_write_time(file, anHourAgo);  // a rewrite shows even on a coarse clock
            before[{r, c}] = StampOf(file);
        }
    }
    auto unchangedExcept = [&](std::pair<int64_t, int64_t> edited) {
        for (const auto& [tile, stamp] : before) {
            if (tile == edited) continue;
            EXPECT_EQ(StampOf(folder / world::TerrainFileName(tile.first, tile.second)), stamp)
                << tile.first << "/" << tile.second;
        }
    };

    for (auto [x, z] : {std::pair{100.0, 100.0}, std::pair{1400.0, 1400.0}, std::pair{100.0, 1400.0},
                        std::pair{1400.0, 100.0}, std::pair{700.0, 700.0}, std::pair{100.0, 100.0}})
        ASSERT_TRUE(streamer->StreamTiles(x, z));
    EXPECT_TRUE(SaveWorld().empty());
    unchangedExcept({-1, -1});
    EXPECT_FALSE(fs::exists(folder / world::TerrainFileName(2, 2)));
    EXPECT_FALSE(sessions.get()->Exists());

    // An edited tile leaves into the session; only save puts it into the world folder.
    ASSERT_TRUE(streamer->StreamTiles(700, 700));
    RaiseBlock(world.grid.cell(1, 1), 6);
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    unchangedExcept({-1, -1});
    EXPECT_TRUE(sessions.get()->HasSessionTile(1, 1));
    EXPECT_TRUE(SaveWorld().empty());
    unchangedExcept({1, 1});
    EXPECT_NE(StampOf(folder / world::TerrainFileName(1, 1)), (before[{1, 1}]));
    EXPECT_TRUE(sessions.get()->TileFileNames().empty());
}

TEST_F(TileFilesTest, LeavingWithoutSavingDropsTheEdits) {
    OpenWorld(3);
    WriteEveryTile();
    const fs::path file = folder / world::TerrainFileName(0, 0);
    const std::string saved = ReadFile(file);
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    RaiseBlock(world.grid.cell(0, 0), 8);
    ASSERT_TRUE(streamer->StreamTiles(1400, 1400));
    ASSERT_TRUE(sessions.get()->HasSessionTile(0, 0));
    RaiseBlock(world.grid.cell(2, 2), 8);

    streamer->UnloadAll();
    streamer->CloseWorldFolder();
    EXPECT_FALSE(fs::exists(folder / world::SessionFolderName));
    EXPECT_EQ(sessions.get(), nullptr) << "the session goes with its folder";
    EXPECT_EQ(ReadFile(file), saved);
    streamer->OpenWorldFolder();
    ASSERT_NE(sessions.get(), nullptr);
    EXPECT_EQ(sessions.get()->worldFolder(), folder.path());
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    EXPECT_LT(TerrainOf(0, 0)->getHeightAtWorldPosition(310, 0, 220), 1);
}

// An edited tile whose session copy cannot be written keeps its edits loaded, says so once for
// every tile that fails the same way, and leaves once a later try succeeds.
TEST_F(TileFilesTest, ATileWhoseEditsCannotBeKeptStaysLoaded) {
    OpenWorld(3);
    // The session folder cannot take the tiles' copies.
    for (auto [row, col] : {std::pair{0, 0}, std::pair{2, 2}})
        fs::create_directories(sessions.get()->SessionTileFile(row, col) / "in the way");
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    RaiseBlock(world.grid.cell(0, 0), 8);

    auto raised = [&](int64_t row, int64_t col) {
        return TerrainOf(row, col)->getHeightAtWorldPosition(512.0f * row + 310, 0, 512.0f * col + 220);
    };
    ASSERT_TRUE(streamer->StreamTiles(1400, 1400));
    RaiseBlock(world.grid.cell(2, 2), 8);
    EXPECT_EQ(LoadedTiles(), (TileSet{{0, 0}, {2, 2}}));
    EXPECT_FLOAT_EQ(raised(0, 0), 8);
    const std::vector<std::string> said = ProblemTexts(*streamer);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("tile 0/0"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("stays loaded"), std::string::npos) << said[0];

    // Leaving and coming back, each tile is tried again; the same failure is not said again.
    for (int flight = 0; flight < 2; ++flight) {
        ASSERT_TRUE(streamer->StreamTiles(100, 100));
        ASSERT_TRUE(streamer->StreamTiles(1400, 1400));
    }
    EXPECT_EQ(LoadedTiles(), (TileSet{{0, 0}, {2, 2}}));
    EXPECT_FLOAT_EQ(raised(0, 0), 8);
    EXPECT_FLOAT_EQ(raised(2, 2), 8);
    EXPECT_TRUE(streamer->TakeProblems().empty());

    // Once the copies can be written, the tiles leave, and come back from them.
    fs::remove_all(sessions.get()->SessionTileFile(0, 0));
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    ASSERT_TRUE(streamer->StreamTiles(1400, 1400));
    EXPECT_EQ(LoadedTiles(), (TileSet{{2, 2}}));
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    EXPECT_FLOAT_EQ(raised(0, 0), 8);
}

// Tile files of earlier versions name a texture of the editor's own for their empty layer.
TEST_F(TileFilesTest, AnOlderTileFileNamingTheEditorsEmptyLayerStillLoads) {
    OpenWorld(1);
    Ogre::TerrainGroup* group = streamer->CreateTileTerrain(0, 0);
    for (Ogre::uint8 kind = 0; kind < 2; ++kind)
        world::TileTerrain(group)->setLayerTextureName(2, kind, world::WorldResourceGroup::kOldEmptyLayerTexture);
    RaiseBlock(group, 5);
    ASSERT_TRUE(world::WriteTileTerrain(group, folder / world::TerrainFileName(0, 0), nullptr));
    world::DestroyTileTerrain(group);
    streamer->OpenWorldFolder();

    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    EXPECT_EQ(TerrainOf(0, 0)->getLayerTextureName(2, 0), world::WorldResourceGroup::kOldEmptyLayerTexture);
    EXPECT_FLOAT_EQ(TerrainOf(0, 0)->getHeightAtWorldPosition(310, 0, 220), 5);
    Rig().RenderOneFrame();
}

// One tile that cannot be written does not keep the others, or the text files, from the save.
TEST_F(TileFilesTest, AFailedTerrainWriteStopsNothingElse) {
    OpenWorld(2, 1024);
    ASSERT_TRUE(streamer->StreamTiles(100, 100));
    RaiseBlock(world.grid.cell(0, 0), 4);
    RaiseBlock(world.grid.cell(1, 1), 4);
    // Something in the way of the session's copy of tile (0, 0).
    fs::create_directories(sessions.get()->SessionTileFile(0, 0) / "in the way");

    const std::vector<std::string> failed = SaveWorld();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("tile 0/0"), std::string::npos) << failed[0];
    EXPECT_FALSE(fs::exists(folder / world::TerrainFileName(0, 0)));
    EXPECT_TRUE(fs::exists(folder / world::TerrainFileName(1, 1)));
    EXPECT_TRUE(fs::exists(folder / world::TreesFileName));
    EXPECT_TRUE(world.grid.cell(0, 0).edited) << "tried again at the next save";
    EXPECT_FALSE(world.grid.cell(1, 1).edited);
}

}  // namespace
}  // namespace orv::test
