// Headless game runs as the desktop app does them: the launch up to the first
// frame of the title screen, and one visit of level 1 from the level screen.
#include "app/Script.h"
#include "app/Session.h"
#include "engine/core/Log.h"
#include "engine/director/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

namespace {

app::Options headlessOptions() {
    app::Options options;
    options.headless = true;
    options.settings =
        (std::filesystem::temp_directory_path() / "bench-game-settings.json").string();
    options.assets = std::string(PB_SOURCE_DIR) + "/build/assets";
    return options;
}

void runScript(app::Session& session, const std::string& text) {
    std::istringstream in(text);
    session.runner().runAll(app::parseScript(in).commands);
}

void BM_LaunchToTitleScreen(benchmark::State& state) {
    eng::log::setQuiet(true);
    for (auto _ : state) {
        std::filesystem::remove(headlessOptions().settings.value());
        app::Session session(headlessOptions());
        session.launch();
        runScript(session, "wait 1.02");  // the splash's second, then the title's first frame
        benchmark::DoNotOptimize(session.runtime().frameCount());
    }
}
BENCHMARK(BM_LaunchToTitleScreen)->Unit(benchmark::kMillisecond);

void BM_VisitLevelOne(benchmark::State& state) {
    eng::log::setQuiet(true);
    std::filesystem::remove(headlessOptions().settings.value());
    app::Session session(headlessOptions());
    session.launch();
    runScript(session, "wait 6.5\ntap 308 420\nwait 2.5");
    for (auto _ : state) runScript(session, "tap 220 800\nwait 3\nback\nwait 1.2");
}
BENCHMARK(BM_VisitLevelOne)->Unit(benchmark::kMillisecond);

}  // namespace
