// Times a tile entering the view square: its terrain read from its file, 1,000 objects and
// 100 nine-part trees given entities, bodies and their batch. Prints the synchronous time of
// the load and the background terrain work that follows it, with the baked lightmap off (as
// the editor runs) and on, measured in the same run.
//
// Runs under its own Xvfb: bench_terrain [rounds]

#include "support/RigWorld.h"
#include "support/SceneRig.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"

#include "support/TestRules.h"
#include "rules/client/RulesApi.h"
#include "world/core/TerrainFileName.h"
#include "world/core/World.h"
#include "world/ogre/NewWorldTiles.h"
#include "world/ogre/TerrainOptions.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

#include <OgreRoot.h>
#include <OgreWorkQueue.h>
#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainGroup.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using orv::world::PlacedObject;
using orv::world::PlacedTree;

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// 1,000 player stones and 100 trees of nine parts spread over tile (1, 1).
void FillTile(orv::world::WorldTile& tile) {
    for (int i = 0; i < 1000; ++i) {
        PlacedObject& stone = tile.objects.append();
        stone.meshId = orv::world::PlayerStoneMeshId;
        stone.kind = orv::world::Spielerstein;
        stone.treeMember = orv::world::TreeMemberStandalone;
        stone.x = 512 + 8 + (i % 40) * 12.5;
        stone.z = 512 + 8 + (i / 40) * 20.0;
        stone.y = 1;
    }
    for (int t = 0; t < 100; ++t) {
        PlacedTree& tree = tile.trees.append();
        tree.treeType = orv::world::LindenTreeType;
        for (const auto& part : orv::world::TreePartMeshes) {
            PlacedObject& object = tile.objects.append();
            object.meshId = part.meshId;
            object.kind = part.kind;
            object.tree = &tree;
            object.treeMember = orv::world::TreeMemberPart;
            object.x = 512 + 20 + (t % 10) * 48.0;
            object.z = 512 + 20 + (t / 10) * 48.0;
            object.y = 1;
        }
    }
}

struct Figures {
    double load = 0;        // synchronous: the frame the tile enters
    double terrain = 0;     // of which the terrain from its file
    double background = 0;  // terrain work finishing after it
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Loads and unloads tile (1, 1) `rounds` times, each time from the tile file `fileBytes`
// (as the editor saved it); the median of each figure.
Figures Measure(orv::world::TileStreamer& streamer, orv::world::World& world, int rounds,
                const std::filesystem::path& file, const std::string& fileBytes) {
    std::vector<double> loads, terrains, backgrounds;
    for (int round = 0; round < rounds; ++round) {
        orv::test::WriteFile(file, fileBytes);
        const Clock::time_point terrainStart = Clock::now();
        Ogre::TerrainGroup* alone = streamer.CreateTileTerrain(1, 1);
        terrains.push_back(MillisSince(terrainStart));
        orv::world::DestroyTileTerrain(alone);

        const Clock::time_point start = Clock::now();
        streamer.LoadTile(1, 1);
        loads.push_back(MillisSince(start));
        world.grid.cell(1, 1).state = orv::world::Loaded;

        const Clock::time_point after = Clock::now();
        Ogre::Terrain* terrain = orv::world::TileTerrain(orv::world::ToTerrainGroup(world.grid.cell(1, 1).terrain));
        while (terrain->isDerivedDataUpdateInProgress()) {
            Ogre::Root::getSingleton().getWorkQueue()->processResponses();
        }
        backgrounds.push_back(MillisSince(after));

        streamer.UnloadTile(1, 1);
        world.grid.cell(1, 1).state = orv::world::Unloaded;
    }
    return {Median(loads), Median(terrains), Median(backgrounds)};
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    orv::test::PrivateDisplay display;
    const orv::rules::RulesApi& rules = orv::test::TestRules();

    Figures off, on;
    {
        orv::test::SceneRig rig;
        orv::test::TempDir folder;
        orv::world::World world;
        orv::world::SessionSlot sessions;
        const auto streamer = orv::test::OpenRigWorld(rig, world, sessions, folder.path(), rules, 3, 256);
        FillTile(world.grid.cell(1, 1));

        // The tile's file, as a new world writes it.
        orv::world::NewWorldTiles(*streamer).Write(1, 1);
        streamer->OpenWorldFolder();

        auto& options = Ogre::TerrainGlobalOptions::getSingleton();
        orv::world::SetTerrainLightmap(options, false);
        const std::filesystem::path file = folder / orv::world::TerrainFileName(1, 1);
        const std::string saved = orv::test::ReadFile(file);
        off = Measure(*streamer, world, rounds, file, saved);
        // A baked lightmap is computed for every tile whose file lacks one, and again after each
        // edit of its relief.
        orv::world::SetTerrainLightmap(options, true);
        on = Measure(*streamer, world, std::max(1, rounds / 2), file, saved);
        orv::world::SetTerrainLightmap(options, false);
    }

    std::printf("tile entering the view square (terrain from file, 1000 objects, 100 trees of 9 parts)\n");
    for (const auto& [name, f] : {std::pair{"off", off}, std::pair{"on ", on}}) {
        std::printf("  lightmap %s: load %7.1f ms (terrain alone %6.1f ms), background terrain work after it %7.1f ms\n",
                    name, f.load, f.terrain, f.background);
    }
    std::printf("  lightmap on / off, load + background: %.1fx\n",
                (on.load + on.background) / std::max(0.001, off.load + off.background));
    return 0;
}
