// One held frame of each terrain brush at radius 10, 100 and 1000 on four loaded tiles with
// relief: the brush over the tiles' own buffers against the same brush through the terrain's
// per-call interface, in the same run, with a check that both leave the same terrain. Then
// the frame time while each brush is held at those radii over the corner of four tiles,
// against the same view without editing: median and 95th percentile from one buffer swap to
// the next, how often a second the ground shows the stroke's progress, and the frame that
// lets go. Brush times are the thread's own CPU time, so that other work on a shared machine
// does not count against either path; frame times are wall-clock time, as a user sees.
//
// Runs under its own Xvfb: bench_editing [frames [brush [r]]]; with CI=true a short run without
// r = 1000. A brush and radius pick one case of each table, for a profiler.

#include "support/RigWorld.h"
#include "support/SceneRig.h"
#include "support/BenchFigures.h"
#include "support/PrivateDisplay.h"
#include "support/TempDir.h"

#include "editing/core/TerrainBrushes.h"
#include "support/OgreCallAccess.h"
#include "support/ReferenceBrushes.h"
#include "editing/core/WorldDocument.h"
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

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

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

// Every tile rebuilt whole from its heights, as after loading.
void ResetGeometry(Bench& bench) {
    for (int64_t row = 0; row < 2; ++row)
        for (int64_t col = 0; col < 2; ++col) {
            bench.Terrain(row, col)->dirty();
            bench.Terrain(row, col)->update(true);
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
    // Short under CI, where it only has to run.
    const bool ci = std::getenv("CI") && std::string(std::getenv("CI")) == "true";
    const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : ci ? 8 : 60;
    const std::string only = argc > 2 ? argv[2] : "";
    std::vector<float> radii = ci ? std::vector<float>{10.0f, 100.0f} : std::vector<float>{10.0f, 100.0f, 1000.0f};
    if (argc > 3) radii = {static_cast<float>(std::atof(argv[3]))};
    const auto picked = [&](const char* name) { return only.empty() || only == name; };
    orv::test::PrivateDisplay display;
    const orv::rules::RulesApi& rules = orv::test::TestRules();
    orv::test::SceneRig rig;
    orv::test::TempDir folder;
    orv::editing::WorldDocument document;
    orv::world::World& world = document.world();
    const auto streamer = orv::test::OpenRigWorld(rig, world, document.sessions(), folder.path(), rules, 2, 1024);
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
        std::function<void(orv::test::OgreCallAccess&, float r, double py)> reference;
    };
#define ORV_BRUSH(name, texels, call)                                                                   \
    Brush {                                                                                             \
        name, texels, [&](orv::editing::TerrainTarget& a, [[maybe_unused]] float r, [[maybe_unused]] double py) { call; }, \
            [&](orv::test::OgreCallAccess& a, [[maybe_unused]] float r, [[maybe_unused]] double py) { call; }           \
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
    const Brush point = ORV_BRUSH("point", false, orv::editing::SetPointHeight(a, 512.3, py, 511.6, 5.0f));
#undef ORV_BRUSH
    for (const Brush& brush : brushes) {
        if (!picked(brush.name)) continue;
        for (float r : radii) {
            const double work = brush.texels ? Texels(r) : Samples(r);
            // Enough rounds for a tenth of a second of the fast path, at least one.
            bench.Restore(start);
            orv::editing::TerrainEdits edits(document, rules, rig.physics());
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
            orv::test::OgreCallAccess reference(world, rules);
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

    // Frame time while each brush is held over the corner of four tiles, against the same view
    // without editing, timed from one buffer swap to the next.
    bench.Restore(start);
    ResetGeometry(bench);
    Ogre::Camera* camera = rig.scene()->createCamera("bench camera");
    camera->setNearClipDistance(1);
    Ogre::SceneNode* node = rig.scene()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(380, 250, 380));
    node->attachObject(camera);
    node->lookAt(Ogre::Vector3(512, 0, 512), Ogre::Node::TS_WORLD);
    rig.window()->addViewport(camera, 60);
    // Each measurement starts once the terrain's background work of the one before has ended.
    auto settle = [&] {
        auto busy = [&] {
            for (int64_t row = 0; row < 2; ++row)
                for (int64_t col = 0; col < 2; ++col)
                    if (bench.Terrain(row, col)->isDerivedDataUpdateInProgress()) return true;
            return false;
        };
        do {
            streamer->UpdateLoadedTerrains();
            rig.RenderOneFrame();
        } while (busy());
    };
    struct Figures {
        double median, p95, updatesPerSecond;
        double engineCpu;  // median main-thread CPU of the terrains' update and the render
    };
    // The main thread's CPU of the brush and of showing its edits, each frame: what the load of
    // a shared machine does not inflate.
    std::vector<double> brushCpu, showCpu;
    // tool: one frame's editing; true when it changed what the ground shows.
    auto measure = [&](const std::function<bool()>& tool) {
        settle();
        for (int k = 0; k < 3; ++k) {
            tool();
            streamer->UpdateLoadedTerrains();
            rig.RenderOneFrame();
        }
        std::vector<double> times, engineCpu;
        brushCpu.clear();
        showCpu.clear();
        int updates = 0;
        const Clock::time_point first = Clock::now();
        Clock::time_point last = first;
        for (int k = 0; k < frames; ++k) {
            updates += tool();
            const double cpu = orv::test::ThreadCpuMillis();
            streamer->UpdateLoadedTerrains();
            rig.RenderOneFrame();  // ends with the swap
            engineCpu.push_back(orv::test::ThreadCpuMillis() - cpu);
            const Clock::time_point now = Clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
        return Figures{orv::test::Median(times), orv::test::Percentile(times, 0.95),
                       updates / std::chrono::duration<double>(last - first).count(), orv::test::Median(engineCpu)};
    };
    const Figures idle = measure([] { return false; });
    std::printf("\nframe time over the corner of four tiles, %d frames each (ms from swap to swap)\n", frames);
    std::printf("%-12s %6s %9s %9s %8s %8s %10s %10s | %9s %9s %9s\n", "brush", "r", "median", "p95", "x idle", "p95 x",
                "updates/s", "release", "brush cpu", "show cpu", "rest cpu");
    std::printf("%-12s %6s %9.2f %9.2f %8s %8s %10s %10s | %9s %9s %9.2f\n", "no editing", "", idle.median, idle.p95, "", "",
                "", "", "", "", idle.engineCpu);
    const std::vector<Brush> held = {brushes[0], brushes[1], brushes[4], brushes[2], point, brushes[5]};
    for (const Brush& brush : held) {
        if (!picked(brush.name)) continue;
        for (float r : radii) {
            bench.Restore(start);
            ResetGeometry(bench);
            orv::editing::TerrainEdits edits(document, rules, rig.physics());
            edits.Sync();
            edits.target().BeginStroke(brush.name);
            // As in the editor, the brush acts at the height picked under it in each frame, so raising
            // and lowering go on for as long as the brush is held.
            const double heldFrom = MonotonicSeconds();
            const Figures figures = measure([&] {
                const orv::editing::TileViews* tile = edits.target().Loaded(1, 0);
                const double cpu = orv::test::ThreadCpuMillis();
                brush.fast(edits.target(), r, tile->heights.HeightAt(512.3f, 511.6f));
                brushCpu.push_back(orv::test::ThreadCpuMillis() - cpu);
                bool changed = false;
                edits.target().ForEachTile([&](orv::editing::TileViews& t) {
                    changed = changed || !t.touch.heightsChanged.empty() || !t.touch.blendChanged[0].empty() ||
                              !t.touch.blendChanged[1].empty();
                });
                const double shown = orv::test::ThreadCpuMillis();
                edits.ShowEdits();
                showCpu.push_back(orv::test::ThreadCpuMillis() - shown);
                return changed;
            });
            // For a profile of the held frames alone (perf record -k CLOCK_MONOTONIC, then
            // perf report --time from,to).
            if (!only.empty()) std::printf("held from %.6f to %.6f\n", heldFrom, MonotonicSeconds());
            // The frame that lets go: the stroke's end, the tiles rebuilt once, the bodies.
            const Clock::time_point release = Clock::now();
            edits.target().EndStroke();
            edits.ShowEdits();
            edits.RefreshBodies();
            streamer->UpdateLoadedTerrains();
            rig.RenderOneFrame();
            const double releaseMs = std::chrono::duration<double, std::milli>(Clock::now() - release).count();
            std::printf("%-12s %6.0f %9.2f %9.2f %8.1f %8.1f %10.1f %10.1f | %9.2f %9.2f %9.2f\n", brush.name,
                        static_cast<double>(r), figures.median, figures.p95, figures.median / idle.median,
                        figures.p95 / idle.median, figures.updatesPerSecond, releaseMs, orv::test::Median(brushCpu),
                        orv::test::Median(showCpu), figures.engineCpu);
            std::fflush(stdout);
        }
    }
    const Figures again = measure([] { return false; });
    std::printf("%-12s %6s %9.2f %9.2f %8s %8s %10s %10s | %9s %9s %9.2f\n", "no editing", "again", again.median, again.p95,
                "", "", "", "", "", "", again.engineCpu);
    rig.window()->removeViewport(60);
    rig.scene()->destroySceneNode(node);
    rig.scene()->destroyCamera(camera);
    streamer->UnloadAll();
    return 0;
}
