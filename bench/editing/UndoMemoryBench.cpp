// What the undo history costs: 100 raise strokes of radius 1000 on a 5 x 5 world whose tiles
// are all loaded (plain memory, as the brushes see them), each stroke pushed into the history
// with the default bound. Prints the bytes each stroke's command accounts, what 100 would
// take without a bound, how many the default bound keeps, and the process's resident memory.
//
// bench_undo_memory [strokes]

#include "editing/core/TerrainBrushes.h"
#include "editing/core/UndoStack.h"
#include "editing/core/tests/TerrainFixture.h"
#include "support/ProcessMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace orv::editing;

constexpr std::int64_t kTilesPerSide = 5;
constexpr float kRadius = 1000;

}  // namespace

int main(int argc, char** argv) {
    const int strokes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    // Flat tiles, every one attached.
    test::TerrainFixture terrain(kTilesPerSide, false);
    TerrainTarget& target = terrain.target;
    const std::int64_t terrainRss = orv::test::ResidentBytes();

    UndoStack history;  // the default bound, as the settings file gives it
    std::vector<std::size_t> sizes;
    std::size_t unbounded = 0;
    const double centre = 512.0 * kTilesPerSide / 2;
    for (int s = 0; s < strokes; ++s) {
        // Each stroke raises the disc a little higher, held for a few frames.
        target.BeginStroke("raise");
        for (int frame = 0; frame < 5; ++frame)
            HeightBrush(target, HeightBrushMode::RaiseToLevel, kRadius, 1.0f, centre + frame, s, centre);
        std::unique_ptr<Command> command = target.EndStroke();
        if (!command) continue;
        sizes.push_back(command->MemoryBytes());
        unbounded += command->MemoryBytes();
        history.Push(std::move(command));
    }
    const std::int64_t historyRss = orv::test::ResidentBytes();
    std::sort(sizes.begin(), sizes.end());

    const double mb = 1024.0 * 1024.0;
    std::printf("undo history: %d raise strokes of radius %.0f on a %lld x %lld world, every tile loaded\n", strokes,
                static_cast<double>(kRadius), static_cast<long long>(kTilesPerSide),
                static_cast<long long>(kTilesPerSide));
    std::printf("  one stroke's command accounts %.1f MB (median; min %.1f, max %.1f)\n",
                static_cast<double>(sizes[sizes.size() / 2]) / mb, static_cast<double>(sizes.front()) / mb,
                static_cast<double>(sizes.back()) / mb);
    std::printf("  %zu strokes without a bound would take %.0f MB\n", sizes.size(),
                static_cast<double>(unbounded) / mb);
    std::printf("  the default bound of %.0f MB keeps the newest %zu strokes (%.1f MB accounted)\n",
                static_cast<double>(history.MemoryBound()) / mb, history.Count(),
                static_cast<double>(history.MemoryBytes()) / mb);
    std::printf("  resident memory: terrain alone %.0f MB, with the history %.0f MB (+%.0f MB)\n",
                orv::test::ToMegabytes(terrainRss), orv::test::ToMegabytes(historyRss),
                orv::test::ToMegabytes(historyRss - terrainRss));
    return 0;
}
