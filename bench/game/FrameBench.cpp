// One frame of two screens as the player sees them, headless: the title screen
// waiting for a tap, and the care level mid-play with the tissue held over the
// baby's nose. The engine's frame (update, then the offscreen draw) against a
// plain SDL loop issuing the same calls for the same picture, timed in turn;
// prints the ratios.
#include "app/Script.h"
#include "app/Session.h"
#include "bench/render/Paired.h"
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

// The engine's frame (update, then draw) and the plain loop's draw of the frame
// recorded first, timed in turn.
void frame(benchmark::State& state, const Screen& screen) {
    auto session = open(screen);
    eng::sdl::Offscreen engine(eng::director().winSize());
    bench::PlainSdlFrame plain(eng::director().winSize());
    bench::runAgainstPlainSdl(state, engine, plain, [&] {
        session->runtime().stepFrame();
        engine.render();
    });
}

void BM_TitleFrame(benchmark::State& state) {
    frame(state, kTitle);
}
void BM_CareFrame(benchmark::State& state) {
    frame(state, kCareMidPlay);
}

BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_CareFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printPaired("BM_TitleFrame");
    reporter.printPaired("BM_CareFrame");
    return 0;
}
