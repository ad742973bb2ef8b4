// An import into the open world, tile files made by the engine: the loaded tile's buffer and
// the others' session files take the map only when the whole map is ready, a stop leaves
// everything as it was, and the undo step puts back the heights of both kinds of tile.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/RigWorld.h"
#include "support/SceneRig.h"
#include "app/worldui/core/HeightMapEditing.h"
#include "support/TempDir.h"
#include "support/TestRules.h"
#include "world/core/HeightMapFile.h"
#include "world/core/HeightMapFolder.h"
#include "world/core/OwedEdges.h"
#include "world/core/TerrainFileName.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class HeightMapImport : public testing::Test {
protected:
    HeightMapImport() {
        streamer = OpenRigWorld(Rig(), world, document.sessions(), folder.path(), TestRules(), 2, 256);
        // Every tile's file as the engine writes it; none is in the scene.
        for (int64_t r = 0; r < 2; ++r)
            for (int64_t c = 0; c < 2; ++c) {
                Ogre::TerrainGroup* group = streamer->CreateTileTerrain(r, c);
                EXPECT_TRUE(world::WriteTileTerrain(group, folder / world::TerrainFileName(r, c), nullptr));
                world::DestroyTileTerrain(group);
            }
        // Tile (0, 0) stands for a loaded one: its heights in a buffer the target views.
        loaded.assign(513 * 513, 7.0f);
        target.SetMapping(TestRules().TerrainTile);
        target.Reset(2);
        editing::TileViews views;
        views.heights.heights = loaded.data();
        target.Attach(views);
        // A map of 1025² points: value = x + z.
        world::HeightMapWriter writer;
        EXPECT_TRUE(writer.Open(map, world::HeightMapFormat::Raw, 1025, nullptr));
        std::vector<uint16_t> row(1025);
        for (int z = 0; z < 1025; ++z) {
            for (int x = 0; x < 1025; ++x) row[static_cast<size_t>(x)] = static_cast<uint16_t>(x + z);
            EXPECT_TRUE(writer.WriteRow(row.data(), nullptr));
        }
        EXPECT_TRUE(writer.Commit(nullptr));
    }

    world::TileHeightValues FileHeights(int64_t r, int64_t c) {
        world::TileHeightValues heights;
        std::string error;
        EXPECT_TRUE(world::ReadTileHeightsFromFiles(session(), r, c, true, heights, &error)) << error;
        return heights;
    }
    world::WorldSession& session() { return *document.session(); }

    TempDir folder, maps;
    editing::WorldDocument document;
    world::World& world = document.world();
    std::unique_ptr<world::TileStreamer> streamer;
    editing::TerrainTarget& target = document.terrain();
    world::TileHeightValues loaded;
    const fs::path map = maps / "map.r16";
    const world::HeightRange range{0, 65535};  // heights = values
};

TEST_F(HeightMapImport, AStopLeavesTheWorldAsItWas) {
    const world::TileHeightValues before = FileHeights(1, 1);
    {
        app::HeightMapImportRun run(target, session(), {}, true);
        const auto stop = [](int64_t done, int64_t) { return done < 3; };
        EXPECT_EQ(run.Prepare(2, map, range, stop, nullptr), world::TransferResult::Cancelled);
    }
    EXPECT_TRUE(session().TileFileNames().empty());
    EXPECT_FALSE(fs::exists(session().StagingFolder()));
    EXPECT_EQ(loaded, world::TileHeightValues(513 * 513, 7.0f));
    EXPECT_EQ(FileHeights(1, 1), before);
}

TEST_F(HeightMapImport, AppliedAtOnceAndUndoneForEveryTile) {
    const world::TileHeightValues before = FileHeights(1, 0);
    app::HeightMapImportRun run(target, session(), {}, true);
    std::string error;
    ASSERT_EQ(run.Prepare(2, map, range, {}, &error), world::TransferResult::Done) << error;
    EXPECT_TRUE(session().TileFileNames().empty()) << "nothing in place before Apply";
    EXPECT_EQ(loaded[0], 7.0f);

    bool ok = false;
    std::unique_ptr<editing::Command> command = run.Apply(ok, &error);
    ASSERT_TRUE(ok) << error;
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->MemoryBytes() >= app::HeightMapUndoBytes(2), true);
    // Point (x, z) of tile (r, c) is value 512 r + x + 512 c + z; rows of the buffer run along −Z.
    EXPECT_EQ(loaded[(512 - 3) * 513 + 5], 8.0f);
    EXPECT_FALSE(target.Loaded(0, 0)->touch.heightsChanged.empty()) << "shown at the next frame";
    EXPECT_EQ(session().TileFileNames().size(), 3u);
    EXPECT_EQ(FileHeights(1, 0)[(512 - 3) * 513 + 5], 520.0f);

    command->Undo(document);
    EXPECT_EQ(command->Label(), "heightmap");
    EXPECT_EQ(loaded, world::TileHeightValues(513 * 513, 7.0f));
    EXPECT_EQ(FileHeights(1, 0), before);
    command->Redo(document);
    EXPECT_EQ(FileHeights(1, 0)[(512 - 3) * 513 + 5], 520.0f);
    EXPECT_EQ(loaded[(512 - 3) * 513 + 5], 8.0f);

    // With no engine side to say which tiles are in the scene, or without a session, the step
    // waits: a loaded tile would be written to its file.
    EXPECT_TRUE(command->Ready(document));
    target.Reset(0);
    EXPECT_FALSE(command->Ready(document));
    target.Reset(2);
    editing::WorldDocument closed;
    closed.terrain().SetMapping(TestRules().TerrainTile);
    closed.terrain().Reset(2);
    EXPECT_FALSE(command->Ready(closed));
}

// A brush left an edge height for tile (1, 0) while it was not loaded: the import's file holds
// every height of the tile, so nothing stays owed to spoil it; the undo step puts the owed
// height back with the rest.
TEST_F(HeightMapImport, AnImportedTileOwesNothingAndItsUndoKeepsTheOwedEdge) {
    world::OwedEdges owed;
    target.SetOwedEdges(&owed);
    const std::size_t point = 5 * 513 + 0;
    owed.Owe({1, 0}, 0, 5, 123.0f);
    app::HeightMapImportRun run(target, session(), {}, true);
    std::string error;
    ASSERT_EQ(run.Prepare(2, map, range, {}, &error), world::TransferResult::Done) << error;
    bool ok = false;
    std::unique_ptr<editing::Command> command = run.Apply(ok, &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_FALSE(owed.Owes({1, 0}));
    EXPECT_NE(FileHeights(1, 0)[point], 123.0f);

    command->Undo(document);
    EXPECT_EQ(FileHeights(1, 0)[point], 123.0f);
    EXPECT_FALSE(owed.Owes({1, 0}));
}

}  // namespace
}  // namespace orv::test
