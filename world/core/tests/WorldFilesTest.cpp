/*
 * Covers the world's two text files and the storage around them. WriteTreesText and
 * WriteObjectsText write a marker line for each tile that has records of that kind, followed by
 * those records. LoadWorldTexts reads them back into a TileGrid, links object parts to trees by
 * their position in the tile's tree list, and flags defects and problems instead of stopping. The
 * WorldStorage tests then run whole save-and-open cycles in a temporary folder and cover the size
 * file, new-world files, disk space estimates and clearing the model.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "world/core/WorldStorage.h"
#include "world/core/WorldText.h"

namespace orv::world {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Record lines in the files' own form: fields joined by the separator, CR LF at the end.
std::string Line(std::initializer_list<std::string> fields) {
    std::string line;
    // The separator goes only between fields, so a single field gets none.
    for (const std::string& f : fields) line += (line.empty() ? "" : "\x1C") + f;
    return line + "\r\n";
}
// A marker line is a fixed first field followed by the tile's row and column.
std::string Marker(int64_t row, int64_t col) { return Line({"\xA7", std::to_string(row), std::to_string(col)}); }

std::string TreesText(const TileGrid& grid) {
    std::string out;
    WriteTreesText(grid, out);
    return out;
}
std::string ObjectsText(const TileGrid& grid) {
    std::string out;
    WriteObjectsText(grid, out);
    return out;
}

TEST(WorldText, WritesMarkersInTileOrderAndTreeIndicesByListPosition) {
    TileGrid grid;
    ASSERT_TRUE(grid.Resize(3));
    WorldTile& tile = grid.cell(2, 1);
    tile.trees.append(PlacedTree{.lifeTimeMax = 1500, .lifeTime = 10, .stage = 3, .lifeMax = 82000, .life = 81000, .treeType = 4});
    tile.trees.append(PlacedTree{.treeType = 4});
    PlacedTree& third = tile.trees.append(PlacedTree{.lifeTimeMax = -5, .treeType = 4});
    // The part points at the third tree, so its written tree index must be 2, its position in the
    // list.
    tile.objects.append(PlacedObject{.meshId = 18001, .kind = Stamm, .tree = &third, .treeMember = TreeMemberPart,
                                     .x = 300, .y = 0.1, .z = 0.25, .pitch = -0.0, .yaw = 1.0 / 3, .roll = -90,
                                     .lifeMax = 48000, .life = 47999});
    grid.cell(0, 2).objects.append(PlacedObject{.meshId = 0, .kind = Spielerstein, .treeMember = TreeMemberStandalone,
                                                .x = 1.5, .lifeMax = 1, .life = 1});

    // Tiles come out row-major, so (0,2) comes before (2,1). Object fields are mesh id, x, y, z,
    // pitch, yaw, roll, lifeMax, life, kind, tree index and tree member, and an object with no
    // tree writes -1 as its index. Reals follow AppendReal, so -0.0 becomes 0 and 1/3 becomes
    // 0.3333333333.
    EXPECT_EQ(ObjectsText(grid),
              Marker(0, 2) + Line({"0", "1.5", "0", "0", "0", "0", "0", "1", "1", "1", "-1", "-1"}) +
                  Marker(2, 1) +
                  Line({"18001", "300", "0.1", "0.25", "0", "0.3333333333", "-90", "48000", "47999", "3", "2", "1"}));
    // Tree fields are type, lifeMax, life, stage, lifeTimeMax and lifeTime. Only (2,1) has trees,
    // so only it gets a marker here, and a negative lifeTimeMax is written as it is.
    EXPECT_EQ(TreesText(grid), Marker(2, 1) + Line({"4", "82000", "81000", "3", "1500", "10"}) +
                                   Line({"4", "0", "0", "0", "0", "0"}) + Line({"4", "0", "0", "0", "-5", "0"}));

    TileGrid empty;
    ASSERT_TRUE(empty.Resize(2));
    // A grid with no records writes empty files without any marker.
    EXPECT_EQ(TreesText(empty), "");
    EXPECT_EQ(ObjectsText(empty), "");
}

// The reader's counterpart of the above, in LF-only form without a last line end.
TEST(WorldText, ReadsRecordsAndLinksTreePartsByPosition) {
    TileGrid grid;
    ASSERT_TRUE(grid.Resize(3));
    // Three trees under the marker for (2,1), each giving only type and lifeMax; the object's tree
    // index 2 names the third tree, whose lifeMax is 3, and its z uses exponent form.
    const std::string trees = "\xA7\x1C" "2\x1C" "1\n4\x1C" "1\n4\x1C" "2\n4\x1C" "3";
    const std::string objects = "\xA7\x1C" "2\x1C" "1\n18001\x1C" "1.5\x1C-2\x1C" "3e1\x1C" "0\x1C" "0\x1C" "0\x1C"
                                "48000\x1C" "7\x1C" "3\x1C" "2\x1C" "1";
    const OpenCounts counts = LoadWorldTexts(grid, trees, objects);
    EXPECT_EQ(counts.trees.records, 3);
    EXPECT_EQ(counts.objects.records, 1);
    const WorldTile& tile = grid.cell(2, 1);
    ASSERT_EQ(tile.objects.size(), 1);
    const PlacedObject& o = *tile.objects.begin();
    EXPECT_EQ(o.meshId, 18001);
    EXPECT_EQ(o.x, 1.5);
    EXPECT_EQ(o.y, -2);
    EXPECT_EQ(o.z, 30);
    EXPECT_EQ(o.lifeMax, 48000);
    EXPECT_EQ(o.life, 7);
    EXPECT_EQ(o.kind, Stamm);
    EXPECT_EQ(o.treeMember, 1);
    ASSERT_NE(o.tree, nullptr);
    EXPECT_EQ(o.tree->lifeMax, 3);
    EXPECT_EQ(o.defects, NoDefect);
    EXPECT_EQ(tile.trees.current(), &*std::prev(tile.trees.end()));  // appended records become current
}

TEST(WorldText, LineEndFormsReadTheSame) {
    // Short tree lines have their missing fields written back as 0, so the rewrite gives full
    // six-field records.
    const std::string crlf = Marker(1, 1) + Line({"4", "2"}) + Line({"4", "3"});
    auto treesOf = [](const std::string& text) {
        TileGrid grid;
        grid.Resize(2);
        LoadWorldTexts(grid, text, "");
        return TreesText(grid);
    };
    const std::string expected = treesOf(crlf);
    EXPECT_EQ(expected, Marker(1, 1) + Line({"4", "2", "0", "0", "0", "0"}) + Line({"4", "3", "0", "0", "0", "0"}));
    std::string lf = crlf, cr = crlf;
    std::erase(lf, '\r');
    std::erase(cr, '\n');
    // LF-only, CR-only, and both of these without the final line end must read to the same trees.
    for (const std::string& text : {lf, cr, lf.substr(0, lf.size() - 1), cr.substr(0, cr.size() - 1)}) {
        EXPECT_EQ(treesOf(text), expected);
    }
}

TEST(WorldText, CurrentTileRunsOnFromTreesIntoObjects) {
    const std::string object = Line({"0", "1", "2", "3", "0", "0", "0", "1", "1", "1", "-1", "-1"});
    struct Case {
        const char* what;
        std::string trees;
        TileIndex objectTile;
    };
    const Case cases[] = {
        {"no trees file markers", "", {0, 0}},
        {"last trees marker", Marker(1, 0) + Line({"4"}) + Marker(2, 2) + Line({"4"}), {2, 2}},
    };
    for (const Case& c : cases) {
        TileGrid grid;
        grid.Resize(3);
        // The trees text starts with a record before any marker, which goes to (0,0). The objects
        // text has no marker of its own, so its record lands on the tile the trees file ended on,
        // or (0,0) when it had no markers.
        LoadWorldTexts(grid, Line({"4", "1"}) + c.trees, object);
        EXPECT_EQ(grid.cell(0, 0).trees.size(), 1) << c.what;  // before the first marker: (0, 0)
        EXPECT_EQ(grid.cell(c.objectTile).objects.size(), 1) << c.what;
    }
}

TEST(WorldText, DamagedLinesAreKeptOrSkippedAsTheReaderMust) {
    TileGrid grid;
    ASSERT_TRUE(grid.Resize(2));
    const std::string trees = Marker(0, 1) + Line({"4"}) + Line({"4", "5"});
    const std::string objects =
        Marker(0, 1) +
        "\r\n" +                                                          // empty: a record of zeros
        Line({"17001", "1", "2", "3"}) +                                  // fields missing
        Line({"17001", "NaN", "0", "0", "0", "0", "0", "1", "1", "2", "1", "1"}) +     // tree 1, NaN x
        Line({"17001", "0", "0", "0", "0", "0", "0", "1", "1", "2", "2", "1"}) +       // no tree 2
        Line({"17001", "0", "0", "0", "0", "0", "0", "1", "1", "2", "-1", "1"}) +      // index -1 as a part
        Line({"17001", "0", "0", "0", "0", "0", "0", "1", "1", "2", "0", "7"}) +       // member 7
        Line({"999999", "1e999", "0", "0", "0", "0", "0", "1", "1", "1", "-1", "-1"}) +  // bad id, huge
        Line({"\xFF\x01garbage\x00", "\x80", "", "", "", "", "", "", "", "", "", ""}) +
        Marker(5, 0) + Line({"1"}) + Line({"2"}) +  // outside the grid: skipped
        Marker(1, 1) + Line({"3"});
    // Every damaged record under (0,1) is kept with a defect flag, while the two records after the
    // marker outside the grid are skipped. All three markers count, the outside one included.
    ProblemList problems;
    const OpenCounts counts = LoadWorldTexts(grid, trees, objects, {}, &problems);
    EXPECT_EQ(counts.objects.skipped, 2);
    EXPECT_EQ(counts.objects.markers, 3);
    EXPECT_EQ(grid.cell(1, 1).objects.size(), 1);

    std::vector<PlacedObject> read(grid.cell(0, 1).objects.begin(), grid.cell(0, 1).objects.end());
    ASSERT_EQ(read.size(), 8u);
    // An empty line reads as a record of zeros and is flagged BadTreeLink.
    EXPECT_EQ(read[0].meshId, 0);
    EXPECT_EQ(read[0].treeMember, 0);
    EXPECT_EQ(read[0].defects, BadTreeLink);
    // Missing fields read as zero: z comes from the fourth field, but lifeMax is absent and reads
    // as 0.
    EXPECT_EQ(read[1].z, 3);
    EXPECT_EQ(read[1].lifeMax, 0);
    EXPECT_TRUE(std::isnan(read[2].x));
    // A NaN position does not stop linking: tree index 1 still points at the second tree.
    EXPECT_EQ(read[2].tree, &*std::next(grid.cell(0, 1).trees.begin()));
    EXPECT_EQ(read[2].defects, NonFinitePosition);
    // Tree index 2 with only two trees, index -1 given with a part member, and member 7 each leave
    // the object unlinked and flagged.
    for (int k : {3, 4, 5}) {
        EXPECT_EQ(read[k].tree, nullptr) << k;
        EXPECT_EQ(read[k].defects, BadTreeLink) << k;
    }
    EXPECT_EQ(read[6].meshId, 999999);
    // Flags combine: an id past the mesh range and an x of 1e999, which reads as infinity, set
    // both bits.
    EXPECT_EQ(read[6].defects, BadMeshId | NonFinitePosition);
    // A first field that is not a number reads as mesh id 0.
    EXPECT_EQ(read[7].meshId, 0);

    // Every record is written back; unlinked parts lose only their tree index.
    const std::string written = ObjectsText(grid);
    EXPECT_NE(written.find(Line({"17001", "NaN", "0", "0", "0", "0", "0", "1", "1", "2", "1", "1"})), std::string::npos);
    // The part with member 7 keeps its member but writes tree index -1, because it has no tree.
    EXPECT_NE(written.find(Line({"17001", "0", "0", "0", "0", "0", "0", "1", "1", "2", "-1", "7"})), std::string::npos);
    // The overflowing x is written back as +Infinity, the value it was read as.
    EXPECT_NE(written.find(Line({"999999", "+Infinity", "0", "0", "0", "0", "0", "1", "1", "1", "-1", "-1"})),
              std::string::npos);

    // The problems name their lines.
    auto hasProblem = [&](int64_t line, const std::string& part) {
        for (const ReadProblem& p : problems) {
            if (p.file == ObjectsFileName && p.line == line && p.message.find(part) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(hasProblem(2, "expected 12 fields, found 0"));
    EXPECT_TRUE(hasProblem(3, "expected 12 fields, found 4"));
    EXPECT_TRUE(hasProblem(4, "not finite"));
    EXPECT_TRUE(hasProblem(5, "tree index 2"));
    EXPECT_TRUE(hasProblem(7, "tree member 7"));
    EXPECT_TRUE(hasProblem(8, "mesh id 999999"));
    EXPECT_TRUE(hasProblem(9, "field 1"));
    EXPECT_TRUE(hasProblem(10, "outside the 2 x 2 grid"));
}

TEST(WorldText, MarkerOutsideTheGridSkipsIntoTheObjectsFile) {
    TileGrid grid;
    ASSERT_TRUE(grid.Resize(2));
    // In the trees text, marker (-1,0) skips one record, (0,7) has none, and (-1,0) skips another.
    // The objects text starts on the last trees marker, still outside the grid, so its first
    // record is skipped until marker (1,0).
    const OpenCounts counts =
        LoadWorldTexts(grid, Marker(-1, 0) + Line({"4"}) + Marker(0, 7) + Marker(-1, 0) + Line({"4"}),
                       Line({"0"}) + Marker(1, 0) + Line({"0"}));
    EXPECT_EQ(counts.trees.skipped, 2);
    EXPECT_EQ(counts.objects.skipped, 1);
    // Each marker outside is named once, in the order met, also one without records.
    EXPECT_EQ(counts.trees.outside, (std::vector<TileIndex>{{-1, 0}, {0, 7}}));
    EXPECT_TRUE(counts.objects.outside.empty());
    EXPECT_EQ(grid.cell(1, 0).objects.size(), 1);
    EXPECT_TRUE(grid.cell(0, 0).objects.empty());
}

TEST(WorldText, ProgressSeesEachMarkerAndBothFileEnds) {
    TileGrid grid;
    ASSERT_TRUE(grid.Resize(2));
    std::vector<std::string> events;
    const OpenProgress progress{
        [&] { events.push_back("marker"); },
        [&](int64_t m) { events.push_back("trees " + std::to_string(m)); },
        [&](int64_t m) { events.push_back("objects " + std::to_string(m)); },
    };
    // Each marker in either file fires the first callback. The end callbacks receive 2 and 1, the
    // marker count each file held, and trees finish before objects begin.
    LoadWorldTexts(grid, Marker(0, 0) + Marker(9, 9), Marker(1, 1), progress);
    EXPECT_EQ(events, (std::vector<std::string>{"marker", "marker", "trees 2", "marker", "objects 1"}));
}

// A world with every kind of record, for the file round trips.
void FillSampleWorld(TileGrid& grid, int objectsPerTile, double jitter) {
    for (int64_t row = 0; row < grid.tilesPerSide(); ++row) {
        for (int64_t col = 0; col < grid.tilesPerSide(); ++col) {
            if ((row + col) % 3 == 2) continue;  // some tiles stay empty
            WorldTile& tile = grid.cell(row, col);
            PlacedTree& tree = tile.trees.append(PlacedTree{.lifeTimeMax = 1500, .stage = 3, .lifeMax = 82000,
                                                            .life = 82000 - row, .treeType = 4});
            for (int i = 0; i < objectsPerTile; ++i) {
                // Two of every three objects are parts of the tile's tree with varied mesh ids and
                // kinds, and every third is a standalone object with mesh 0 and no tree; jitter
                // shifts x.
                const bool part = i % 3 != 0;
                tile.objects.append(PlacedObject{
                    .meshId = part ? 17001 + 1000 * (i % 9) : 0, .kind = part ? 2 + i % 9 : 1,
                    .tree = part ? &tree : nullptr, .treeMember = part ? 1 : -1,
                    .x = 512.0 * static_cast<double>(row) + i * 0.37 + jitter, .y = std::sin(i) * 30,
                    .z = 512.0 * static_cast<double>(col) + i / 7.0, .pitch = i * 0.1, .yaw = -i * 1.1, .roll = 0,
                    .lifeMax = 48000, .life = 48000 - i});
            }
        }
    }
}

TEST(WorldStorage, OpenSaveOpenSaveGivesIdenticalFiles) {
    TempDir dir;
    TileGrid grid;
    ASSERT_TRUE(grid.Resize(4));
    FillSampleWorld(grid, 50, 0.0);
    // One record with an out-of-range mesh id, member 9 with no tree and a non-finite position; it
    // must come through the round trip unchanged.
    grid.cell(0, 0).objects.append(PlacedObject{.meshId = 123456, .treeMember = 9, .x = NAN, .y = -INFINITY});
    ASSERT_TRUE(WriteSizeFile(dir.path(), 4, nullptr));
    std::string error;
    ASSERT_TRUE(SaveWorldFiles(grid, dir.path(), &error)) << error;
    const std::string trees1 = ReadFile(dir / TreesFileName);
    const std::string objects1 = ReadFile(dir / ObjectsFileName);

    World world;
    const SizeFileResult size = ReadSizeFile(dir.path());
    ASSERT_EQ(size.status, SizeFileStatus::Ok);
    ProblemList problems;
    ASSERT_TRUE(LoadWorldFiles(world, dir.path(), size.tilesPerSide, {}, &problems));
    EXPECT_EQ(world.tilesPerSide(), 4);
    EXPECT_EQ(problems.size(), 3u);  // the bad record: mesh id, position, tree member
    // Saving the loaded model must reproduce the first save's bytes, and so must a second save
    // over those files.
    ASSERT_TRUE(SaveWorldFiles(world.grid, dir.path(), &error)) << error;
    EXPECT_EQ(ReadFile(dir / TreesFileName), trees1);
    EXPECT_EQ(ReadFile(dir / ObjectsFileName), objects1);
    ASSERT_TRUE(SaveWorldFiles(world.grid, dir.path(), &error)) << error;
    EXPECT_EQ(ReadFile(dir / ObjectsFileName), objects1);
    // No temporary files stay behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST(WorldStorage, SaveFailuresAreReportedAndKeepTheOldFiles) {
    TempDir dir;
    TileGrid grid;
    ASSERT_TRUE(grid.Resize(1));
    FillSampleWorld(grid, 3, 0.0);
    std::string error;
    // Saving into a folder that does not exist fails, and the error names that folder.
    EXPECT_FALSE(SaveWorldFiles(grid, dir / "missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);

    // An objects "file" that cannot be replaced: the trees file must not be replaced either
    // when its partner could not even be written.
    WriteFile(dir / TreesFileName, "old trees");
    // A directory in the place of the objects temporary makes writing that temporary fail. The
    // trees file must then keep its old text, and the trees temporary must not be left behind.
    std::filesystem::create_directory(dir / ("." + std::string(ObjectsFileName) + ".saving"));
    std::filesystem::create_directory(dir / ".x");  // unrelated
    error.clear();
    EXPECT_FALSE(SaveWorldFiles(grid, dir.path(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFile(dir / TreesFileName), "old trees");
    EXPECT_FALSE(std::filesystem::exists(dir / ("." + std::string(TreesFileName) + ".saving")));
}

TEST(WorldStorage, SizeFileValuesTheEditorAcceptsOrRefuses) {
    struct Case {
        const char* content;
        SizeFileStatus status;
        int64_t size;
    };
    // A size is read from the start of the first line: leading blanks, a $ hex prefix and trailing
    // text are accepted. 0, negatives, values of 2^20 or more, and a first line with no number are
    // refused with size 0.
    const Case cases[] = {
        {"3", SizeFileStatus::Ok, 3},
        {"3\r\n", SizeFileStatus::Ok, 3},
        {" 7 trailing\r\n99", SizeFileStatus::Ok, 7},
        {"$10", SizeFileStatus::Ok, 16},
        {"128", SizeFileStatus::Ok, 128},
        {"129", SizeFileStatus::Ok, 129},  // more than a new world may have: it still opens
        {"1048576", SizeFileStatus::Unreadable, 0},
        {"99999999999999999999999", SizeFileStatus::Unreadable, 0},
        {"0", SizeFileStatus::Unreadable, 0},
        {"-2", SizeFileStatus::Unreadable, 0},
        {"", SizeFileStatus::Unreadable, 0},
        {"\r\n5", SizeFileStatus::Unreadable, 0},
        {"abc", SizeFileStatus::Unreadable, 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir / SizeFileName, c.content);
        const SizeFileResult r = ReadSizeFile(dir.path());
        EXPECT_EQ(r.status, c.status) << c.content;
        EXPECT_EQ(r.tilesPerSide, c.size) << c.content;
    }
    TempDir empty;
    EXPECT_EQ(ReadSizeFile(empty.path()).status, SizeFileStatus::Missing);

    // A refused size allocates nothing and leaves the open world as it was.
    World world;
    ASSERT_TRUE(world.grid.Resize(2));
    world.grid.cell(1, 1).trees.append();
    // Sizes 0 and 2^20 are refused, so the tree already in (1,1) and the 2 x 2 grid remain.
    EXPECT_FALSE(LoadWorldFiles(world, empty.path(), 0));
    EXPECT_FALSE(LoadWorldFiles(world, empty.path(), int64_t{1} << 20));
    EXPECT_EQ(world.tilesPerSide(), 2);
    EXPECT_EQ(world.grid.cell(1, 1).trees.size(), 1);
}

TEST(WorldStorage, NewWorldFilesAndMissingTextFiles) {
    TempDir dir;
    WriteFile(dir / ObjectsFileName, "old objects");
    std::string error;
    ASSERT_TRUE(WriteSizeFile(dir.path(), 1, &error)) << error;
    ASSERT_TRUE(WriteEmptyWorldTexts(dir.path(), &error)) << error;
    // The size file holds the number followed by CR LF, and the empty texts replace the existing
    // objects file.
    EXPECT_EQ(ReadFile(dir / SizeFileName), "1\r\n");
    EXPECT_EQ(ReadFile(dir / ObjectsFileName), "");
    EXPECT_EQ(ReadFile(dir / TreesFileName), "");
    EXPECT_FALSE(WriteSizeFile(dir / "missing", 2, &error));

    // Text files that cannot be opened read as empty.
    std::filesystem::remove(dir / TreesFileName);
    World world;
    ProblemList problems;
    // The missing trees file yields one problem naming that file, and opening still succeeds.
    ASSERT_TRUE(LoadWorldFiles(world, dir.path(), 1, {}, &problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, TreesFileName);
}

TEST(WorldStorage, DiskSpaceCheckForNewWorlds) {
    TempDir dir;
    const DiskSpaceCheck small = CheckDiskSpaceForNewWorld(dir.path(), 1);
    EXPECT_TRUE(small.error.empty());
    // Each added terrain tile costs TerrainFileBytesEstimate: going from 2 to 4 per side adds 16 -
    // 4 = 12 tiles.
    EXPECT_GE(small.needed, TerrainFileBytesEstimate);
    EXPECT_EQ(small.enough, small.available >= small.needed);
    EXPECT_EQ(BytesNeededForNewWorld(4) - BytesNeededForNewWorld(2), 12 * TerrainFileBytesEstimate);
    // A folder that does not exist reports an error and never counts as having enough space.
    const DiskSpaceCheck missing = CheckDiskSpaceForNewWorld(dir / "missing", 1);
    EXPECT_FALSE(missing.enough);
    EXPECT_FALSE(missing.error.empty());
}

TEST(WorldStorage, ClearWorldRecordsEmptiesEveryTileAndRemembersTheFolder) {
    World world;
    world.worldFolder = "worlds/a";
    ASSERT_TRUE(world.grid.Resize(2));
    FillSampleWorld(world.grid, 4, 0.0);
    world.grid.cell(0, 0).state = Loaded;
    world.grid.cell(0, 0).terrain = reinterpret_cast<TerrainHandle*>(0x20);
    // ClearWorldRecords empties and unloads every tile and sets its terrain to nullptr. The grid
    // size stays, and worldFolder is copied into previousWorldFolder.
    ClearWorldRecords(world);
    for (const WorldTile& tile : world.grid.cells()) {
        EXPECT_TRUE(tile.objects.empty());
        EXPECT_TRUE(tile.trees.empty());
        EXPECT_EQ(tile.state, Unloaded);
        EXPECT_EQ(tile.terrain, nullptr);
    }
    EXPECT_EQ(world.previousWorldFolder, "worlds/a");
    EXPECT_EQ(world.tilesPerSide(), 2);
}

}  // namespace
}  // namespace orv::world
