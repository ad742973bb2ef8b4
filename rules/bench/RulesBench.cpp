// Cost of the rules library's calls through the editor's binding (a call through a pointer
// into the shared object). TasteZuText is called by the controls window for every binding,
// TerrainTile by the tools every frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "rules/client/RulesApi.h"

namespace {

const orv::rules::RulesApi& Api() {
    static const orv::rules::RulesApi api = [] {
        orv::rules::RulesApi bound;
        std::string error;
        if (!orv::rules::LoadRulesLibrary(orv::rules::kRulesLibraryFile, bound, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        return bound;
    }();
    return api;
}

void KeyName(benchmark::State& state) {
    const auto& api = Api();
    for (auto _ : state) {
        benchmark::DoNotOptimize(api.TasteZuText(41));
    }
}
BENCHMARK(KeyName);

void JoystickName(benchmark::State& state) {
    const auto& api = Api();
    for (auto _ : state) {
        benchmark::DoNotOptimize(api.TasteZuText(184));
    }
}
BENCHMARK(JoystickName);

void EveryName(benchmark::State& state) {
    const auto& api = Api();
    for (auto _ : state) {
        for (intptr_t code = -1; code <= 200; ++code) {
            benchmark::DoNotOptimize(api.TasteZuText(code));
        }
    }
    state.SetItemsProcessed(state.iterations() * 202);
}
BENCHMARK(EveryName);

void TileLookup(benchmark::State& state) {
    const auto& api = Api();
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(api.TerrainTile(x, 8, 512));
        x = x < 5000.0f ? x + 3.7f : -10.0f;
    }
}
BENCHMARK(TileLookup);

void PartOffset(benchmark::State& state) {
    const auto& api = Api();
    for (auto _ : state) {
        benchmark::DoNotOptimize(api.GetUrPosition(25001, 2));
    }
}
BENCHMARK(PartOffset);

}  // namespace

BENCHMARK_MAIN();
