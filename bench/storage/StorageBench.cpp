// What saving progress costs: a full flush (write, sync, rename, sync the
// folder) against the check the app makes at every scene change when nothing
// is pending, and against a set alone.
#include "engine/storage/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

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

void BM_Flush(benchmark::State& state) {
    eng::SettingsStore store(benchFile());
    fillGameKeys(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.flush());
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

}  // namespace
