// One frame of two screens as the player sees them, headless: the title screen
// waiting for a tap, and the care level mid-play with the tissue held over the
// baby's nose. The engine's frame (update, then the offscreen draw) against a
// plain SDL loop issuing the same calls for the same picture, timed in turn;
// prints the ratios.
#include "app/Session.h"
#include "bench/game/GameFrame.h"
#include "bench/game/HeadlessGame.h"
#include "bench/render/RatioReporter.h"

#include <benchmark/benchmark.h>

namespace {

struct Screen {
    const char* settings;  // the store before the launch
    const char* script;    // from the launch to the frame measured
};

const Screen kTitle{R"({"IsFirstTime": true, "levelNoSeq": 1})", "wait 6.5"};
const Screen kCareMidPlay{R"({"IsFirstTime": true, "levelNoSeq": 3})",
                          "wait 6.5\ntap 308 456\nwait 2.5\ntap 220 500\nwait 4\n"
                          "down 68 203\nmove 250 350\nmove 440 505\nwait 0.5"};

void frame(benchmark::State& state, const Screen& screen) {
    auto session = bench::openHeadless(screen.settings, screen.script);
    bench::frameAgainstPlainSdl(state, *session);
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
