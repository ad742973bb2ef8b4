// Memory over a long streaming session. First one tile is loaded and unloaded many times,
// then the camera flies a scripted path over a 6 x 6 world (back and forth along every row
// of tiles), then the world is cleared. Every tile carries trees and stones, every step is
// rendered. Prints the resident set size along the way.
//
// Runs under its own Xvfb: bench_streaming_soak [cycles] [laps]

#include "FurnishedTile.h"
#include "support/SceneRig.h"
#include "support/PrivateDisplay.h"
#include "support/ProcessMemory.h"
#include "support/TempDir.h"

#include "support/TestRules.h"
#include "rules/client/RulesApi.h"
#include "world/core/World.h"
#include "world/ogre/NewWorldTiles.h"
#include "world/ogre/TileStreamer.h"

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using orv::test::ResidentBytes;
using orv::test::ToMegabytes;

using orv::bench::FurnishTile;
using orv::bench::kTile;

constexpr int64_t kTilesPerSide = 6;
// The flight goes at the editor's top camera speed, 250 units a second, in frames paced to 60 Hz
// as the editor presents them: a tile entering in the background has the time it has there.
constexpr std::chrono::microseconds kFramePeriod{16667};
constexpr double kStep = 250.0 / 60;  // world units per rendered step of the flight

class Soak {
public:
    Soak(orv::test::SceneRig& rig, const orv::rules::RulesApi& rules) : rig_(rig) {
        world_.grid.Resize(kTilesPerSide);
        world_.worldFolder = folder_.path().string();
        rig.FillMeshTable(world_.meshTable);
        for (int64_t r = 0; r < kTilesPerSide; ++r)
            for (int64_t c = 0; c < kTilesPerSide; ++c) FurnishTile(world_.grid.cell(r, c), r, c);
        streamer_ = std::make_unique<orv::world::TileStreamer>(orv::world::EngineScene{rig.scene(), rig.physics()},
                                                               world_, rules, 256,
                                                               std::vector<std::string>{rig.assets().string()}, sessions_);
        streamer_->OpenWorldFolder();
        camera_ = rig.scene()->getCamera("rig")->getParentSceneNode();
        WriteTileFiles();
    }

    // Load and unload one tile, rendering it each time.
    void Cycles(int cycles) {
        std::printf("load/unload of tile (1, 1), %d cycles\n", cycles);
        LookAt(1.5 * kTile, 1.5 * kTile);
        const int64_t start = ResidentBytes();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 1; i <= cycles; ++i) {
            streamer_->LoadTile(1, 1);
            world_.grid.cell(1, 1).state = orv::world::Loaded;
            rig_.RenderOneFrame();
            streamer_->UnloadTile(1, 1);
            world_.grid.cell(1, 1).state = orv::world::Unloaded;
            if (i % std::max(1, cycles / 10) == 0 || i == cycles)
                std::printf("  cycle %4d  RSS %7.1f MB\n", i, ToMegabytes(ResidentBytes()));
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const int64_t end = ResidentBytes();
        std::printf("  growth %.1f MB over %d cycles: %.3f MB per cycle (%.0f ms per cycle)\n",
                    ToMegabytes(end - start), cycles, ToMegabytes(end - start) / cycles, 1000 * seconds / cycles);
    }

    // Back and forth along every row of tiles, streaming and rendering at every step; tiles enter
    // in the background, as they do in the editor.
    void Flight(int laps) {
        std::printf("flight over the %lld x %lld world, %d laps, tiles entering in the background\n",
                    static_cast<long long>(kTilesPerSide), static_cast<long long>(kTilesPerSide), laps);
        streamer_->SetBackgroundEntry(true);
        const int64_t start = ResidentBytes();
        const auto t0 = std::chrono::steady_clock::now();
        int loads = 0;
        for (int lap = 1; lap <= laps; ++lap) {
            for (int64_t col = 0; col < kTilesPerSide; ++col) {
                const double z = (static_cast<double>(col) + 0.5) * kTile;
                const bool forward = col % 2 == 0;
                for (double s = 0; s <= kTile * kTilesPerSide; s += kStep) {
                    const double x = forward ? s : kTile * kTilesPerSide - s;
                    loads += Step(x, z);
                }
            }
            const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 60;
            std::printf("  lap %2d  %5d tile loads  %5.1f min  RSS %7.1f MB\n", lap, loads, minutes,
                        ToMegabytes(ResidentBytes()));
        }
        const int64_t end = ResidentBytes();
        std::printf("  growth %.1f MB over %d tile loads: %.3f MB per load\n", ToMegabytes(end - start), loads,
                    loads ? ToMegabytes(end - start) / loads : 0.0);
    }

    void Clear() {
        const int64_t before = ResidentBytes();
        streamer_->UnloadAll();
        streamer_->CloseWorldFolder();
        streamer_.reset();
        std::printf("world cleared: RSS %.1f MB -> %.1f MB\n", ToMegabytes(before), ToMegabytes(ResidentBytes()));
    }

private:
    // The terrain files every tile starts from, as a new world writes them.
    void WriteTileFiles() {
        {
            orv::world::NewWorldTiles tiles(*streamer_);
            for (int64_t r = 0; r < kTilesPerSide; ++r)
                for (int64_t c = 0; c < kTilesPerSide; ++c) tiles.Write(r, c);
        }
        streamer_->OpenWorldFolder();  // a fresh look at the folder, as after making a new world
    }

    void LookAt(double x, double z) {
        camera_->setPosition(static_cast<float>(x), 300, static_cast<float>(z));
        camera_->lookAt(Ogre::Vector3(static_cast<float>(x) + 200, 0, static_cast<float>(z)), Ogre::Node::TS_WORLD);
    }

    // One rendered step of the flight; returns how many tiles entered.
    int Step(double x, double z) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<bool> before;
        for (const auto& tile : world_.grid.cells()) before.push_back(tile.state == orv::world::Loaded);
        LookAt(x, z);
        streamer_->StreamTiles(x, z);
        rig_.RenderOneFrame();
        int entered = 0;
        size_t i = 0;
        for (const auto& tile : world_.grid.cells()) entered += !before[i++] && tile.state == orv::world::Loaded;
        std::this_thread::sleep_until(start + kFramePeriod);
        return entered;
    }

    orv::test::SceneRig& rig_;
    orv::test::TempDir folder_;
    orv::world::World world_;
    orv::world::SessionSlot sessions_;
    std::unique_ptr<orv::world::TileStreamer> streamer_;
    Ogre::SceneNode* camera_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int laps = argc > 2 ? std::max(0, std::atoi(argv[2])) : 2;
    orv::test::PrivateDisplay display;
    const orv::rules::RulesApi& rules = orv::test::TestRules();
    orv::test::SceneRig rig;
    std::printf("start: RSS %.1f MB\n", ToMegabytes(ResidentBytes()));
    {
        Soak soak(rig, rules);
        std::printf("world open: RSS %.1f MB\n", ToMegabytes(ResidentBytes()));
        soak.Cycles(cycles);
        soak.Flight(laps);
        soak.Clear();
    }
    std::fflush(stdout);
    return 0;
}
