// What saving progress costs: a full flush (write, sync, rename, sync the
// folder) against the check the app makes at every scene change when nothing
// is pending, and against a set alone; and what opening and saving a file
// that another tool filled with many keys costs.
#include "engine/storage/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path benchFile() {
    return std::filesystem::temp_directory_path() / ("cubby-bench-" + std::to_string(::getpid())) /
           "settings.json";
}

// The keys the game keeps.
void fillGameKeys(eng::SettingsStore& store) {
    store.setInt("levelNoSeq", 5);
    store.setBool("IsFirstTime", true);
    store.setFloat("AdScaleRatio", 1.0f);
    store.setFloat("Scale_Ratio", 1.0f);
    store.setBool("Ad_Gravity_Bottom", true);
}

// A settings file of `keys` integer keys, written as text so that making it
// costs nothing the benchmark measures.
void writeManyKeys(int keys) {
    std::filesystem::create_directories(benchFile().parent_path());
    std::ofstream out(benchFile());
    out << "{\n";
    for (int i = 0; i < keys; ++i) {
        out << "\t\"key" << (i * 7919) % keys << "\": " << i << (i + 1 < keys ? ",\n" : "\n");
    }
    out << "}\n";
}

void BM_Flush(benchmark::State& state) {
    eng::SettingsStore store(benchFile());
    fillGameKeys(store);
    int level = 0;
    for (auto _ : state) {
        store.setInt("levelNoSeq", ++level);  // a flush writes only what changed
        benchmark::DoNotOptimize(store.flush());
    }
    std::filesystem::remove_all(benchFile().parent_path());
}
BENCHMARK(BM_Flush);

void BM_FlushIfDirtyWithNothingPending(benchmark::State& state) {
    eng::SettingsStore store(benchFile());
    fillGameKeys(store);
    store.flush();
    for (auto _ : state) benchmark::DoNotOptimize(store.flushIfDirty());
    std::filesystem::remove_all(benchFile().parent_path());
}
BENCHMARK(BM_FlushIfDirtyWithNothingPending);

void BM_SetInt(benchmark::State& state) {
    eng::SettingsStore store(benchFile());
    fillGameKeys(store);
    int level = 0;
    for (auto _ : state) store.setInt("levelNoSeq", ++level);
}
BENCHMARK(BM_SetInt);

// Opening a file of state.range(0) keys and reading one of them.
void BM_OpenManyKeys(benchmark::State& state) {
    writeManyKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        eng::SettingsStore store(benchFile());
        benchmark::DoNotOptimize(store.getInt("key0"));
    }
    std::filesystem::remove_all(benchFile().parent_path());
}
BENCHMARK(BM_OpenManyKeys)->Arg(1000)->Arg(30000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Saving progress into a file of state.range(0) keys.
void BM_SaveManyKeys(benchmark::State& state) {
    writeManyKeys(static_cast<int>(state.range(0)));
    eng::SettingsStore store(benchFile());
    int level = 0;
    for (auto _ : state) {
        store.setInt("levelNoSeq", ++level);
        benchmark::DoNotOptimize(store.flush());
    }
    std::filesystem::remove_all(benchFile().parent_path());
}
BENCHMARK(BM_SaveManyKeys)->Arg(1000)->Arg(30000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
