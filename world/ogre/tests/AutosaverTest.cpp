#include "support/WorldFixture.h"

#include "world/core/Autosave.h"
#include "world/core/TerrainFileName.h"
#include "world/core/WorldText.h"
#include "world/ogre/TileEntities.h"
#include "world/ogre/Autosaver.h"
#include "world/ogre/TerrainBytes.h"
#include "world/ogre/TileTerrain.h"

#include <OgreEntity.h>
#include <OgreSceneNode.h>
#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainLayerBlendMap.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace orv::test {
namespace {

namespace fs = std::filesystem;

struct TerrainValues {
    std::vector<float> heights;
    std::vector<std::vector<float>> blend;  // layers 1 and 2
};

class AutosaverTest : public WorldFixture {
protected:
    void LoadTile() {
        streamer->StreamTilesNow(256, 256);
        ASSERT_EQ(world.grid.cell(0, 0).state, world::Loaded);
    }

    // A run that ends without its normal end, and the next opening of the world.
    void Reopen(bool keepSession) {
        streamer->KeepSessionOnClose();
        streamer->UnloadAll();
        streamer->CloseWorldFolder();
        streamer->OpenWorldFolder(keepSession);
    }

    TerrainValues Values() {
        Ogre::Terrain* terrain = TerrainOf(0, 0);
        TerrainValues values;
        const float* heights = terrain->getHeightData();
        values.heights.assign(heights, heights + terrain->getSize() * terrain->getSize());
        const size_t texels = static_cast<size_t>(terrain->getLayerBlendMapSize()) * terrain->getLayerBlendMapSize();
        for (Ogre::uint8 layer = 1; layer <= 2; ++layer) {
            const float* blend = terrain->getLayerBlendMap(layer)->getBlendPointer();
            values.blend.emplace_back(blend, blend + texels);
        }
        return values;
    }
};

// An autosaved tile recovers with the very heights of the edited terrain and the blend maps
// a tile file written from it the old way gives.
TEST_F(AutosaverTest, RecoveredTileHasTheEditedHeightsAndBlendMaps) {
    OpenWorld(1);
    LoadTile();
    // Values with every bit in use, over the whole tile and both painted layers.
    Ogre::Terrain* terrain = TerrainOf(0, 0);
    float* heights = terrain->getHeightData();
    for (int i = 0; i < terrain->getSize() * terrain->getSize(); ++i)
        heights[i] = 37.123457f * std::sin(static_cast<float>(i) * 0.001f) + 1e-3f * static_cast<float>(i % 7);
    for (Ogre::uint8 layer = 1; layer <= 2; ++layer) {
        Ogre::TerrainLayerBlendMap* map = terrain->getLayerBlendMap(layer);
        float* blend = map->getBlendPointer();
        const int texels = terrain->getLayerBlendMapSize() * terrain->getLayerBlendMapSize();
        for (int i = 0; i < texels; ++i) blend[i] = static_cast<float>((i * (layer + 3)) % 1000) / 1999.0f;
        map->dirty();
        map->update();
    }
    world::MarkTileEdited(world.grid.cell(0, 0));
    world::UpdateTileTerrain(GroupOf(0, 0));
    const TerrainValues edited = Values();
    const std::string oldWay = world::TerrainFileBytes(*terrain);

    // Taken the way the editor takes it, a step a frame, and written on the writer's thread.
    {
        world::Autosaver autosaver(sessions, world);
        ASSERT_NE(autosaver.Begin(), 0u);
        while (autosaver.Busy()) autosaver.Step();
        const std::optional<world::Autosaver::Finished> finished = autosaver.TakeFinished();
        ASSERT_TRUE(finished && finished->ok) << (finished ? finished->error : "nothing finished");
    }
    const fs::path session = sessions.get()->folder();
    ASSERT_TRUE(world::HasAutosave(session));
    EXPECT_FALSE(fs::exists(session / world::TerrainFileName(0, 0))) << "the tile file is made at recovery";

    Reopen(true);
    EXPECT_TRUE(world::RecoverAutosavedTerrains(*streamer, *sessions.get()).empty());
    EXPECT_TRUE(fs::exists(session / world::TerrainFileName(0, 0)));
    EXPECT_TRUE(world::AutosaveTerrainFiles(session).empty()) << "the session's tile holds it now";
    LoadTile();
    const TerrainValues recovered = Values();
    ASSERT_EQ(recovered.heights.size(), edited.heights.size());
    EXPECT_EQ(std::memcmp(recovered.heights.data(), edited.heights.data(), edited.heights.size() * sizeof(float)), 0);

    // The same tile from the file the old way wrote.
    Reopen(true);
    std::string error;
    ASSERT_TRUE(sessions.get()->WriteTile(0, 0, oldWay, &error)) << error;
    LoadTile();
    const TerrainValues reference = Values();
    EXPECT_EQ(std::memcmp(reference.heights.data(), edited.heights.data(), edited.heights.size() * sizeof(float)), 0);
    for (size_t layer = 0; layer < 2; ++layer) {
        EXPECT_EQ(recovered.blend[layer], reference.blend[layer]) << "layer " << layer + 1;
        // The stored blend values are 8 bits deep.
        float worst = 0;
        for (size_t i = 0; i < edited.blend[layer].size(); ++i)
            worst = std::max(worst, std::abs(recovered.blend[layer][i] - edited.blend[layer][i]));
        EXPECT_LE(worst, 1.0f / 255) << "layer " << layer + 1;
    }
    streamer->UnloadAll();
}

std::string ObjectsText(const world::TileGrid& grid) {
    std::string text;
    world::WriteObjectsText(grid, text);
    return text;
}

// The records are copied a few tiles a step. What is written is what saving would have written
// at one moment: the records as they are (never what an entity shows), and a record moved to a
// tile already copied while the copy went on is neither lost nor doubled.
TEST_F(AutosaverTest, RecordsTakenOverSeveralStepsAreThoseOfOneMoment) {
    OpenWorld(3, 64);
    auto stone = [](double x, double z) {
        return world::PlacedObject{.meshId = 0, .kind = world::Spielerstein,
                                   .treeMember = world::TreeMemberStandalone, .x = x, .y = 1, .z = z};
    };
    world.grid.cell(0, 0).objects.append(stone(100, 100));
    ASSERT_TRUE(streamer->StreamTilesNow(100, 100));
    ASSERT_EQ(world.grid.cell(0, 0).state, world::Loaded);
    // Turned and moved by hand: the record stays the truth.
    Ogre::SceneNode* node = world::ToEntity(world.grid.cell(0, 0).objects.front().entity)->getParentSceneNode();
    node->setPosition(120.25f, 2, 130);
    node->yaw(Ogre::Radian(0.5f));
    // More records than a step copies, on tiles out of view.
    for (const world::TileIndex tile : {world::TileIndex{1, 2}, world::TileIndex{2, 1}, world::TileIndex{2, 2}}) {
        ASSERT_EQ(world.grid.cell(tile).state, world::Unloaded);
        for (int k = 0; k < 10000; ++k)
            world.grid.cell(tile).objects.append(
                stone(static_cast<double>(tile.row * 512 + k % 500), static_cast<double>(tile.col * 512 + k / 100)));
    }

    std::uint64_t generation = 0;
    world::Autosaver autosaver(sessions, world);
    autosaver.SetRecordsGeneration([&] { return generation; });
    ASSERT_NE(autosaver.Begin(), 0u);
    ASSERT_TRUE(autosaver.Busy());
    // A drop moves a record from a tile not yet copied to one already copied.
    world::CurrentList<world::PlacedObject>& from = world.grid.cell(2, 2).objects;
    world.grid.cell(1, 2).objects.append(stone(1000, 1400));
    from.erase(from.find(&from.back()));
    ++generation;
    int steps = 0;
    for (; autosaver.Busy(); ++steps) autosaver.Step();
    EXPECT_GE(steps, 2) << "the records alone take more than the first step";
    const std::optional<world::Autosaver::Finished> finished = autosaver.TakeFinished();
    ASSERT_TRUE(finished && finished->ok) << (finished ? finished->error : "nothing finished");

    const std::string autosaved = ReadFile(world::AutosaveFolder(sessions.get()->folder()) / world::ObjectsFileName);
    EXPECT_EQ(autosaved, ObjectsText(world.grid));
    EXPECT_NE(autosaved.find("100"), std::string::npos) << "the stone where its record says";
    EXPECT_EQ(autosaved.find("120.25"), std::string::npos) << "not where its node was put";
    streamer->UnloadAll();
}

// A damaged autosaved terrain is named and leaves its tile as the session or the world folder
// had it; the other tiles are still recovered.
TEST_F(AutosaverTest, ADamagedAutosavedTerrainIsNamedAndSkipped) {
    OpenWorld(2);
    const fs::path session = sessions.get()->folder();
    world::AutosaveSnapshot snapshot;
    world::AutosaveTerrain good;
    good.tile = {1, 0};
    {
        Ogre::TerrainGroup* group = streamer->CreateTileTerrain(1, 0);
        world::CopyAutosaveTerrain(*world::TileTerrain(group), good);
        world::DestroyTileTerrain(group);
    }
    good.heights[1000] = 99.5f;
    world::AutosaveTerrain small = good;
    small.tile = {0, 1};
    small.pointsPerSide = 3;
    small.heights.resize(9);
    snapshot.terrains = {good, small};
    std::string error;
    ASSERT_TRUE(world::WriteAutosave(session, snapshot, &error)) << error;
    WriteFile(world::AutosaveFolder(session) / world::AutosaveTerrainFileName(1, 1), "not a terrain");

    const std::vector<std::string> failed = world::RecoverAutosavedTerrains(*streamer, *sessions.get());
    ASSERT_EQ(failed.size(), 2u);
    const std::string all = failed[0] + "\n" + failed[1];
    EXPECT_NE(all.find(world::AutosaveTerrainFileName(0, 1)), std::string::npos) << all;
    EXPECT_NE(all.find(world::AutosaveTerrainFileName(1, 1)), std::string::npos) << all;
    EXPECT_EQ(sessions.get()->TileFileNames(), std::vector<std::string>{world::TerrainFileName(1, 0)});
    Ogre::TerrainGroup* group = streamer->CreateTileTerrain(1, 0);
    EXPECT_EQ(world::TileTerrain(group)->getHeightData()[1000], 99.5f);
    world::DestroyTileTerrain(group);
}

// Heights a brush along the edge of the view owed the tile beyond it survive a run that ends
// abnormally: recovered from the autosave, the tile takes them when it loads, and the two tiles
// meet without a crack.
TEST_F(AutosaverTest, EdgeHeightsOwedToATileOutOfViewAreRecovered) {
    OpenWorld(2, 64);
    ASSERT_TRUE(streamer->StreamTilesNow(200, 256));
    ASSERT_EQ(world.grid.cell(0, 0).state, world::Loaded);
    ASSERT_EQ(world.grid.cell(1, 0).state, world::Unloaded);
    // The last column of points of tile (0, 0) is the first of tile (1, 0), which is out of view.
    constexpr int kLast = 512;
    const auto edge = [](int j) { return 5.0f + static_cast<float>(j) / 3; };
    float* heights = TerrainOf(0, 0)->getHeightData();
    for (int j = 0; j <= kLast; ++j) {
        heights[j * (kLast + 1) + kLast] = edge(j);
        world.owedEdges.Owe({1, 0}, 0, j, edge(j));
    }
    world::MarkTileEdited(world.grid.cell(0, 0));
    world::UpdateTileTerrain(GroupOf(0, 0));
    {
        world::Autosaver autosaver(sessions, world);
        ASSERT_NE(autosaver.Begin(), 0u);
        while (autosaver.Busy()) autosaver.Step();
        const std::optional<world::Autosaver::Finished> finished = autosaver.TakeFinished();
        ASSERT_TRUE(finished && finished->ok) << (finished ? finished->error : "nothing finished");
    }

    Reopen(true);
    ASSERT_FALSE(world.owedEdges.Owes({1, 0})) << "the run's memory is gone";
    EXPECT_TRUE(world::RecoverAutosavedTerrains(*streamer, *sessions.get()).empty());
    ASSERT_TRUE(streamer->StreamTilesNow(512, 256));
    ASSERT_EQ(world.grid.cell(0, 0).state, world::Loaded);
    ASSERT_EQ(world.grid.cell(1, 0).state, world::Loaded);
    const float* near = TerrainOf(0, 0)->getHeightData();
    const float* beyond = TerrainOf(1, 0)->getHeightData();
    int cracks = 0;
    for (int j = 0; j <= kLast; ++j)
        cracks += near[j * (kLast + 1) + kLast] != edge(j) || beyond[j * (kLast + 1)] != edge(j);
    EXPECT_EQ(cracks, 0);
    streamer->UnloadAll();
}

}  // namespace
}  // namespace orv::test
