// Times object editing on the real scene: the entity pick over a tile with 1,000 objects and
// 100 trees, placing 1,000 objects one after another and saving them, and rebuilding the
// batch of a tile with 100 trees. Prints the median of each.
//
// Runs under its own Xvfb: bench_objects [rounds]

#include "support/RigWorld.h"
#include "support/SceneRig.h"
#include "support/BenchFigures.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"

#include "editing/core/ObjectEditor.h"
#include "editing/ogre/EntityPick.h"
#include "editing/ogre/OgreEditingEngine.h"
#include "support/TestRules.h"
#include "rules/client/RulesApi.h"
#include "world/core/WorldStorage.h"
#include "world/ogre/TileStaticGeometry.h"
#include "world/ogre/TileStreamer.h"

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using orv::world::PlacedObject;
using orv::world::PlacedTree;

// Elapsed steady-clock time in microseconds.
double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

using orv::test::Median;

// 1,000 player stones and 100 trees of nine parts spread over tile (0, 0).
void FillTile(orv::world::WorldTile& tile) {
    // 40 stones to a row, 12.5 apart: x runs from 8 to 8 + 39 * 12.5 = 495.5, and the 25 rows put
    // z between 8 and 488, all inside the 512-unit tile.
    for (int i = 0; i < 1000; ++i) {
        PlacedObject& stone = tile.objects.append();
        stone.meshId = orv::world::PlayerStoneMeshId;
        stone.kind = orv::world::Spielerstein;
        stone.treeMember = orv::world::TreeMemberStandalone;
        stone.x = 8 + (i % 40) * 12.5;
        stone.z = 8 + (i / 40) * 20.0;
    }
    // Every tree appends one object per entry of TreePartMeshes, all at the tree's point and
    // linked to it. With nine parts the tile holds 1000 + 900 = 1900 objects, the count the pick
    // below draws from.
    for (int t = 0; t < 100; ++t) {
        PlacedTree& tree = tile.trees.append();
        tree.treeType = orv::world::LindenTreeType;
        for (const auto& part : orv::world::TreePartMeshes) {
            PlacedObject& object = tile.objects.append();
            object.meshId = part.meshId;
            object.kind = part.kind;
            object.tree = &tree;
            object.treeMember = orv::world::TreeMemberPart;
            // A 10 x 10 grid of trees, 48 apart, from 20 to 452 on both axes.
            object.x = 20 + (t % 10) * 48.0;
            object.z = 20 + (t / 10) * 48.0;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    orv::test::PrivateDisplay display;
    const orv::rules::RulesApi& rules = orv::test::TestRules();

    orv::test::SceneRig rig;
    orv::test::TempDir folder;
    orv::editing::WorldDocument document;
    orv::world::World& world = document.world();
    const auto streamer = orv::test::OpenRigWorld(rig, world, document.sessions(), folder.path(), rules, 2, 256);
    FillTile(world.grid.cell(0, 0));
    // Streaming happens after the tile is filled, so the loaded scene contains the stones and
    // trees.
    streamer->StreamTiles(256, 256);

    // Entity pick: straight down, every other ray at the middle of a random object, the others
    // at random points of the tile.
    orv::editing::EntityPicker picker(rig.scene());
    // A fixed seed gives the same rays on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(0, 512);
    std::vector<double> picks;
    int hits = 0;
    // 200 rays per round: 1000 with the default 5 rounds.
    for (int i = 0; i < 200 * rounds; ++i) {
        // A random point is drawn for every ray, so even rays consume the same random numbers as
        // odd ones before being redirected.
        Ogre::Vector3 from(along(random), 200, along(random));
        if (i % 2 == 0) {
            // Any of the 1900 objects, stones and tree parts alike, can be the target.
            const PlacedObject& target = *world.grid.cell(0, 0).objects.at(static_cast<int64_t>(random() % 1900));
            from = Ogre::Vector3(static_cast<float>(target.x), 200, static_cast<float>(target.z));
        }
        // From height 200 straight down.
        const Ogre::Ray ray(from, Ogre::Vector3::NEGATIVE_UNIT_Y);
        const Clock::time_point start = Clock::now();
        // Only the pick is timed. Odd rays at random points may miss, so hits stays below the ray
        // count.
        hits += picker.Pick(ray) != nullptr;
        picks.push_back(MicrosSince(start));
    }

    // Rebuilding the batch of the tile's 100 trees.
    std::vector<double> rebuilds;
    for (int i = 0; i < 10 * rounds; ++i) {
        const Clock::time_point start = Clock::now();
        // 10 rebuilds per round of tile (0, 0)'s batch.
        orv::world::BuildTileStaticGeometry(rig.scene(), world.grid, 0, 0);
        rebuilds.push_back(MicrosSince(start));
    }

    // Placing 1,000 stones one after another on tile (1, 1), then saving.
    Ogre::SceneNode* cursor = rig.scene()->getRootSceneNode()->createChildSceneNode();
    orv::editing::OgreEditingEngine engine({rig.scene(), rig.physics()}, world, cursor);
    orv::editing::ObjectEditor editor(document, rules, engine);
    editor.ToolChanged(orv::editing::tool::kPlayerStone);
    std::vector<double> places;
    for (int i = 0; i < 1000; ++i) {
        // World coordinates inside tile (1, 1): x from 520 to 520 + 39 * 12 = 988, z from 520 to
        // 520 + 24 * 19 = 976.
        const orv::editing::PickResult at{1, 1, {520.0 + (i % 40) * 12, 0, 520.0 + (i / 40) * 19}, nullptr};
        const Clock::time_point start = Clock::now();
        // Each placement is passed as the first step of a held action.
        editor.PlaceStep(at, true, orv::editing::tool::kPlayerStone, orv::editing::HeldAction::First);
        places.push_back(MicrosSince(start));
    }
    editor.LeaveTool();
    const Clock::time_point saveStart = Clock::now();
    std::string error;
    const bool saved = orv::world::SaveWorldFiles(world.grid, folder.path(), &error);
    // Microseconds to milliseconds.
    const double save = MicrosSince(saveStart) / 1000;

    std::printf("object editing (tile with 1000 objects and 100 trees of 9 parts)\n");
    std::printf("  entity pick:              median %8.1f us per pick (%d of %zu rays hit)\n", Median(picks), hits,
                picks.size());
    std::printf("  batch of 100 trees:       median %8.1f us per rebuild\n", Median(rebuilds));
    std::printf("  placing 1000 stones:      median %8.1f us per placement, %.1f ms in all\n", Median(places),
                [&] {
                    // Summing microseconds and dividing by 1000 gives the total for all placements
                    // in milliseconds.
                    double sum = 0;
                    for (double p : places) sum += p;
                    return sum / 1000;
                }());
    std::printf("  then saving the world:    %8.1f ms%s\n", save, saved ? "" : " (failed)");
    streamer->UnloadAll();
    rig.scene()->destroySceneNode(cursor);
    // A failed save also makes the exit code 1.
    return saved ? 0 : 1;
}
