// Reading and writing an objects file of 1,000,000 objects: the world files' own reader and
// writer against a plain iostream version of the same format, measured in the same run,
// and the model's memory per object.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <random>
#include <string>

#include "IostreamReference.h"
#include "world/core/WorldStorage.h"

namespace {

using namespace orv::world;

// Spread over 32 × 32 = 1024 tiles gives 976 objects per tile; the last tile takes the rest,
// 1,000,000 − 976 × 1023 = 1,552.
constexpr int64_t ObjectCount = 1000000;
constexpr int64_t Side = 32;
constexpr int PartsPerTree = 9;

// Positions as the editor stores them: 32-bit floats from the engine, widened.
void FillWorld(TileGrid& grid) {
    // Resize comes first so that cell() has tiles to hand out. The fixed seed gives the same world
    // on every run, so sizes and times can be compared between runs.
    grid.Resize(Side);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> within(0.0f, 512.0f);
    std::uniform_real_distribution<float> height(-20.0f, 200.0f);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    const int64_t perTile = ObjectCount / (Side * Side);
    int64_t made = 0;
    for (int64_t row = 0; row < Side; ++row) {
        for (int64_t col = 0; col < Side; ++col) {
            WorldTile& tile = grid.cell(row, col);
            // Only the last tile takes the remainder, so the total comes to exactly ObjectCount.
            const int64_t count = (row == Side - 1 && col == Side - 1) ? ObjectCount - made : perTile;
            PlacedTree* tree = nullptr;
            for (int64_t i = 0; i < count; ++i, ++made) {
                const int part = static_cast<int>(i % (PartsPerTree + 1));  // nine parts, then a stone
                // A new tree starts at every tenth object of a tile and at the start of each tile,
                // so its parts always lie on the same tile.
                if (part == 0) tree = &tile.trees.append(PlacedTree{1500, 0, 3, 82000, 82000, 4, {}, nullptr,
                                                                    nullptr, nullptr, 0});
                const bool stone = part == PartsPerTree;
                // Each object lies inside its own tile's 512-unit square: x follows the row and z
                // the column.
                const float x = static_cast<float>(row * 512) + within(random);
                const float z = static_cast<float>(col * 512) + within(random);
                tile.objects.append(PlacedObject{
                    nullptr, stone ? PlayerStoneMeshId : TreePartMeshId(Wurzel + part), stone ? Spielerstein : Wurzel + part, stone ? nullptr : tree,
                    stone ? -1 : 1, x, height(random), z, 0, angle(random), 0, stone ? 1 : 48000, stone ? 1 : 48000,
                    nullptr, NoDefect});
            }
        }
    }
}

// The trees text is kept as well as the objects text, because every read loads the trees before
// the objects.
struct Sample {
    TileGrid grid;
    std::string trees;
    std::string objects;
    Sample() {
        FillWorld(grid);
        WriteTreesText(grid, trees);
        WriteObjectsText(grid, objects);
    }
};

const Sample& TheSample() {
    // Built on the first call, which is in main before any benchmark runs, so filling and writing
    // the sample is never timed.
    static const Sample sample;
    return sample;
}

void WriteOwn(benchmark::State& state) {
    const Sample& s = TheSample();
    std::string out;
    // Reserved once and only cleared in the loop, so no iteration pays for growing the buffer.
    out.reserve(s.objects.size());
    for (auto _ : state) {
        out.clear();
        WriteObjectsText(s.grid, out);
        benchmark::DoNotOptimize(out.data());
    }
    // The last iteration's size is used; the same grid gives the same text every time.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}

void WriteIostream(benchmark::State& state) {
    const Sample& s = TheSample();
    size_t size = 0;
    for (auto _ : state) {
        // A fresh string per iteration, so the iostream writer's allocation counts in its time.
        const std::string out = orv::bench::WriteObjectsWithStreams(s.grid);
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

// Each read fills a fresh grid; freeing it afterwards is not part of reading.
template <class ReadFn>
void TimeRead(benchmark::State& state, ReadFn&& read) {
    const Sample& s = TheSample();
    for (auto _ : state) {
        auto* grid = new TileGrid;
        grid->Resize(Side);
        ReaderPosition position;
        // The trees are read inside the timed region, yet only the objects' bytes are counted, so
        // the rate includes tree reading.
        ReadTreesText(s.trees, *grid, position);
        // The position left by the tree reader is handed on; the iostream variant's lambda ignores
        // it.
        read(s.objects, *grid, position);
        state.PauseTiming();
        delete grid;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.objects.size()));
}

void ReadOwn(benchmark::State& state) {
    TimeRead(state, [](const std::string& text, TileGrid& grid, ReaderPosition& position) {
        ReadObjectsText(text, grid, position);
    });
}

void ReadIostream(benchmark::State& state) {
    TimeRead(state, [](const std::string& text, TileGrid& grid, ReaderPosition&) {
        orv::bench::ReadObjectsWithStreams(text, grid);
    });
}

// The whole save and open through the file system, flushing included.
void SaveToDisk(benchmark::State& state) {
    const Sample& s = TheSample();
    // A directory named by the process id, so two runs at the same time do not write over each
    // other's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("orv-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (auto _ : state) {
        std::string error;
        // A failed save marks the run with the error text instead of reporting a time.
        if (!SaveWorldFiles(s.grid, dir, &error)) state.SkipWithError(error.c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.objects.size() + s.trees.size()));
    std::filesystem::remove_all(dir);
}

void OpenFromDisk(benchmark::State& state) {
    const Sample& s = TheSample();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("orv-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Written once, untimed, so each iteration only opens and reads.
    SaveWorldFiles(s.grid, dir, nullptr);
    for (auto _ : state) {
        auto* world = new World;
        LoadWorldFiles(*world, dir, Side);
        state.PauseTiming();
        delete world;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.objects.size() + s.trees.size()));
    std::filesystem::remove_all(dir);
}

// Keeps each benchmark's time for the ratios printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // CPU time: the machine is shared, and wall time counts other people's work.
            seconds[run.run_name.function_name] = run.GetAdjustedCPUTime() / 1e3;  // reported in ms
            // Wall time is kept as well, to be printed alongside the CPU-time rates.
            wallSeconds[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e3;
        }
        // Forwarded so the console output is unchanged.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> wallSeconds;
};

// The reference reader and writer must do the same work as ours for the ratio to mean anything.
bool SameResults() {
    const Sample& s = TheSample();
    // Checks the writers, then the readers: the iostream reader's grid, written back by our
    // writer, must give the original text.
    if (orv::bench::WriteObjectsWithStreams(s.grid) != s.objects) return false;
    TileGrid grid;
    grid.Resize(Side);
    ReaderPosition position;
    ReadTreesText(s.trees, grid, position);
    orv::bench::ReadObjectsWithStreams(s.objects, grid);
    std::string again;
    WriteObjectsText(grid, again);
    return again == s.objects;
}

double ModelBytesPerObject() {
    const Sample& s = TheSample();
    // The heap bytes in use before and after loading; the difference over ObjectCount is the cost
    // of each object, including trees and lists.
    const size_t before = mallinfo2().uordblks;
    auto* grid = new TileGrid;
    grid->Resize(Side);
    LoadWorldTexts(*grid, s.trees, s.objects);
    const size_t after = mallinfo2().uordblks;
    delete grid;
    return static_cast<double>(after - before) / static_cast<double>(ObjectCount);
}

}  // namespace

// Fixed iteration counts: five for the own reader and writer, three for the slower iostream and
// disk runs.
BENCHMARK(WriteOwn)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(WriteIostream)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReadOwn)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ReadIostream)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveToDisk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenFromDisk)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const Sample& s = TheSample();
    std::printf("objects file: %lld objects, %.1f MB; trees file: %.1f MB\n", static_cast<long long>(ObjectCount),
                static_cast<double>(s.objects.size()) / 1e6, static_cast<double>(s.trees.size()) / 1e6);
    // A mismatch stops the program before anything is timed.
    if (!SameResults()) {
        std::fprintf(stderr, "the iostream reference does not match the world files' reader and writer\n");
        return 1;
    }
    std::printf("model memory: %.1f bytes per object (trees and lists included)\n", ModelBytesPerObject());

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The objects file alone is used for both rates, though the read times also include reading
    // the trees.
    const double mb = static_cast<double>(s.objects.size()) / 1e6;
    auto compare = [&](const char* what, const std::string& own, const std::string& reference) {
        auto& cpu = reporter.seconds;
        auto& wall = reporter.wallSeconds;
        // A pair left out by a benchmark filter prints no line.
        if (!cpu.count(own) || !cpu.count(reference)) return;
        // The ratio is the reference time over ours: own 200 ms against iostream 1000 ms prints
        // 5.0x.
        std::printf("%s: %.0f MB/s own, %.0f MB/s iostream, %.1fx (CPU time); wall time %.0f and %.0f MB/s\n", what,
                    mb / cpu[own], mb / cpu[reference], cpu[reference] / cpu[own], mb / wall[own],
                    mb / wall[reference]);
    };
    compare("write", "WriteOwn", "WriteIostream");
    compare("read", "ReadOwn", "ReadIostream");
    return 0;
}
