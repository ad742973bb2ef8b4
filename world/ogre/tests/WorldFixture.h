#pragma once

// A world of n x n tiles in a temporary folder, streamed by a real TileStreamer into the
// rig's scene.

#include "SceneRig.h"
#include "support/TempDir.h"

#include "support/TestRules.h"
#include "world/core/World.h"
#include "world/core/WorldStorage.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

#include <Terrain/OgreTerrain.h>
#include <btBulletDynamicsCommon.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>
#include <utility>

namespace orv::test {

inline const rules::RulesApi& Rules() { return TestRules(); }

using TileSet = std::set<std::pair<int64_t, int64_t>>;

class WorldFixture : public testing::Test {
protected:
    void OpenWorld(int64_t tilesPerSide, int64_t viewDistance = 256) {
        ASSERT_TRUE(world.grid.Resize(tilesPerSide));
        world.worldFolder = folder.path().string();
        Rig().FillMeshTable(world.meshTable);
        streamer = std::make_unique<world::TileStreamer>(world::EngineScene{Rig().scene(), Rig().physics()}, world,
                                                         Rules(), viewDistance,
                                                         std::vector<std::string>{Rig().assets().string()});
        streamer->OpenWorldFolder();
    }

    void TearDown() override {
        if (streamer)
            for (const std::string& problem : streamer->TakeProblems()) ADD_FAILURE() << "unexpected: " << problem;
        streamer.reset();
        EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), 0) << "bodies left behind";
    }

    TileSet LoadedTiles() const {
        TileSet tiles;
        for (int64_t r = 0; r < world.tilesPerSide(); ++r)
            for (int64_t c = 0; c < world.tilesPerSide(); ++c)
                if (world.grid.cell(r, c).state == world::Loaded) tiles.insert({r, c});
        return tiles;
    }

    // What "save" does with the files: edited loaded tiles into the session, then the session
    // and the text files into the world folder. The tiles that failed, one line each.
    std::vector<std::string> SaveWorld() {
        std::vector<std::string> failed = streamer->SaveLoadedTerrains();
        std::string error;
        if (!world::SaveWorldFiles(world.grid, world.worldFolder, &error, streamer->session()->TileFileNames()))
            failed.push_back(error);
        return failed;
    }

    Ogre::TerrainGroup* GroupOf(int64_t row, int64_t col) {
        return world::ToTerrainGroup(world.grid.cell(row, col).terrain);
    }

    Ogre::Terrain* TerrainOf(int64_t row, int64_t col) {
        return world::TileTerrain(world::ToTerrainGroup(world.grid.cell(row, col).terrain));
    }

    TempDir folder;
    world::World world;
    std::unique_ptr<world::TileStreamer> streamer;
};

}  // namespace orv::test
