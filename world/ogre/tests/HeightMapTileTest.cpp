// Tile files written without the engine, against the engine: the same derived values as the
// engine's own file for the same heights, loaded back with the heights the map gave, the right
// way round, and the world tool's height map commands on a world the engine made.

#include "support/WorldFixture.h"

#include "WorldTool.h"
#include "world/core/HeightMapFile.h"
#include "world/core/HeightMapFolder.h"
#include "world/core/TerrainChunks.h"
#include "world/core/TerrainFileName.h"
#include "world/core/TerrainLod.h"
#include "world/core/TileFileCheck.h"
#include "world/core/TileFileHeights.h"
#include "world/ogre/TerrainBytes.h"
#include "world/ogre/TileTerrain.h"

#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainGroup.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using namespace world::terrainfile;

// Rough relief: slopes, waves and a hash, so every level of detail has its own deltas.
world::TileHeightValues Relief(float seed) {
    world::TileHeightValues heights(513 * 513);
    for (uint32_t y = 0; y < 513; ++y)
        for (uint32_t x = 0; x < 513; ++x) {
            const uint32_t hash = (x * 73856093u ^ y * 19349663u) % 1000;
            const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
            heights[y * 513 + x] = seed + 0.3f * fx - 0.1f * fy + 40 * std::sin(fx * 0.05f) * std::cos(fy * 0.031f) +
                                   static_cast<float>(hash) * 0.01f;
        }
    return heights;
}

// The unpacked level-of-detail chunks and the unpacked rest of a tile file.
struct Unpacked {
    std::vector<std::string> lods;
    std::string rest;
};

Unpacked Unpack(const std::string& bytes) {
    Unpacked out;
    Chunk header, terrain, info;
    EXPECT_TRUE(ChunkAt(bytes, 0, bytes.size(), header));
    EXPECT_TRUE(ChunkAt(bytes, header.end, bytes.size(), terrain));
    EXPECT_TRUE(ChunkAt(bytes, terrain.data, terrain.end, info));
    size_t at = info.end, count = 0;
    Chunk lod;
    while (ChunkAt(bytes, at, terrain.end, lod) && lod.id == kLodDataId) {
        out.lods.emplace_back();
        EXPECT_TRUE(InflateSection(std::string_view(bytes).substr(lod.data, lod.end - lod.data), &out.lods.back(), count));
        at = lod.end;
    }
    EXPECT_TRUE(InflateSection(std::string_view(bytes).substr(at, terrain.end - at), &out.rest, count));
    return out;
}

class HeightMapTileTest : public WorldFixture {
protected:
    // The engine's own file of a tile terrain defined from these heights.
    std::string EngineFile(const world::TileHeightValues& heights) {
        Ogre::TerrainGroup* tile = streamer->CreateTileTerrain(0, 0);
        Ogre::TerrainGroup other(Rig().scene(), Ogre::Terrain::ALIGN_X_Z, 513, static_cast<Ogre::Real>(world::TileSize));
        other.setResourceGroup(streamer->ResourceGroup());
        other.getDefaultImportSettings() = tile->getDefaultImportSettings();
        world::DestroyTileTerrain(tile);
        other.defineTerrain(0, 0, heights.data());
        other.loadTerrain(0, 0, true);
        const float* loaded = other.getTerrain(0, 0)->getHeightData();
        EXPECT_TRUE(std::equal(heights.begin(), heights.end(), loaded)) << "the engine keeps the heights as given";
        std::string bytes = world::TerrainFileBytes(*other.getTerrain(0, 0));
        other.removeAllTerrains();
        return bytes;
    }

    void WriteEveryTile() {
        for (int64_t r = 0; r < world.tilesPerSide(); ++r)
            for (int64_t c = 0; c < world.tilesPerSide(); ++c) {
                Ogre::TerrainGroup* group = streamer->CreateTileTerrain(r, c);
                ASSERT_TRUE(world::WriteTileTerrain(group, folder / world::TerrainFileName(r, c), nullptr));
                world::DestroyTileTerrain(group);
            }
        streamer->OpenWorldFolder();
    }

    std::map<std::string, std::string> FolderFiles() {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
            if (entry.is_regular_file()) files[entry.path().lexically_relative(folder.path()).string()] = ReadFile(entry.path());
        return files;
    }

    int Tool(std::vector<std::string> args, std::string* err = nullptr) {
        std::ostringstream out, error;
        const int code = tools::RunWorldTool(args, out, error);
        if (err) *err = error.str();
        return code;
    }
};

TEST_F(HeightMapTileTest, AFileWrittenWithoutTheEngineHoldsWhatTheEngineWouldWrite) {
    OpenWorld(1);
    const world::TileHeightValues heights = Relief(3);
    const std::string engine = EngineFile(heights);
    // Written over a file of other heights, with the paint and layers of that file.
    const std::string template_ = EngineFile(Relief(-50));
    std::string mine, error;
    ASSERT_TRUE(world::ReplaceTileFileHeights(template_, heights, mine, &error)) << error;
    EXPECT_EQ(world::DescribeTileFileVerdict(world::CheckTileFile(mine)), "");

    const Unpacked a = Unpack(engine), b = Unpack(mine);
    ASSERT_EQ(a.lods.size(), 6u);
    ASSERT_EQ(b.lods.size(), a.lods.size());
    for (size_t i = 0; i < a.lods.size(); ++i) EXPECT_TRUE(a.lods[i] == b.lods[i]) << "heights and deltas, level " << i;
    // The same layers and paint first, the same quadtree values last; only the maps the
    // engine draws from the heights are left out between them.
    world::TerrainLodLayout layout{513, 65, 17, 512};
    const size_t quadtree = world::ComputeTerrainLod(layout, heights.data()).nodeDeltas.size() * sizeof(float);
    ASSERT_LT(b.rest.size(), a.rest.size());
    EXPECT_TRUE(a.rest.compare(0, b.rest.size() - quadtree, b.rest, 0, b.rest.size() - quadtree) == 0);
    EXPECT_TRUE(a.rest.compare(a.rest.size() - quadtree, quadtree, b.rest, b.rest.size() - quadtree, quadtree) == 0);

    world::TileHeightValues read;
    ASSERT_TRUE(world::ReadTileFileHeights(mine, read, &error)) << error;
    EXPECT_EQ(read, heights);
    ASSERT_TRUE(world::ReadTileFileHeights(engine, read, &error)) << error;
    EXPECT_EQ(read, heights);

    // The engine loads it as the tile's file, with these heights.
    WriteFile(folder / world::TerrainFileName(0, 0), mine);
    streamer->OpenWorldFolder();
    world::TileFileVerdict problem;
    Ogre::TerrainGroup* group = streamer->CreateTileTerrain(0, 0, true, &problem);
    ASSERT_TRUE(problem.ok()) << world::DescribeTileFileVerdict(problem);
    const float* loaded = world::TileTerrain(group)->getHeightData();
    EXPECT_TRUE(std::equal(heights.begin(), heights.end(), loaded));
    world::DestroyTileTerrain(group);
}

TEST_F(HeightMapTileTest, AnAsymmetricMapLandsTheRightWayRoundWithEqualEdges) {
    OpenWorld(2, 2048);
    WriteEveryTile();
    // Value = 20 x + 3 z (+ z² / 64 so no two rows are alike), one step 0.01 units.
    const int64_t side = world::HeightMapSide(2);
    auto value = [](int64_t x, int64_t z) { return static_cast<uint16_t>(20 * x + 3 * z + z * z / 64); };
    {
        world::HeightMapWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(folder / "relief.r16", world::HeightMapFormat::Raw, side, &error));
        std::vector<uint16_t> row(static_cast<size_t>(side));
        for (int64_t z = 0; z < side; ++z) {
            for (int64_t x = 0; x < side; ++x) row[static_cast<size_t>(x)] = value(x, z);
            ASSERT_TRUE(writer.WriteRow(row.data(), &error));
        }
        ASSERT_TRUE(writer.Commit(&error)) << error;
    }
    const world::HeightRange range{-10, -10 + 655.35};
    const double step = 0.01;
    world::WorldSession& session = *sessions.get();
    const world::TileHeightSink sink = [&session](int64_t r, int64_t c, const world::TileHeightValues& heights,
                                                  std::string* error) {
        return world::WriteTileHeightsToSession(session, r, c, heights, error);
    };
    std::string error;
    ASSERT_EQ(world::ImportHeightMap(2, folder / "relief.r16", range, sink, {}, &error), world::TransferResult::Done)
        << error;
    EXPECT_EQ(session.TileFileNames().size(), 4u) << "out of view, through the session";

    ASSERT_TRUE(streamer->StreamTiles(512, 512));
    ASSERT_EQ(LoadedTiles().size(), 4u);
    // The engine's own height at grid points, from the tile that holds each.
    for (const auto& [x, z] : std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {100, 7}, {7, 100}, {600, 30}, {30, 600}, {1000, 900}}) {
        const int64_t r = x / 512, c = z / 512;
        EXPECT_NEAR(streamer->TerrainHeight(r, c, x, z), range.low + value(x, z) * step, step) << x << " " << z;
    }
    // Every point of a border is the same on both of its tiles, and the engine finds the same
    // height there from either side.
    auto point = [this](int64_t r, int64_t c, int64_t lx, int64_t lz) {
        return TerrainOf(r, c)->getHeightData()[(512 - lz) * 513 + lx];
    };
    for (int64_t i = 0; i <= 512; ++i) {
        for (int64_t k = 0; k < 2; ++k) {
            EXPECT_EQ(point(0, k, 512, i), point(1, k, 0, i)) << i;
            EXPECT_EQ(point(k, 0, i, 512), point(k, 1, i, 0)) << i;
        }
    }
    for (double t = 0; t <= 1024; t += 37.5) {
        const int64_t other = t < 512 ? 0 : 1;
        EXPECT_NEAR(streamer->TerrainHeight(0, other, 512, t), streamer->TerrainHeight(1, other, 512, t), 1e-3) << t;
        EXPECT_NEAR(streamer->TerrainHeight(other, 0, t, 512), streamer->TerrainHeight(other, 1, t, 512), 1e-3) << t;
    }

    // Out again from the scene: the same bytes.
    const world::TileHeightSource scene = [this](int64_t r, int64_t c, world::TileHeightValues& heights, std::string*) {
        const float* values = TerrainOf(r, c)->getHeightData();
        heights.assign(values, values + 513 * 513);
        return true;
    };
    ASSERT_EQ(world::ExportHeightMap(2, scene, range, folder / "back.r16", {}, &error), world::TransferResult::Done);
    EXPECT_TRUE(ReadFile(folder / "back.r16") == ReadFile(folder / "relief.r16"));
}

TEST_F(HeightMapTileTest, TheWorldToolExportsImportsAndRefusesBadInput) {
    OpenWorld(2);
    WriteEveryTile();
    streamer.reset();
    const std::string dir = folder.path().string();
    ASSERT_TRUE(world::WriteSizeFile(folder.path(), 2, nullptr));
    ASSERT_TRUE(world::WriteEmptyWorldTexts(folder.path(), nullptr));
    TempDir maps;

    ASSERT_EQ(Tool({"export-heightmap", dir, (maps / "a.png").string(), "--min", "-20", "--max", "120"}), 0);
    const auto before = FolderFiles();
    // Every bad input: a clear message, the world unchanged.
    const std::string png = ReadFile(maps / "a.png");
    WriteFile(maps / "cut.png", png.substr(0, png.size() / 3));
    WriteFile(maps / "wrong.r16", std::string(1025 * 1025 * 2 - 2, '\0'));
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"import-heightmap", dir, (maps / "cut.png").string(), "--min", "0", "--max", "1"}, "cut off or damaged"},
        {{"import-heightmap", dir, (maps / "wrong.r16").string(), "--min", "0", "--max", "1"}, "not a square"},
        {{"import-heightmap", dir, (maps / "none.png").string(), "--min", "0", "--max", "1"}, "cannot be opened"},
        {{"import-heightmap", dir, (maps / "a.png").string(), "--min", "1", "--max", "1"}, "below the highest"},
        {{"import-heightmap", dir, (maps / "a.png").string()}, "needs --min and --max"},
    };
    for (const auto& [args, reason] : bad) {
        std::string err;
        EXPECT_NE(Tool(args, &err), 0) << args[2];
        EXPECT_NE(err.find(reason), std::string::npos) << err;
        EXPECT_TRUE(FolderFiles() == before) << args[2];
    }

    // Import what was exported, export again: the same bytes; the tiles moved in together.
    ASSERT_EQ(Tool({"import-heightmap", dir, (maps / "a.png").string(), "--min", "-20", "--max", "120"}), 0);
    EXPECT_FALSE(fs::exists(folder / world::SessionFolderName));
    EXPECT_FALSE(world::HasInterruptedSave(folder.path()));
    ASSERT_EQ(Tool({"export-heightmap", dir, (maps / "b.png").string(), "--min", "-20", "--max", "120"}), 0);
    EXPECT_TRUE(ReadFile(maps / "a.png") == ReadFile(maps / "b.png"));
    // Without a range: the world's own lowest and highest.
    std::ostringstream out, err;
    ASSERT_EQ(tools::RunWorldTool({"export-heightmap", dir, (maps / "c.r16").string()}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("lowest height "), std::string::npos) << out.str();
}

}  // namespace
}  // namespace orv::test
