#include "world/core/Autosave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

#include "support/TempDir.h"
#include "world/core/WorldSession.h"
#include "world/core/WorldStorage.h"
#include "world/core/WorldText.h"

namespace orv::world {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

std::string TreesText(const TileGrid& grid) {
    std::string text;
    WriteTreesText(grid, text);
    return text;
}

std::string ObjectsText(const TileGrid& grid) {
    std::string text;
    WriteObjectsText(grid, text);
    return text;
}

// A small terrain whose values need every bit: a float that is not a short decimal, -0, the
// smallest subnormal, a NaN with a payload.
AutosaveTerrain Terrain(int64_t row, int64_t col, float seed) {
    AutosaveTerrain t;
    t.tile = {row, col};
    t.pointsPerSide = 3;
    t.heights = {seed, -0.0f, std::numeric_limits<float>::denorm_min(), 1e30f, -7.25f, 0.1f, 1.0f / 3, 512, 0};
    uint32_t nan = 0x7fc01234;
    std::memcpy(&t.heights[8], &nan, sizeof nan);
    t.blendTexels = 2;
    t.blendLayers = {{0, 0.25f, 1, 0.5f}, {seed / 10, 0, 0, 1}};
    return t;
}

bool SameBits(const AutosaveTerrain& a, const AutosaveTerrain& b) {
    auto same = [](const std::vector<float>& x, const std::vector<float>& y) {
        return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0;
    };
    if (!(a.tile == b.tile) || a.pointsPerSide != b.pointsPerSide || a.blendTexels != b.blendTexels ||
        !same(a.heights, b.heights) || a.blendLayers.size() != b.blendLayers.size())
        return false;
    for (size_t k = 0; k < a.blendLayers.size(); ++k)
        if (!same(a.blendLayers[k], b.blendLayers[k])) return false;
    return true;
}

// A world folder with a saved state, and an edited grid that differs from it.
struct EditedWorld {
    EditedWorld() {
        WriteFile(world / SizeFileName, "2\r\n");
        WriteFile(world / TreesFileName, "");
        WriteFile(world / ObjectsFileName, "");
        WriteFile(world / "terrain0X1_00000000.Dat", "saved tile");
        grid.Resize(2);
        PlacedTree& tree = grid.cell(1, 0).trees.append(PlacedTree{.lifeMax = 82000, .life = 81000, .treeType = 4});
        grid.cell(1, 0).objects.append(PlacedObject{.meshId = 17001, .kind = Wurzel, .tree = &tree,
                                                    .treeMember = TreeMemberPart, .x = 10, .z = 700});
        grid.cell(0, 1).objects.append(
            PlacedObject{.meshId = 0, .kind = Spielerstein, .treeMember = TreeMemberStandalone, .x = 600.5, .y = 2});
        TakeAutosaveRecords(grid, snapshot);
        snapshot.terrains.push_back(Terrain(0, 1, 42.5f));
    }
    fs::path TerrainFile(int64_t row, int64_t col) const {
        return AutosaveFolder(session) / AutosaveTerrainFileName(row, col);
    }
    TempDir dir;
    fs::path world = dir / "Welt";
    fs::path session = world / SessionFolderName;
    TileGrid grid;
    AutosaveSnapshot snapshot;
};

TEST(Autosave, WritesTheSessionOnlyAndReadsBackAsTheEditedWorld) {
    EditedWorld w;
    EXPECT_FALSE(HasAutosave(w.session));
    std::string error;
    ASSERT_TRUE(WriteAutosave(w.session, w.snapshot, &error)) << error;
    EXPECT_TRUE(HasAutosave(w.session));
    AutosaveTerrain terrain;
    ASSERT_TRUE(ReadAutosaveTerrain(ReadFile(w.TerrainFile(0, 1)), terrain, &error)) << error;
    EXPECT_TRUE(SameBits(terrain, w.snapshot.terrains[0]));
    EXPECT_EQ(AutosaveTerrainFiles(w.session), std::vector<fs::path>{w.TerrainFile(0, 1)});
    // The world folder still holds the saved state; nothing lies in the session beside the
    // autosave's own folder, which is never taken for tiles.
    EXPECT_EQ(ReadFile(w.world / TreesFileName), "");
    EXPECT_EQ(ReadFile(w.world / ObjectsFileName), "");
    EXPECT_EQ(ReadFile(w.world / "terrain0X1_00000000.Dat"), "saved tile");
    EXPECT_TRUE(WorldSession(w.world).TileFileNames().empty());

    World recovered;
    ASSERT_TRUE(LoadWorldFiles(recovered, AutosaveFolder(w.session), 2));
    EXPECT_EQ(TreesText(recovered.grid), TreesText(w.grid));
    EXPECT_EQ(ObjectsText(recovered.grid), ObjectsText(w.grid));
    EXPECT_EQ(recovered.grid.cell(1, 0).objects.at(0)->tree, recovered.grid.cell(1, 0).trees.at(0));
}

// The records are copied on the main thread and formatted on the writer's: the texts must be
// those the grid itself gives, whatever the records hold.
TEST(Autosave, CopiedRecordsGiveTheTextsOfTheGrid) {
    TileGrid grid;
    grid.Resize(3);
    PlacedTree& a = grid.cell(0, 0).trees.append(PlacedTree{.lifeTimeMax = 9, .lifeTime = -3, .stage = 2,
                                                           .lifeMax = INT64_MAX, .life = INT64_MIN, .treeType = 4});
    PlacedTree& b = grid.cell(0, 0).trees.append(PlacedTree{.treeType = 5});
    PlacedTree& elsewhere = grid.cell(2, 2).trees.append(PlacedTree{.treeType = 6});
    grid.cell(0, 0).objects.append(PlacedObject{.meshId = 17001, .kind = Wurzel, .tree = &b,
                                                .treeMember = TreeMemberPart, .x = 0.1, .y = -1e-300, .z = 511.999999,
                                                .pitch = 3.141592653589793, .yaw = -0.0, .roll = 1e17});
    grid.cell(0, 0).objects.append(PlacedObject{.meshId = 18001, .kind = 3, .tree = &a, .treeMember = TreeMemberPart});
    // A tree of another tile (a damaged file) and a bad tree link are written as they are.
    grid.cell(0, 0).objects.append(PlacedObject{.meshId = 1, .kind = 2, .tree = &elsewhere, .treeMember = 7,
                                                .lifeMax = 5, .life = 4, .defects = BadTreeLink});
    grid.cell(1, 2).objects.append(PlacedObject{.meshId = 0, .kind = Spielerstein, .treeMember = TreeMemberStandalone,
                                                .x = std::nan(""), .y = HUGE_VAL, .z = 2.5e-7});
    AutosaveSnapshot snapshot;
    TakeAutosaveRecords(grid, snapshot);
    ASSERT_EQ(snapshot.records.size(), 3u) << "only tiles with records";

    // Formatted on another thread, after the grid changed: the copy holds the state it was taken in.
    const std::string trees = TreesText(grid), objects = ObjectsText(grid);
    grid.cell(0, 0).trees.front().treeType = 99;
    std::string copiedTrees, copiedObjects;
    std::thread([&] {
        WriteTreesText(snapshot.records, copiedTrees);
        WriteObjectsText(snapshot.records, copiedObjects);
    }).join();
    EXPECT_EQ(copiedTrees, trees);
    EXPECT_EQ(copiedObjects, objects);
}

TEST(Autosave, AnAutosaveCutOffHalfwayIsNotOffered) {
    EditedWorld w;
    std::string error;
    ASSERT_TRUE(WriteAutosave(w.session, w.snapshot, &error)) << error;
    // The next one fails at a terrain (a folder stands where its file should go): the mark of
    // the earlier one is gone, since its texts may already have been replaced.
    fs::create_directories(w.TerrainFile(1, 1) / "in the way");
    w.snapshot.terrains.push_back(Terrain(1, 1, 1));
    EXPECT_FALSE(WriteAutosave(w.session, w.snapshot, &error));
    EXPECT_NE(error.find(AutosaveTerrainFileName(1, 1)), std::string::npos) << error;
    EXPECT_FALSE(HasAutosave(w.session));
    fs::remove_all(w.TerrainFile(1, 1));
    EXPECT_TRUE(WriteAutosave(w.session, w.snapshot, &error)) << error;
    EXPECT_TRUE(HasAutosave(w.session));
}

// An autosaved terrain must never be recovered over a newer state of its tile: one the session
// got when the tile left the view, or none at all when a later autosave no longer held the tile.
TEST(Autosave, AnAutosavedTerrainGoesOnceItsTileHasANewerState) {
    EditedWorld w;
    w.snapshot.terrains.push_back(Terrain(1, 1, 2));
    std::string error;
    ASSERT_TRUE(WriteAutosave(w.session, w.snapshot, &error)) << error;
    WorldSession session(w.world);
    ASSERT_TRUE(session.WriteTile(0, 1, "left the view", &error)) << error;
    EXPECT_FALSE(fs::exists(w.TerrainFile(0, 1)));
    EXPECT_TRUE(fs::exists(w.TerrainFile(1, 1)));
    EXPECT_TRUE(HasAutosave(w.session));

    w.snapshot.terrains = {Terrain(0, 0, 3)};
    ASSERT_TRUE(WriteAutosave(w.session, w.snapshot, &error)) << error;
    EXPECT_EQ(AutosaveTerrainFiles(w.session), std::vector<fs::path>{w.TerrainFile(0, 0)});
    EXPECT_EQ(session.TileFileNames(), std::vector<std::string>{"terrain0X1_00000000.Dat"});
}

TEST(Autosave, DiscardingTheAutosaveKeepsTheSessionTiles) {
    EditedWorld w;
    std::string error;
    ASSERT_TRUE(WriteAutosave(w.session, w.snapshot, &error)) << error;
    WriteFile(w.session / "terrain1X1_00000000.Dat", "edited tile");
    DiscardAutosave(w.session);
    EXPECT_FALSE(HasAutosave(w.session));
    EXPECT_FALSE(fs::exists(AutosaveFolder(w.session)));
    EXPECT_EQ(ReadFile(w.session / "terrain1X1_00000000.Dat"), "edited tile");
    DiscardAutosave(w.session);  // nothing left to discard
    DiscardAutosave(w.dir / "none");
    EXPECT_FALSE(fs::exists(w.dir / "none"));
}

TEST(Autosave, AutosavedTerrainFilesReadBackExactlyOrNotAtAll) {
    const AutosaveTerrain terrain = Terrain(12, 3, 1.0f / 7);
    const std::string bytes = AutosaveTerrainBytes(terrain);
    AutosaveTerrain read;
    std::string error;
    ASSERT_TRUE(ReadAutosaveTerrain(bytes, read, &error)) << error;
    EXPECT_TRUE(SameBits(read, terrain));

    std::string flipped = bytes;
    flipped[bytes.size() - 2] ^= 0x10;  // in the checksum of the packed values
    std::string huge = bytes;
    huge[bytes.find('\n') + 1 + 16 + 7] = 0x7f;  // points per side, far beyond any tile
    for (const std::string& damaged : {std::string(), bytes.substr(0, bytes.size() - 1), bytes.substr(0, 30),
                                       bytes + "x", "P" + bytes.substr(1), flipped, huge}) {
        error.clear();
        EXPECT_FALSE(ReadAutosaveTerrain(damaged, read, &error)) << damaged.size();
        EXPECT_FALSE(error.empty());
    }

    TileIndex tile;
    EXPECT_EQ(AutosaveTerrainFileName(12, 3), "terrain12X3.Rohform");
    EXPECT_TRUE(IsAutosaveTerrainFileName("terrain12X3.Rohform", tile));
    EXPECT_EQ(tile, (TileIndex{12, 3}));
    for (const char* other : {"terrain12X3_00000000.Dat", "terrain12X.Rohform", "terrainX3.Rohform",
                              "terrain-1X3.Rohform", "terrain012X3.Rohform", "terrain1X2X3.Rohform", ".Rohform",
                              "Baeume.txt", "terrain1X3.Rohform.tmp"})
        EXPECT_FALSE(IsAutosaveTerrainFileName(other, tile)) << other;
}

// Edge heights owed to tiles out of view travel with the autosave, bit for bit, and go with
// the set that owed them: a later set that owes nothing leaves none behind.
TEST(Autosave, OwedEdgesGoWithTheAutosaveThatOwedThem) {
    EditedWorld w;
    const float exact = 1.0f / 3;
    w.snapshot.owedEdges.Owe({1, 0}, 0, 512, exact);
    w.snapshot.owedEdges.Owe({1, 0}, 0, 0, -0.0f);
    w.snapshot.owedEdges.Owe({0, 1}, 512, 7, 4.5f);
    const OwedEdges owed = w.snapshot.owedEdges;
    std::string error;
    ASSERT_TRUE(WriteAutosave(w.session, w.snapshot, &error)) << error;
    OwedEdges read;
    read.Owe({3, 3}, 1, 1, 9);  // replaced by what the autosave holds
    ASSERT_TRUE(ReadAutosavedOwedEdges(w.session, read, &error)) << error;
    EXPECT_EQ(read.Bytes(), owed.Bytes());
    std::vector<float> heights(size_t{513} * 513, 2.0f);
    ASSERT_TRUE(read.PayInto({1, 0}, heights.data()));
    EXPECT_EQ(std::memcmp(&heights[size_t{512} * 513], &exact, sizeof exact), 0);
    EXPECT_TRUE(std::signbit(heights[0]));
    EXPECT_EQ(heights[1], 2.0f);
    EXPECT_FALSE(read.Owes({3, 3}));

    w.snapshot.owedEdges.Clear();
    ASSERT_TRUE(WriteAutosave(w.session, w.snapshot, &error)) << error;
    ASSERT_TRUE(ReadAutosavedOwedEdges(w.session, read, &error)) << error;
    EXPECT_TRUE(read.empty());

    // Damaged records are refused whole.
    const std::string bytes = owed.Bytes();
    std::string farPoint = bytes;
    farPoint[bytes.find('\n') + 1 + 8 + 16 + 3] = 0x7f;  // the first point's place, beyond the tile
    for (const std::string& damaged : {std::string(), bytes.substr(0, bytes.size() - 1), bytes + "x",
                                       "P" + bytes.substr(1), farPoint}) {
        OwedEdges kept;
        kept.Owe({0, 0}, 1, 1, 1);
        EXPECT_FALSE(kept.Read(damaged, &error)) << damaged.size();
        EXPECT_TRUE(kept.Owes({0, 0}));
    }
    WriteFile(AutosaveFolder(w.session) / AutosaveOwedEdgesName, bytes.substr(0, 40));
    error.clear();
    EXPECT_FALSE(ReadAutosavedOwedEdges(w.session, read, &error));
    EXPECT_NE(error.find(AutosaveOwedEdgesName), std::string::npos) << error;
}

TEST(Autosave, WriterWritesOnItsOwnThreadOneAtATime) {
    EditedWorld w;
    AutosaveWriter writer;
    EXPECT_FALSE(writer.Busy());
    EXPECT_EQ(writer.LastResult().number, 0u);
    ASSERT_TRUE(writer.Start(w.session, w.snapshot));
    writer.Wait();
    EXPECT_FALSE(writer.Busy());
    EXPECT_EQ(writer.LastResult().number, 1u);
    EXPECT_TRUE(writer.LastResult().ok);
    EXPECT_TRUE(HasAutosave(w.session));

    // A failure comes back with its message; a writer that goes finishes what it was given.
    const fs::path blocked = w.dir / "file";
    WriteFile(blocked, "");
    ASSERT_TRUE(writer.Start(blocked / "session", w.snapshot));
    writer.Wait();
    EXPECT_EQ(writer.LastResult().number, 2u);
    EXPECT_FALSE(writer.LastResult().ok);
    EXPECT_FALSE(writer.LastResult().error.empty());
    {
        AutosaveWriter last;
        ASSERT_TRUE(last.Start(w.dir / "other", w.snapshot));
    }
    EXPECT_TRUE(HasAutosave(w.dir / "other"));
}

}  // namespace
}  // namespace orv::world
