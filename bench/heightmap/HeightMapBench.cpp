// A height map out of and into a world folder, disk to disk, as the world tool does it: the
// time for the whole map and per tile, and the memory the run holds at its peak beside what it
// held before (the map streams through a row of tiles at a time; the whole 8193² map would be
// 134 MB as 16-bit values, 268 MB as heights).
//
// Runs under its own Xvfb (the engine writes the world's first tile file):
//   bench_heightmap [tiles per side, default 16; 2 when CI is set]

#include "support/SceneRig.h"
#include "support/BenchFigures.h"
#include "support/PrivateDisplay.h"
#include "support/ProcessMemory.h"
#include "support/TempDir.h"
#include "support/TestRules.h"

#include "world/core/HeightMapFile.h"
#include "world/core/HeightMapFolder.h"
#include "world/core/WorldStorage.h"
#include "world/ogre/NewWorldTiles.h"
#include "world/ogre/TileStreamer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using namespace orv;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The highest resident size since the last reset, in bytes.
std::int64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
    return 0;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Figures {
    double seconds = 0;     // wall clock
    double cpuSeconds = 0;  // this thread's own: what the work costs on a machine busy with others
    double peakGrowthMb = 0;
};

template <typename Work>
Figures Measure(const Work& work) {
    const std::int64_t before = test::ResidentBytes();
    ResetPeak();
    const Clock::time_point start = Clock::now();
    const double cpuStart = test::ThreadCpuMillis();
    if (!work()) {
        std::fprintf(stderr, "failed\n");
        std::exit(1);
    }
    return {SecondsSince(start), (test::ThreadCpuMillis() - cpuStart) / 1000,
            test::ToMegabytes(PeakResidentBytes() - before)};
}

}  // namespace

int main(int argc, char** argv) {
    const bool ci = std::getenv("CI") != nullptr;
    const int64_t n = argc > 1 ? std::clamp<int64_t>(std::atoll(argv[1]), 1, 128) : ci ? 2 : 16;
    const int64_t tiles = n * n, side = world::HeightMapSide(n);
    test::PrivateDisplay display;
    test::SceneRig rig;
    test::TempDir dir;

    // The world: its size and text files, and every tile's file as a new world writes them.
    const fs::path folder = dir / "Welt";
    fs::create_directories(folder);
    {
        world::World model;
        world::SessionSlot sessions;
        model.grid.Resize(n);
        model.worldFolder = folder.string();
        world::TileStreamer streamer(world::EngineScene{rig.scene(), rig.physics()}, model, test::TestRules(), 256,
                                     std::vector<std::string>{rig.assets().string()}, sessions);
        streamer.OpenWorldFolder();
        world::NewWorldTiles writer(streamer);
        for (int64_t r = 0; r < n; ++r)
            for (int64_t c = 0; c < n; ++c) writer.Write(r, c);
        streamer.CloseWorldFolder();
    }
    world::WriteSizeFile(folder, n, nullptr);
    world::WriteEmptyWorldTexts(folder, nullptr);

    // A map of the world's size with relief in it, written row by row.
    const fs::path map = dir / "relief.r16";
    {
        world::HeightMapWriter writer;
        std::vector<uint16_t> row(static_cast<size_t>(side));
        writer.Open(map, world::HeightMapFormat::Raw, side, nullptr);
        for (int64_t z = 0; z < side; ++z) {
            for (int64_t x = 0; x < side; ++x)
                row[static_cast<size_t>(x)] = static_cast<uint16_t>(
                    32767 + 30000 * std::sin(static_cast<double>(x) * 0.003) * std::cos(static_cast<double>(z) * 0.002));
            writer.WriteRow(row.data(), nullptr);
        }
        writer.Commit(nullptr);
    }
    const world::HeightRange range{-200, 800};
    std::printf("world of %lld x %lld tiles, map of %lld x %lld points\n", static_cast<long long>(n),
                static_cast<long long>(n), static_cast<long long>(side), static_cast<long long>(side));

    const Figures in = Measure([&] {
        return world::ImportHeightMapIntoFolder(folder, map, range, {}, nullptr) == world::TransferResult::Done;
    });
    const world::WorldSession session(folder);
    const world::TileHeightSource source = [&](int64_t r, int64_t c, world::TileHeightValues& heights,
                                               std::string* error) {
        return world::ReadTileHeightsFromFiles(session, r, c, false, heights, error);
    };
    world::HeightRange own;
    const Figures lowHigh = Measure([&] {
        return world::FindWorldHeightRange(n, source, own, {}, nullptr) == world::TransferResult::Done;
    });
    const Figures outRaw = Measure([&] {
        return world::ExportHeightMap(n, source, range, dir / "out.r16", {}, nullptr) == world::TransferResult::Done;
    });
    const Figures outPng = Measure([&] {
        return world::ExportHeightMap(n, source, range, dir / "out.png", {}, nullptr) == world::TransferResult::Done;
    });

    auto print = [&](const char* what, const Figures& f) {
        std::printf("%-32s %7.2f s (cpu %6.2f s)  %6.1f ms/tile (cpu %6.1f)  peak +%6.1f MB\n", what, f.seconds,
                    f.cpuSeconds, 1000 * f.seconds / tiles, 1000 * f.cpuSeconds / tiles, f.peakGrowthMb);
    };
    print("import (raw map -> tile files)", in);
    print("lowest and highest height", lowHigh);
    print("export (tile files -> raw map)", outRaw);
    print("export (tile files -> PNG map)", outPng);
    std::printf("one row of tiles holds %.1f MB of heights; the map is %.1f MB as 16-bit values\n",
                static_cast<double>(n) * 513 * 513 * 4 / (1024.0 * 1024.0),
                static_cast<double>(side) * static_cast<double>(side) * 2 / (1024.0 * 1024.0));
    const bool same = test::ReadFile(map) == test::ReadFile(dir / "out.r16");
    std::printf("round trip: the exported map %s the imported one\n", same ? "equals" : "DIFFERS FROM");
    return same ? 0 : 1;
}
