#pragma once

// A world of n x n tiles in a temporary folder, streamed by a real TileStreamer into the
// rig's scene.

#include "support/RigWorld.h"
#include "support/SceneRig.h"
#include "support/TempDir.h"

#include "support/TestRules.h"
#include "world/core/World.h"
#include "world/core/WorldStorage.h"
#include "world/ogre/TileStaticGeometry.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

#include <OgreImage.h>
#include <OgreStaticGeometry.h>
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

inline TileSet LoadedTiles(const world::World& world) {
    TileSet tiles;
    for (int64_t r = 0; r < world.tilesPerSide(); ++r)
        for (int64_t c = 0; c < world.tilesPerSide(); ++c)
            if (world.grid.cell(r, c).state == world::Loaded) tiles.insert({r, c});
    return tiles;
}

// Raises the points 300..329 x 200..239 (from the tile's corner) as the height tools do.
// The terrain's rows run toward -Z.
inline void RaiseBlock(Ogre::TerrainGroup* group, float height) {
    Ogre::Terrain* terrain = world::TileTerrain(group);
    float* heights = terrain->getHeightData();
    for (int z = 200; z < 240; ++z)
        for (int x = 300; x < 330; ++x) heights[(512 - z) * terrain->getSize() + x] = height;
    world::RebuildTileWhole(group);
    world::UpdateTileTerrain(group);
}
// The same on a shown tile, which then counts as edited.
inline void RaiseBlock(world::WorldTile& tile, float height) {
    RaiseBlock(world::ToTerrainGroup(tile.terrain), height);
    tile.edited = true;
}

// Vertices drawn by a tile's batch, summed over its buckets.
inline size_t BatchVertices(world::StaticGeometryHandle* handle) {
    size_t vertices = 0;
    if (!handle) return vertices;
    for (const auto& region : world::ToStaticGeometry(handle)->getRegions())
        for (Ogre::StaticGeometry::LODBucket* lod : region.second->getLODBuckets())
            for (const auto& material : lod->getMaterialBuckets())
                for (Ogre::StaticGeometry::GeometryBucket* geometry : material.second->getGeometryList())
                    vertices += geometry->getVertexData()->vertexCount;
    return vertices;
}

// The streamer's problems since the last call, in English.
inline std::vector<std::string> ProblemTexts(world::TileStreamer& streamer) {
    std::vector<std::string> texts;
    for (const world::TileProblem& problem : streamer.TakeProblems()) texts.push_back(world::DescribeTileProblem(problem));
    return texts;
}

inline constexpr size_t kRigPartVertices = 8;  // the rig's part meshes are boxes

// Pixels in which two pictures of the same size differ.
inline size_t Differing(const Ogre::Image& a, const Ogre::Image& b) {
    size_t n = 0;
    for (uint32_t y = 0; y < a.getHeight(); ++y)
        for (uint32_t x = 0; x < a.getWidth(); ++x) n += a.getColourAt(x, y, 0) != b.getColourAt(x, y, 0);
    return n;
}

class WorldFixture : public testing::Test {
protected:
    WorldFixture() : world(ownWorld_), sessions(ownSessions_) {}
    // Streams a world held elsewhere (a document's) with its session's place; both must outlive
    // the fixture.
    WorldFixture(world::World& held, world::SessionSlot& heldSessions) : world(held), sessions(heldSessions) {}

    void OpenWorld(int64_t tilesPerSide, int64_t viewDistance = 256) {
        streamer = OpenRigWorld(Rig(), world, sessions, folder.path(), Rules(), tilesPerSide, viewDistance);
        ASSERT_NE(streamer, nullptr);
    }

    void TearDown() override {
        if (streamer)
            for (const std::string& problem : ProblemTexts(*streamer)) ADD_FAILURE() << "unexpected: " << problem;
        streamer.reset();
        EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), 0) << "bodies left behind";
    }

    TileSet LoadedTiles() const { return test::LoadedTiles(world); }

    // What "save" does with the files: edited loaded tiles into the session, then the session
    // and the text files into the world folder. The tiles that failed, one line each.
    std::vector<std::string> SaveWorld() {
        std::vector<std::string> failed;
        for (const world::TileProblem& problem : streamer->SaveLoadedTerrains())
            failed.push_back(world::DescribeTileProblem(problem));
        std::string error;
        if (!world::SaveWorldFiles(world.grid, world.worldFolder, &error, sessions.get()->TileFileNames()))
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

private:
    world::World ownWorld_;
    world::SessionSlot ownSessions_;

protected:
    world::World& world;
    world::SessionSlot& sessions;  // the open world's session
    std::unique_ptr<world::TileStreamer> streamer;
};

}  // namespace orv::test
