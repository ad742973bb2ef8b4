// What the undo history costs: 100 raise strokes of radius 1000 on a 5 x 5 world whose tiles
// are all loaded (plain memory, as the brushes see them), each stroke pushed into the history
// with the default bound. Prints what each stroke's command holds once its copy is packed, the
// time the stroke's end takes on the frame's thread and the packing on the worker, the time to
// undo and redo one stroke, how many strokes the default bound keeps, and the process's
// resident memory. Then one such stroke over relief, whose old heights pack far less well.
// Times are CPU times, so that a busy machine does not inflate them.
//
// bench_undo_memory [strokes]

#include "editing/core/TerrainBrushes.h"
#include "editing/core/TerrainStroke.h"
#include "editing/core/UndoStack.h"
#include "editing/core/tests/TerrainFixture.h"
#include "support/BenchFigures.h"
#include "support/ProcessMemory.h"

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace orv::editing;

constexpr std::int64_t kTilesPerSide = 5;
constexpr float kRadius = 1000;
constexpr double kMB = 1024.0 * 1024.0;

// CPU time of the whole process: while the calling thread waits for the worker, the worker's.
double ProcessCpuMillis() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}


struct StrokeFigures {
    std::size_t raw = 0;
    std::size_t packed = 0;
    double endMs = 0;   // CPU time of EndStroke on the calling thread
    double packMs = 0;  // CPU time of the worker packing the copy
};

// One held raise stroke at the world's centre, its command waited for until packed.
std::unique_ptr<Command> Stroke(TerrainTarget& target, double picked, StrokeFigures& figures) {
    const double centre = 512.0 * kTilesPerSide / 2;
    target.BeginStroke("raise");
    for (int frame = 0; frame < 5; ++frame)
        HeightBrush(target, HeightBrushMode::RaiseToLevel, kRadius, 1.0f, centre + frame, picked, centre);
    // The worker starts inside EndStroke: count the process's time from there, less the caller's.
    const double threadStart = orv::test::ThreadCpuMillis();
    const double processStart = ProcessCpuMillis();
    std::unique_ptr<Command> command = target.EndStroke();
    figures.endMs = orv::test::ThreadCpuMillis() - threadStart;
    if (!command) return command;
    auto& stroke = static_cast<TerrainStrokeCommand&>(*command);
    stroke.WaitUntilPacked();
    figures.packMs = ProcessCpuMillis() - processStart - figures.endMs;
    figures.raw = stroke.ValueCount() * sizeof(float);
    figures.packed = command->MemoryBytes();
    return command;
}

// Undo and redo of the newest step, each after the worker has packed the copy again.
void TimeUndo(UndoStack& history, WorldDocument& document, TerrainStrokeCommand& stroke, double& undoMs,
              double& redoMs) {
    std::vector<double> undos, redos;
    for (int round = 0; round < 5; ++round) {
        double start = orv::test::ThreadCpuMillis();
        history.Undo(document);
        undos.push_back(orv::test::ThreadCpuMillis() - start);
        stroke.WaitUntilPacked();
        start = orv::test::ThreadCpuMillis();
        history.Redo(document);
        redos.push_back(orv::test::ThreadCpuMillis() - start);
        stroke.WaitUntilPacked();
    }
    undoMs = orv::test::Median(undos);
    redoMs = orv::test::Median(redos);
}

}  // namespace

int main(int argc, char** argv) {
    const int strokes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    std::printf("undo history: %d raise strokes of radius %.0f on a %lld x %lld world, every tile loaded\n", strokes,
                static_cast<double>(kRadius), static_cast<long long>(kTilesPerSide),
                static_cast<long long>(kTilesPerSide));
    {
        // Flat tiles, every one attached.
        test::TerrainFixture terrain(kTilesPerSide, false);
        const std::int64_t terrainRss = orv::test::ResidentBytes();
        UndoStack history;  // the default bound, as the settings file gives it
        std::vector<double> sizes, raws, ends, packs;
        double unbounded = 0;
        TerrainStrokeCommand* newest = nullptr;
        std::int64_t firstRss = terrainRss;
        for (int s = 0; s < strokes; ++s) {
            // Each stroke raises the disc a little higher.
            StrokeFigures figures;
            std::unique_ptr<Command> command = Stroke(terrain.target, s, figures);
            if (!command) continue;
            sizes.push_back(static_cast<double>(figures.packed) / kMB);
            raws.push_back(static_cast<double>(figures.raw) / kMB);
            ends.push_back(figures.endMs);
            packs.push_back(figures.packMs);
            unbounded += static_cast<double>(figures.packed) / kMB;
            newest = static_cast<TerrainStrokeCommand*>(command.get());
            history.Push(std::move(command));
            if (s == 0) firstRss = orv::test::ResidentBytes();
        }
        const std::int64_t historyRss = orv::test::ResidentBytes();
        double undoMs = 0, redoMs = 0;
        if (newest) TimeUndo(history, terrain.document, *newest, undoMs, redoMs);
        if (sizes.empty()) return 1;
        std::sort(sizes.begin(), sizes.end());
        std::printf("flat ground, each stroke raising the last one's plateau:\n");
        std::printf("  one stroke's command holds %.3f MB once packed (median; min %.3f, max %.3f); its raw copy %.1f MB,\n"
                    "    before and after as unpacked copies %.1f MB\n",
                    sizes[sizes.size() / 2], sizes.front(), sizes.back(), orv::test::Median(raws),
                    2 * orv::test::Median(raws));
        std::printf("  the stroke's end on the frame's thread %.1f ms, then packing on the worker %.1f ms (medians)\n",
                    orv::test::Median(ends), orv::test::Median(packs));
        std::printf("  undo of one stroke %.1f ms, redo %.1f ms (medians of 5; the worker packs again after each)\n",
                    undoMs, redoMs);
        std::printf("  %zu strokes without a bound would take %.1f MB\n", sizes.size(), unbounded);
        std::printf("  the default bound of %.0f MB keeps the newest %zu strokes (%.1f MB accounted)\n",
                    static_cast<double>(history.MemoryBound()) / kMB, history.Count(),
                    static_cast<double>(history.MemoryBytes()) / kMB);
        // The first stroke leaves the brushes' and the heap's working memory behind as well.
        std::printf("  resident memory: terrain alone %.0f MB, after the first stroke %.0f MB, after all %.0f MB "
                    "(+%.1f MB for the other strokes)\n",
                    orv::test::ToMegabytes(terrainRss), orv::test::ToMegabytes(firstRss),
                    orv::test::ToMegabytes(historyRss), orv::test::ToMegabytes(historyRss - firstRss));
    }
    {
        test::TerrainFixture terrain(kTilesPerSide, true);
        UndoStack history;
        StrokeFigures figures;
        std::unique_ptr<Command> command = Stroke(terrain.target, 30, figures);
        if (!command) return 1;
        auto& stroke = static_cast<TerrainStrokeCommand&>(*command);
        history.Push(std::move(command));
        double undoMs = 0, redoMs = 0;
        TimeUndo(history, terrain.document, stroke, undoMs, redoMs);
        std::printf("relief (+-20 units), one stroke raising most of the disc to a level:\n");
        std::printf("  its command holds %.1f MB once packed, of a raw copy of %.1f MB; the stroke's end %.1f ms, "
                    "packing %.1f ms,\n    undo %.1f ms, redo %.1f ms; the default bound keeps about %.0f such strokes\n",
                    static_cast<double>(figures.packed) / kMB, static_cast<double>(figures.raw) / kMB, figures.endMs,
                    figures.packMs, undoMs, redoMs,
                    static_cast<double>(history.MemoryBound()) / static_cast<double>(figures.packed));
    }
    return 0;
}
