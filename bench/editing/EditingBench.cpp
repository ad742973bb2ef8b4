// One held frame of each terrain brush at radius 10, 100 and 1000 on four loaded tiles with
// relief: the brush over the tiles' own buffers against the same brush through the terrain's
// per-call interface, in the same run, with a check that both leave the same terrain. Then
// the frame time while a brush of radius 100 is held over a tile border, against the same view
// without editing. Brush times are the thread's own CPU time, so that other work on a shared
// machine does not count against either path; frame times are wall-clock time, as a user sees.
//
// Runs under its own Xvfb: bench_editing [frames]

#include "RigWorld.h"
#include "SceneRig.h"
#include "support/BenchFigures.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"

#include "editing/core/TerrainBrushes.h"
#include "editing/ogre/OgreCallAccess.h"
#include "editing/ogre/TerrainEdits.h"
#include "support/TestRules.h"
#include "rules/client/RulesApi.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>
#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainLayerBlendMap.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using orv::editing::HeightBrushMode;
using orv::world::BlendTexelsPerTile;
using orv::world::TerrainPointsPerSide;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double ThreadSeconds() { return orv::test::ThreadCpuMillis() / 1e3; }

struct State {
    std::vector<std::vector<float>> grids;
    bool operator==(const State&) const = default;
};

class Bench {
public:
    Bench(orv::world::World& world) : world_(world) {}

    Ogre::Terrain* Terrain(int64_t row, int64_t col) {
        return orv::world::TileTerrain(orv::world::ToTerrainGroup(world_.grid.cell(row, col).terrain));
    }
    template <typename Fn>
    void ForEachGrid(Fn fn) {
        for (int64_t row = 0; row < 2; ++row)
            for (int64_t col = 0; col < 2; ++col) {
                Ogre::Terrain* t = Terrain(row, col);
                fn(t->getHeightData(), TerrainPointsPerSide * TerrainPointsPerSide);
                fn(t->getLayerBlendMap(1)->getBlendPointer(), BlendTexelsPerTile * BlendTexelsPerTile);
                fn(t->getLayerBlendMap(2)->getBlendPointer(), BlendTexelsPerTile * BlendTexelsPerTile);
            }
    }
    State Save() {
        State s;
        ForEachGrid([&](float* p, int n) { s.grids.emplace_back(p, p + n); });
        return s;
    }
    void Restore(const State& s) {
        std::size_t k = 0;
        ForEachGrid([&](float* p, int) {
            std::copy(s.grids[k].begin(), s.grids[k].end(), p);
            ++k;
        });
    }

private:
    orv::world::World& world_;
};

void FillRelief(Bench& bench) {
    for (int64_t row = 0; row < 2; ++row)
        for (int64_t col = 0; col < 2; ++col) {
            Ogre::Terrain* t = bench.Terrain(row, col);
            float* h = t->getHeightData();
            for (int j = 0; j < TerrainPointsPerSide; ++j)
                for (int i = 0; i < TerrainPointsPerSide; ++i) {
                    const double x = 512.0 * static_cast<double>(row) + i;
                    const double z = 512.0 * static_cast<double>(col) + 512 - j;
                    h[j * TerrainPointsPerSide + i] = static_cast<float>(60 * std::sin(x * 0.02) * std::cos(z * 0.015));
                }
            for (int layer = 1; layer <= 2; ++layer) {
                float* b = t->getLayerBlendMap(static_cast<Ogre::uint8>(layer))->getBlendPointer();
                for (int k = 0; k < BlendTexelsPerTile * BlendTexelsPerTile; ++k) b[k] = ((k / 97 + layer) % 3) * 0.5f;
            }
            t->dirty();
            t->update(true);
        }
}

double Samples(float r) {
    double n = 0;
    orv::editing::ForEachDiscColumn(r, [&](const orv::editing::DiscColumn& c) { n += static_cast<double>(c.samples); });
    return n;
}

double Texels(float r) {
    const double d = std::llround(r / 512.0 * 1024.0);
    return 3.14159265358979 * d * d;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
    orv::test::PrivateDisplay display;
    const orv::rules::RulesApi& rules = orv::test::TestRules();
    orv::test::SceneRig rig;
    orv::test::TempDir folder;
    orv::world::World world;
    const auto streamer = orv::test::OpenRigWorld(rig, world, folder.path(), rules, 2, 1024);
    streamer->StreamTiles(512, 512);
    Bench bench(world);
    FillRelief(bench);
    const State start = bench.Save();

    std::printf("one held frame, centre on the corner of four tiles (samples or texels per second; ratio)\n");
    std::printf("%-16s %6s %12s %14s %14s %8s %s\n", "brush", "r", "samples", "buffers/s", "per-call/s", "ratio",
                "same");
    std::vector<float> queue;
    struct Brush {
        const char* name;
        bool texels;
        // py: the picked height, which a held brush takes anew each frame
        std::function<void(orv::editing::TerrainTarget&, float r, double py)> fast;
        std::function<void(orv::editing::OgreCallAccess&, float r, double py)> reference;
    };
#define ORV_BRUSH(name, texels, call)                                                                   \
    Brush {                                                                                             \
        name, texels, [&](orv::editing::TerrainTarget& a, float r, [[maybe_unused]] double py) { call; }, \
            [&](orv::editing::OgreCallAccess& a, float r, [[maybe_unused]] double py) { call; }           \
    }
    const std::vector<Brush> brushes = {
        ORV_BRUSH("raise", false, orv::editing::HeightBrush(a, HeightBrushMode::RaiseToLevel, r, 5, 512.3, py, 511.6)),
        ORV_BRUSH("lower", false, orv::editing::HeightBrush(a, HeightBrushMode::LowerToLevel, r, 5, 512.3, py, 511.6)),
        ORV_BRUSH("level", false, orv::editing::HeightBrush(a, HeightBrushMode::SetLevel, r, 20, 512.3, 10, 511.6)),
        ORV_BRUSH("negative level", false,
                  orv::editing::HeightBrush(a, HeightBrushMode::SetNegativeLevel, r, 20, 512.3, 10, 511.6)),
        ORV_BRUSH("smooth", false, orv::editing::SmoothBrush(a, r, 512.3, 511.6, queue)),
        ORV_BRUSH("texture", true, orv::editing::TextureBrush(a, 1, r, 512.3, 511.6)),
    };
#undef ORV_BRUSH
    for (const Brush& brush : brushes) {
        for (float r : {10.0f, 100.0f, 1000.0f}) {
            const double work = brush.texels ? Texels(r) : Samples(r);
            // Enough rounds for a tenth of a second of the fast path, at least one.
            bench.Restore(start);
            orv::editing::TerrainEdits edits(world, rules, rig.physics());
            edits.Sync();
            int rounds = 0;
            const Clock::time_point fastStart = Clock::now();
            double fastSeconds = 0;
            State fastResult;
            do {
                bench.Restore(start);
                const double t0 = ThreadSeconds();
                brush.fast(edits.target(), r, 10.0);
                fastSeconds += ThreadSeconds() - t0;
                ++rounds;
            } while (SecondsSince(fastStart) < 0.3 && rounds < 50);
            fastResult = bench.Save();
            bench.Restore(start);
            orv::editing::OgreCallAccess reference(world, rules);
            const double t0 = ThreadSeconds();
            brush.reference(reference, r, 10.0);
            const double referenceSeconds = ThreadSeconds() - t0;
            const bool same = bench.Save() == fastResult;
            const double fastRate = work * rounds / fastSeconds;
            const double referenceRate = work / referenceSeconds;
            std::printf("%-16s %6.0f %12.0f %14.3e %14.3e %8.1f %s\n", brush.name, static_cast<double>(r), work,
                        fastRate, referenceRate, fastRate / referenceRate, same ? "yes" : "NO");
            std::fflush(stdout);
        }
    }

    // Frame time while a brush of radius 100 is held over the border of four tiles, against the
    // same view without editing.
    bench.Restore(start);
    for (int64_t row = 0; row < 2; ++row)
        for (int64_t col = 0; col < 2; ++col) {
            bench.Terrain(row, col)->dirty();
            bench.Terrain(row, col)->update(true);
        }
    Ogre::Camera* camera = rig.scene()->createCamera("bench camera");
    camera->setNearClipDistance(1);
    Ogre::SceneNode* node = rig.scene()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(380, 250, 380));
    node->attachObject(camera);
    node->lookAt(Ogre::Vector3(512, 0, 512), Ogre::Node::TS_WORLD);
    rig.window()->addViewport(camera, 60);
    auto frame = [&](const std::function<void()>& tool) {
        const Clock::time_point t0 = Clock::now();
        tool();
        streamer->UpdateLoadedTerrains();
        rig.RenderOneFrame();
        return SecondsSince(t0);
    };
    // Each measurement starts once the terrain's background work of the one before has ended.
    auto settle = [&] {
        auto busy = [&] {
            for (int64_t row = 0; row < 2; ++row)
                for (int64_t col = 0; col < 2; ++col)
                    if (bench.Terrain(row, col)->isDerivedDataUpdateInProgress()) return true;
            return false;
        };
        do rig.RenderOneFrame();
        while (busy());
    };
    auto average = [&](const std::function<void()>& tool) {
        settle();
        for (int k = 0; k < 5; ++k) frame(tool);
        double total = 0;
        for (int k = 0; k < frames; ++k) total += frame(tool);
        return total / frames * 1000.0;
    };
    const double idle = average([] {});
    std::printf("\nframe time over the border of four tiles, %d frames each (ms, wall clock)\n", frames);
    std::printf("%-16s %10.2f\n", "no editing", idle);
    for (const Brush& brush : brushes) {
        bench.Restore(start);
        orv::editing::TerrainEdits edits(world, rules, rig.physics());
        edits.Sync();
        edits.target().BeginStroke(brush.name);
        // As in the editor, the brush acts at the height picked under it in each frame, so raising
        // and lowering go on for as long as the brush is held.
        const double held = average([&] {
            const orv::editing::TileViews* tile = edits.target().Loaded(1, 0);
            brush.fast(edits.target(), 100.0f, tile->heights.HeightAt(512.3f, 511.6f));
            edits.ShowEdits();
        });
        edits.target().EndStroke();
        edits.RefreshBodies();
        std::printf("%-16s %10.2f  (%.1fx)\n", brush.name, held, held / idle);
        std::fflush(stdout);
    }
    std::printf("%-16s %10.2f\n", "no editing again", average([] {}));
    rig.window()->removeViewport(60);
    rig.scene()->destroySceneNode(node);
    rig.scene()->destroyCamera(camera);
    streamer->UnloadAll();
    return 0;
}
