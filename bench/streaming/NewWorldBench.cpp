// Writing the terrain files of a new world: every tile built from the height map and saved
// (the old way), against one tile built and its bytes written for the others, in one run.
//
// Runs under its own Xvfb: bench_new_world [tiles per side, default 16] [tiles built the old way, default 9]

#include "support/SceneRig.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"

#include "support/TestRules.h"
#include "rules/client/RulesApi.h"
#include "world/core/World.h"
#include "world/ogre/NewWorldTiles.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

#include <Terrain/OgreTerrainGroup.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

// Seconds on the steady clock, so changes to the system time do not skew the figures.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A fresh temporary world folder with an n by n grid and a streamer opened on it; the streamer is
// declared last, so it is destroyed before the world, sessions and folder it was given.
struct Folder {
    orv::test::TempDir dir;
    orv::world::World world;
    orv::world::SessionSlot sessions;
    std::unique_ptr<orv::world::TileStreamer> streamer;
    Folder(orv::test::SceneRig& rig, const orv::rules::RulesApi& rules, int64_t n) {
        world.grid.Resize(n);
        world.worldFolder = dir.path().string();
        streamer = std::make_unique<orv::world::TileStreamer>(orv::world::EngineScene{rig.scene(), rig.physics()},
                                                              world, rules, 256,
                                                              std::vector<std::string>{rig.assets().string()}, sessions);
        streamer->OpenWorldFolder();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Tiles per side, kept between 1 and 128; a non-numeric argument reads as 0 and becomes 1.
    const int64_t n = argc > 1 ? std::clamp<int64_t>(std::atoll(argv[1]), 1, 128) : 16;
    // At least one tile, so the per-tile division below never divides by zero.
    const int64_t oldTiles = argc > 2 ? std::max<int64_t>(1, std::atoll(argv[2])) : 9;
    orv::test::PrivateDisplay display;
    const orv::rules::RulesApi& rules = orv::test::TestRules();
    orv::test::SceneRig rig;

    double oldPerTile = 0;
    {
        Folder folder(rig, rules, n);
        const Clock::time_point start = Clock::now();
        for (int64_t i = 0; i < oldTiles; ++i) {
            // Tiles are taken row by row: with n 16, i 9 is tile (0, 9) and i 17 is tile (1, 1).
            Ogre::TerrainGroup* group = folder.streamer->CreateTileTerrain(i / n, i % n);
            group->saveAllTerrains(false);
            orv::world::DestroyTileTerrain(group);
        }
        oldPerTile = SecondsSince(start) / static_cast<double>(oldTiles);
        folder.streamer->CloseWorldFolder();
    }

    // A second, empty folder, so the new way does not start from the files the old way left.
    Folder folder(rig, rules, n);
    orv::world::NewWorldTiles tiles(*folder.streamer);
    const Clock::time_point start = Clock::now();
    for (int64_t row = 0; row < n; ++row)
        for (int64_t col = 0; col < n; ++col) tiles.Write(row, col);
    const double seconds = SecondsSince(start);
    // One tile's bytes are written for every tile, so tile (0, 0)'s size times n squared gives the
    // world: 2 MB a tile and n 16 make 512 MB.
    const auto fileBytes = std::filesystem::file_size(tiles.FileOf(0, 0));
    const double megabytes = static_cast<double>(fileBytes) * static_cast<double>(n * n) / (1024.0 * 1024.0);
    folder.streamer->CloseWorldFolder();

    std::printf("terrain files of a new %lld x %lld world (%.2f MB a tile)\n", static_cast<long long>(n),
                static_cast<long long>(n), static_cast<double>(fileBytes) / (1024.0 * 1024.0));
    std::printf("  every tile built:        %8.3f s a tile, %8.1f s for the world (from %lld tiles)\n", oldPerTile,
                oldPerTile * static_cast<double>(n * n), static_cast<long long>(oldTiles));
    std::printf("  one built, bytes copied: %8.3f s a tile, %8.1f s for the world, %.0f MB/s written\n",
                seconds / static_cast<double>(n * n), seconds, megabytes / seconds);
    // The old way's projected time for the whole world over the new way's measured time.
    std::printf("  speed-up: %.1fx\n", oldPerTile * static_cast<double>(n * n) / seconds);
    return 0;
}
