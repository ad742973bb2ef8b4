// Flying across tile borders over a 6 x 6 world of furnished tiles, with tiles entering whole
// in the frame that loads them (the old way) and entering in the background (the new way),
// in one run. Prints the main-thread time a tile entry costs and the frame times.
//
// A frame does what the editor's frame does with the world: the streaming pass, the terrain
// update of the loaded tiles, the engine's work-queue responses (where a prepared terrain is
// loaded) and the render, which processes responses again. Its busy time runs up to the end of
// the render; frames are then paced to 60 Hz.
//
// Main-thread time of an entry: the main thread's CPU time in the frames with tile work (its own
// clock, so that other processes on the machine do not count), less the median of the frames
// without, summed over one border crossing (consecutive frames with
// tile work) and divided by the tiles that entered in it. Median and maximum over crossings;
// "mean" is the same over the whole flight.
//
// Runs under its own Xvfb: bench_tile_entry [passes along the row, default 2]

#include "FurnishedTile.h"
#include "support/SceneRig.h"
#include "support/BenchFigures.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"

#include "support/TestRules.h"
#include "rules/client/RulesApi.h"
#include "world/core/World.h"
#include "world/ogre/NewWorldTiles.h"
#include "world/ogre/TileStreamer.h"

#include <OgreCamera.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreWorkQueue.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using orv::bench::kTile;

constexpr int64_t kTilesPerSide = 6;
constexpr double kStep = 8;  // world units per frame
// Frames after a tile came in that still count to its entry.
constexpr int kSettleFrames = 10;
// The editor presents in step with the display's retrace; frames are paced to 60 Hz here the
// same way, so that background work has the time it has in the editor.
constexpr std::chrono::microseconds kFramePeriod{16667};

using orv::test::ThreadCpuMillis;

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto i = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
    return values[i];
}

struct Figures {
    int entries = 0;
    double entryMean = 0, entryMedian = 0, entryMax = 0;  // main-thread ms per entry
    double worstTileFrame = 0;                           // busiest frame with tile work, ms
    double medianFrame = 0, p99Frame = 0;
};

// A run of consecutive frames with tile work.
struct Crossing {
    std::vector<double> busy;
    int entries = 0;
};

Figures Fly(orv::test::SceneRig& rig, const orv::rules::RulesApi& rules, bool background, int passes) {
    orv::test::TempDir folder;
    orv::world::World world;
    orv::world::SessionSlot sessions;
    world.grid.Resize(kTilesPerSide);
    world.worldFolder = folder.path().string();
    rig.FillMeshTable(world.meshTable);
    for (int64_t r = 0; r < kTilesPerSide; ++r)
        for (int64_t c = 0; c < kTilesPerSide; ++c) orv::bench::FurnishTile(world.grid.cell(r, c), r, c);
    orv::world::TileStreamer streamer({rig.scene(), rig.physics()}, world, rules, 256,
                                      std::vector<std::string>{rig.assets().string()}, sessions);
    streamer.OpenWorldFolder();
    {
        orv::world::NewWorldTiles tiles(streamer);
        for (int64_t r = 0; r < kTilesPerSide; ++r)
            for (int64_t c = 0; c < kTilesPerSide; ++c) tiles.Write(r, c);
    }
    streamer.OpenWorldFolder();
    streamer.SetBackgroundEntry(background);
    Ogre::SceneNode* camera = rig.scene()->getCamera("rig")->getParentSceneNode();
    auto* queue = Ogre::Root::getSingleton().getWorkQueue();

    const double z = 2.5 * kTile;
    std::vector<double> frames, quietBusy, allBusy;
    std::vector<Crossing> crossings;
    bool inCrossing = false;
    int settling = 0;
    Figures f;
    for (int pass = 0; pass < passes; ++pass) {
        for (double s = 0; s <= kTile * kTilesPerSide; s += kStep) {
            const double x = pass % 2 == 0 ? s : kTile * kTilesPerSide - s;
            camera->setPosition(static_cast<float>(x), 200, static_cast<float>(z));
            camera->lookAt(Ogre::Vector3(static_cast<float>(x + (pass % 2 == 0 ? 300 : -300)), 0,
                                         static_cast<float>(z)),
                           Ogre::Node::TS_WORLD);
            std::vector<int64_t> before;
            for (const auto& tile : world.grid.cells()) before.push_back(tile.state);
            const Clock::time_point start = Clock::now();
            const double cpuStart = ThreadCpuMillis();
            streamer.StreamTiles(x, z);
            streamer.UpdateLoadedTerrains();
            queue->processResponses();
            rig.RenderOneFrame();
            const double busy = ThreadCpuMillis() - cpuStart;
            std::this_thread::sleep_until(start + kFramePeriod);
            frames.push_back(MillisSince(start));
            allBusy.push_back(busy);

            // Any tile whose state changed, or that is still entering, made this frame's work.
            bool tileWork = false;
            int entered = 0;
            size_t i = 0;
            for (const auto& tile : world.grid.cells()) {
                const int64_t was = before[i++];
                entered += was != orv::world::Loaded && tile.state == orv::world::Loaded;
                tileWork = tileWork || was != tile.state || tile.state == orv::world::Entering;
            }
            f.entries += entered;
            if (entered) settling = kSettleFrames;
            else if (!tileWork && settling > 0) {
                --settling;
                tileWork = true;
            }
            if (!tileWork) {
                quietBusy.push_back(busy);
                inCrossing = false;
                continue;
            }
            if (!inCrossing) crossings.emplace_back();
            inCrossing = true;
            crossings.back().busy.push_back(busy);
            crossings.back().entries += entered;
            f.worstTileFrame = std::max(f.worstTileFrame, busy);
        }
    }
    streamer.UnloadAll();
    streamer.CloseWorldFolder();

    const double quiet = quietBusy.empty() ? 0 : Percentile(quietBusy, 0.5);
    double total = 0;
    for (double busy : allBusy) total += busy - quiet;
    f.entryMean = f.entries ? total / f.entries : 0;
    std::vector<double> perEntry;
    for (const Crossing& crossing : crossings) {
        if (crossing.entries == 0) continue;  // only tiles that left
        double extra = 0;
        for (double busy : crossing.busy) extra += busy - quiet;
        perEntry.push_back(extra / crossing.entries);
    }
    if (!perEntry.empty()) {
        f.entryMedian = Percentile(perEntry, 0.5);
        f.entryMax = *std::max_element(perEntry.begin(), perEntry.end());
    }
    f.medianFrame = Percentile(frames, 0.5);
    f.p99Frame = Percentile(frames, 0.99);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    orv::test::PrivateDisplay display;
    const orv::rules::RulesApi& rules = orv::test::TestRules();
    orv::test::SceneRig rig;
    Fly(rig, rules, false, 1);  // shaders and meshes made once, outside the figures
    const Figures old = Fly(rig, rules, false, passes);
    const Figures now = Fly(rig, rules, true, passes);

    std::printf("flying across tile borders, 6 x 6 world, 130 objects a tile, %d passes along a row\n", passes);
    for (const auto& [name, f] : {std::pair{"whole in one frame", old}, std::pair{"in the background ", now}}) {
        std::printf("  %s: %3d entries; main thread per entry: mean %6.1f ms, median %6.1f ms, max %6.1f ms "
                    "(busiest frame %6.1f ms CPU); frame median %5.1f ms, p99 %6.1f ms, p99/median %.2f\n",
                    name, f.entries, f.entryMean, f.entryMedian, f.entryMax, f.worstTileFrame, f.medianFrame,
                    f.p99Frame, f.p99Frame / std::max(0.001, f.medianFrame));
    }
    std::printf("  main thread per entry (mean), old / new: %.1fx\n", old.entryMean / std::max(0.001, now.entryMean));
    return 0;
}
