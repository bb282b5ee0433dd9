// One frame of two screens as the player sees them, headless: the title screen
// waiting for a tap, and the care level mid-play with the tissue held over the
// baby's nose. The engine's frame (update, then the offscreen draw) against a
// plain SDL loop issuing the same calls for the same picture; prints the ratios.
#include "app/Script.h"
#include "app/Session.h"
#include "bench/render/PlainSdlFrame.h"
#include "bench/render/RatioReporter.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Runtime.h"
#include "engine/sdl/Offscreen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

struct Screen {
    const char* settings;  // the store before the launch
    const char* script;    // from the launch to the frame measured
};

const Screen kTitle{R"({"IsFirstTime": true, "levelNoSeq": 1})", "wait 6.5"};
const Screen kCareMidPlay{R"({"IsFirstTime": true, "levelNoSeq": 3})",
                          "wait 6.5\ntap 308 456\nwait 2.5\ntap 220 500\nwait 4\n"
                          "down 68 203\nmove 250 350\nmove 440 505\nwait 0.5"};

// A headless run brought to `screen`.
std::unique_ptr<app::Session> open(const Screen& screen) {
    eng::log::setQuiet(true);
    app::Options options;
    options.headless = true;
    options.settings = (std::filesystem::temp_directory_path() / "bench-frame-settings.json");
    options.assets = std::string(PB_SOURCE_DIR) + "/build/assets";
    std::ofstream(*options.settings) << screen.settings;
    auto session = std::make_unique<app::Session>(options);
    session->launch();
    std::istringstream in(screen.script);
    session->runner().runAll(app::parseScript(in).commands);
    return session;
}

void engineFrame(benchmark::State& state, const Screen& screen) {
    auto session = open(screen);
    eng::sdl::Offscreen offscreen(eng::director().winSize());
    for (auto _ : state) {
        session->runtime().stepFrame();
        offscreen.render();
    }
}

void plainFrame(benchmark::State& state, const Screen& screen) {
    auto session = open(screen);
    bench::PlainSdlFrame plain(eng::director().winSize());
    plain.record();
    for (auto _ : state) plain.draw();
    eng::sdl::Offscreen engine(eng::director().winSize());
    engine.render();
    state.counters["pixels_unlike"] = plain.pixelsUnlike(engine);
    state.counters["copies"] = plain.copies();
    state.counters["geometries"] = plain.geometries();
}

void BM_TitleFrameThroughEngine(benchmark::State& state) {
    engineFrame(state, kTitle);
}
void BM_TitleFramePlainSdl(benchmark::State& state) {
    plainFrame(state, kTitle);
}
void BM_CareFrameThroughEngine(benchmark::State& state) {
    engineFrame(state, kCareMidPlay);
}
void BM_CareFramePlainSdl(benchmark::State& state) {
    plainFrame(state, kCareMidPlay);
}

BENCHMARK(BM_TitleFrameThroughEngine)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_TitleFramePlainSdl)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_CareFrameThroughEngine)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_CareFramePlainSdl)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_TitleFrameThroughEngine", "BM_TitleFramePlainSdl");
    reporter.printRatio("BM_CareFrameThroughEngine", "BM_CareFramePlainSdl");
    return 0;
}
