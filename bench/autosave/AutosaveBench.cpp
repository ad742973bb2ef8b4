// Frame times around an autosave: a 2 x 2 world, all four tiles loaded and edited, 100,000
// objects (nine-part trees) on them. Each frame renders and takes the autosave's next piece,
// as the editor's main loop does; the writing runs on the writer's thread. Prints median and
// worst frame of the frames that overlap the autosave and of the others; then each piece of
// main-thread work on its own, the autosave's and what the tile files and texts cost when made
// on the main thread (as autosave did before).
//
// Runs under its own Xvfb: bench_autosave [objects] [quiet frames before and after]

#include "support/SceneRig.h"
#include "support/BenchFigures.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"

#include "support/TestRules.h"
#include "rules/client/RulesApi.h"
#include "world/core/Autosave.h"
#include "world/core/ObjectKind.h"
#include "world/core/World.h"
#include "world/core/WorldConstants.h"
#include "world/core/WorldText.h"
#include "world/ogre/Autosaver.h"
#include "world/ogre/NewWorldTiles.h"
#include "world/ogre/TerrainBytes.h"
#include "world/ogre/TileEntities.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

#include <OgreCamera.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreWorkQueue.h>
#include <Terrain/OgreTerrain.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Two tiles a side gives the 2 x 2 world; kTile is a tile's width in world units, used both to
// place trees and to aim the camera at the world's centre.
constexpr int64_t kTilesPerSide = 2;
constexpr double kTile = 512;

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using orv::test::Median;
using orv::test::ThreadCpuMillis;

// Returns 0 for an empty list, so the report can print a maximum even when no frame or piece was
// recorded.
double Max(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Nine-part lindens spread evenly over the tile until it holds `objects` records.
void PlantTile(orv::world::WorldTile& tile, int64_t row, int64_t col, int64_t objects) {
    // Integer division drops any remainder. For example, 25,000 records per tile give 2,777 trees.
    const int64_t trees = objects / 9;
    // The smallest square grid that holds every tree. For 2,777 trees, sqrt is about 52.7, so side
    // is 53 and the last row is only partly filled.
    const auto side = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(trees))));
    for (int64_t t = 0; t < trees; ++t) {
        orv::world::PlacedTree& tree = tile.trees.append();
        tree.treeType = orv::world::LindenTreeType;
        // Columns are spread over 504 units starting 4 in from the tile's edge. With side 53 the
        // spacing is about 9.51, so the last column sits at about 498.5, still inside the tile.
        const double x = static_cast<double>(row) * kTile + 4 + static_cast<double>(t % side) * 504.0 / static_cast<double>(side);
        const double z = static_cast<double>(col) * kTile + 4 + static_cast<double>(t / side) * 504.0 / static_cast<double>(side);
        for (const auto& part : orv::world::TreePartMeshes) {
            orv::world::PlacedObject& object = tile.objects.append();
            object.meshId = part.meshId;
            object.kind = part.kind;
            // Every part record points back to the tree record appended just before it, which is
            // how one tree owns its parts.
            object.tree = &tree;
            object.treeMember = orv::world::TreeMemberPart;
            object.x = x;
            object.z = z;
            object.y = 1;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Any count below 9, including a non-number (which atoll reads as 0), is raised to 9.
    const int64_t objects = argc > 1 ? std::max<int64_t>(9, std::atoll(argv[1])) : 100000;
    // `quiet` has two roles. It is the number of frames before the autosave begins, and the number
    // of frames counted after it ends. Its floor is 1.
    const int quiet = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
    orv::test::PrivateDisplay display;
    const orv::rules::RulesApi& rules = orv::test::TestRules();
    orv::test::SceneRig rig;
    orv::test::TempDir folder;
    orv::world::World world;
    orv::world::SessionSlot sessions;
    world.grid.Resize(kTilesPerSide);
    world.worldFolder = folder.path().string();
    rig.FillMeshTable(world.meshTable);
    const int64_t tiles = kTilesPerSide * kTilesPerSide;
    for (int64_t r = 0; r < kTilesPerSide; ++r)
        for (int64_t c = 0; c < kTilesPerSide; ++c) PlantTile(world.grid.cell(r, c), r, c, objects / tiles);

    orv::world::TileStreamer streamer({rig.scene(), rig.physics()}, world, rules, 1024,
                                      std::vector<std::string>{rig.assets().string()}, sessions);
    streamer.OpenWorldFolder();
    {
        // The writer lives in its own scope, so it is gone before the folder is opened again and
        // its tiles are loaded.
        orv::world::NewWorldTiles files(streamer);
        for (int64_t r = 0; r < kTilesPerSide; ++r)
            for (int64_t c = 0; c < kTilesPerSide; ++c) files.Write(r, c);
    }
    streamer.OpenWorldFolder();
    const Clock::time_point loading = Clock::now();
    // This loads the tiles around the world's centre (512, 512) at once, not over later frames.
    // The time it takes is reported as the load time.
    streamer.StreamTilesNow(kTile, kTile);
    const double loadMs = MillisSince(loading);

    // Every tile edited: a ridge raised across it, the way a stroke leaves it.
    for (orv::world::WorldTile& tile : world.grid.cells()) {
        Ogre::TerrainGroup* group = orv::world::ToTerrainGroup(tile.terrain);
        float* heights = orv::world::TileTerrain(group)->getHeightData();
        // Raises row 200 of the height grid by 5 across the tile's full width.
        for (int i = 0; i < orv::world::TerrainPointsPerSide; ++i) heights[200 * orv::world::TerrainPointsPerSide + i] += 5;
        orv::world::MarkTileEdited(tile);
        orv::world::UpdateTileTerrain(group);
        // The editor's tools hold views onto every loaded tile's blend values from its entry on,
        // which reads them back from the graphics card once.
        for (Ogre::uint8 layer = 1; layer <= 2; ++layer) orv::world::TileTerrain(group)->getLayerBlendMap(layer);
    }
    Ogre::SceneNode* camera = rig.scene()->getCamera("rig")->getParentSceneNode();
    camera->setPosition(static_cast<float>(kTile), 300, static_cast<float>(kTile + 600));
    camera->lookAt(Ogre::Vector3(static_cast<float>(kTile), 0, static_cast<float>(kTile)), Ogre::Node::TS_WORLD);
    auto* queue = Ogre::Root::getSingleton().getWorkQueue();
    // The edits' background work settles before the figures start.
    for (int i = 0; i < 200; ++i) {
        queue->processResponses();
        rig.RenderOneFrame();
        bool busy = false;
        for (orv::world::WorldTile& tile : world.grid.cells())
            busy = busy || orv::world::TileTerrain(orv::world::ToTerrainGroup(tile.terrain))->isDerivedDataUpdateInProgress();
        if (!busy) break;
    }

    orv::world::Autosaver autosaver(sessions, world);
    std::vector<double> before, during, after;
    std::vector<double> pieces;     // the autosave's own main-thread work, per frame
    std::vector<double> piecesCpu;  // the same as CPU time of the main thread
    bool begun = false;
    int afterFrames = 0;
    const Clock::time_point whole = Clock::now();
    double autosaveMs = 0;
    Clock::time_point autosaveStart;
    // The loop ends only once `quiet` frames have passed after the autosave. With quiet = 40,
    // frames 0 to 39 count as before, frame 40 calls Begin, and frames stay in the overlap while
    // the autosaver reports busy.
    for (int frame = 0; afterFrames < quiet; ++frame) {
        const Clock::time_point start = Clock::now();
        // This is read before Begin or Step runs. The first frame therefore counts as overlapping,
        // and so does the frame whose Step ends the autosave.
        const bool overlapping = autosaver.Busy() || (!begun && frame == quiet);
        if (!begun && frame == quiet) {
            begun = true;
            autosaveStart = Clock::now();
            const double cpu = ThreadCpuMillis();
            autosaver.Begin();
            // Begin's piece is timed from the frame's start, so it also includes the small work
            // done before the call.
            pieces.push_back(MillisSince(start));
            piecesCpu.push_back(ThreadCpuMillis() - cpu);
        } else if (autosaver.Busy()) {
            const Clock::time_point piece = Clock::now();
            const double cpu = ThreadCpuMillis();
            autosaver.Step();
            pieces.push_back(MillisSince(piece));
            piecesCpu.push_back(ThreadCpuMillis() - cpu);
        }
        queue->processResponses();
        rig.RenderOneFrame();
        const double ms = MillisSince(start);
        if (!begun) {
            before.push_back(ms);
        } else if (overlapping) {
            during.push_back(ms);
            // The autosave's length is taken once, on the first overlapping frame that finds the
            // autosaver idle. That frame's render time is included.
            if (!autosaver.Busy() && autosaveMs == 0) autosaveMs = MillisSince(autosaveStart);
        } else {
            after.push_back(ms);
            ++afterFrames;
        }
    }
    const double wholeMs = MillisSince(whole);
    // If the result is empty or not ok, the report says FAILED and the process exits with 1.
    const std::optional<orv::world::Autosaver::Finished> finished = autosaver.TakeFinished();

    // The pieces alone, best of a few rounds (the machine may be busy with other work).
    auto best = [](int rounds, auto&& piece) {
        double fastest = 1e300;
        for (int k = 0; k < rounds; ++k) {
            const Clock::time_point start = Clock::now();
            if constexpr (std::is_void_v<decltype(piece())>) {
                piece();
                fastest = std::min(fastest, MillisSince(start));
            } else {
                fastest = std::min(fastest, piece());  // the piece times itself
            }
        }
        return fastest;
    };
    // Only the copy of every record out of the grid, with nothing formatted.
    const double copyMs = best(3, [&] {
        orv::world::AutosaveSnapshot snapshot;
        orv::world::TakeAutosaveRecords(world.grid, snapshot);
    });
    // Only the formatting of texts from an already-taken copy.
    const double formatCopyMs = best(3, [&] {
        orv::world::AutosaveSnapshot snapshot;
        orv::world::TakeAutosaveRecords(world.grid, snapshot);
        const Clock::time_point start = Clock::now();
        std::string trees, objects;
        orv::world::WriteTreesText(snapshot.records, trees);
        orv::world::WriteObjectsText(snapshot.records, objects);
        return MillisSince(start);
    });
    // Formats the texts straight from the live grid, with no copy taken first.
    const double formatMs = best(3, [&] {
        std::string trees, objects;
        orv::world::WriteTreesText(world.grid, trees);
        orv::world::WriteObjectsText(world.grid, objects);
    });
    // Tile (0, 0) stands for one tile in the single-tile figures.
    Ogre::Terrain* first = orv::world::TileTerrain(orv::world::ToTerrainGroup(world.grid.cell(0, 0).terrain));
    const double tileCopyMs = best(3, [&] {
        orv::world::AutosaveTerrain copy;
        orv::world::CopyAutosaveTerrain(*first, copy);
    });
    orv::world::AutosaveTerrain copy;
    orv::world::CopyAutosaveTerrain(*first, copy);
    // This runs only one round, not three.
    const double packMs = best(1, [&] { (void)orv::world::AutosaveTerrainBytes(copy); });
    // The engine's own file of an edited terrain (saving clears the terrain's own mark).
    first->dirty();
    // Marking the terrain and rebuilding its derived data makes it edited again. The loop below
    // waits for that work to finish, so the file's timing covers only the file itself.
    first->update(true);
    while (first->isDerivedDataUpdateInProgress()) queue->processResponses();
    const Clock::time_point fileStart = Clock::now();
    (void)orv::world::TerrainFileBytes(*first);
    // A single measurement, not the best of several rounds.
    const double tileFileMs = MillisSince(fileStart);
    // Tiles are unloaded and the folder closed before any figures are printed.
    streamer.UnloadAll();
    streamer.CloseWorldFolder();

    std::printf("autosave of a 2 x 2 world, 4 edited tiles loaded, %lld objects (load %.0f ms)\n",
                static_cast<long long>(objects), loadMs);
    std::printf("  autosave %s, %.0f ms from its start to the writer's end, over %zu frames\n",
                finished && finished->ok ? "written" : "FAILED", autosaveMs, during.size());
    // "Other frames" are the ones before and after the autosave together.
    std::vector<double> others = before;
    others.insert(others.end(), after.begin(), after.end());
    std::printf("  frames overlapping the autosave: median %6.1f ms, max %6.1f ms\n", Median(during), Max(during));
    std::printf("  the other frames (%zu)       : median %6.1f ms, max %6.1f ms\n", others.size(), Median(others),
                Max(others));
    std::printf("  before: median %6.1f ms, max %6.1f ms; after: median %6.1f ms, max %6.1f ms\n", Median(before),
                Max(before), Median(after), Max(after));
    double piecesSum = 0;
    for (double ms : pieces) piecesSum += ms;
    std::printf("  the autosave's main-thread steps: %zu, first %.1f ms, max %.1f ms, together %.1f ms\n",
                pieces.size(), pieces.empty() ? 0 : pieces.front(), Max(pieces), piecesSum);
    double cpuSum = 0;
    for (double ms : piecesCpu) cpuSum += ms;
    std::printf("  the same as the main thread's CPU time: first %.1f ms, max %.1f ms, together %.1f ms\n",
                piecesCpu.empty() ? 0 : piecesCpu.front(), Max(piecesCpu), cpuSum);
    std::printf("  alone: all records copied %.1f ms, one tile's terrain copied %.1f ms\n", copyMs, tileCopyMs);
    std::printf("  formerly on the main thread: texts formatted %.1f ms, one tile's engine file %.1f ms\n", formatMs,
                tileFileMs);
    std::printf("  now on the writer's thread: texts formatted from the copy %.1f ms, one tile's raw terrain packed "
                "%.1f ms\n",
                formatCopyMs, packMs);
    std::printf("  (whole run %.0f ms)\n", wholeMs);
    // The exit status says only whether the autosave was written, not how fast the frames were.
    return finished && finished->ok ? 0 : 1;
}
