// Every level at 768 x 1024, headless, three figures each:
//  - Open: the tap on the level's tile to the level's first frame (the level
//    screen's frames until the scene change, the build with its texture
//    loads, the first frame), against decoding the images that build decoded,
//    timed in turn;
//  - Logic: one frame's update at the level's busy moment (LevelMoments), no drawing;
//  - Frame: one frame (update and offscreen draw) at that moment against plain
//    SDL issuing the same calls (GameFrame).
// Ends with a table of the medians. Run it on one core: taskset -c 2 bench_levels
#include "Classes/levelscreen.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "bench/game/DecodeLog.h"
#include "bench/game/GameFrame.h"
#include "bench/game/HeadlessGame.h"
#include "bench/game/LevelMoments.h"
#include "bench/game/SceneActivity.h"
#include "bench/render/RatioReporter.h"
#include "engine/director/Director.h"
#include "engine/director/Runtime.h"
#include "engine/render/TextureCache.h"

#include <benchmark/benchmark.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevels = 11;
// A tile tap changes the scene after 0.1 s; many more frames than that mean a missed tile.
constexpr int kMostFramesToTheLevel = 60;

std::vector<app::Command> commands(const std::string& script) {
    std::istringstream in(script);
    return app::parseScript(in).commands;
}

bool onLevelScreen() {
    eng::Scene* scene = eng::director().getRunningScene();
    return scene && !scene->getChildren().empty() &&
           dynamic_cast<levelscreen*>(scene->getChildren().front().get());
}

void handBackFreedHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

std::string name(const char* kind, int level) {
    char text[32];
    std::snprintf(text, sizeof text, "%s/L%02d", kind, level);
    return text;
}

void open(benchmark::State& state, int level) {
    auto session = bench::openHeadless(bench::kAllLevelsOpen, bench::toLevelScreen(level));
    auto log = std::make_shared<bench::DecodeLog>();
    eng::setTextureCache(log);
    const auto tap = commands(std::string("tap ") + bench::levelMoment(level).tile);
    // Back to the level screen: the level ignores the back key in its first second,
    // the screen takes touches again after 2.5 s.
    const auto leave = commands("wait 1.1\nback\nwait 2.5");
    std::chrono::duration<double> screenTime{}, buildTime{}, firstTime{}, decodeTime{};
    auto timed = [](auto&& step) {
        auto start = Clock::now();
        step();
        return Clock::now() - start;
    };
    for (auto _ : state) {
        log->clearLog();
        const eng::Scene* screen = eng::director().getRunningScene();
        screenTime += timed([&] { session->runner().runAll(tap); });
        for (int frames = 0; eng::director().getRunningScene() == screen; ++frames) {
            if (frames == kMostFramesToTheLevel)
                return state.SkipWithError("the tile tap opened no level");
            auto frame = timed([&] { session->runtime().stepFrame(); });
            // The frame that changed the scene built the level.
            (eng::director().getRunningScene() == screen ? screenTime : buildTime) += frame;
        }
        firstTime += timed([&] { session->runtime().stepFrame(); });
        if (onLevelScreen()) return state.SkipWithError("the tile tap opened no level");

        log->readFiles();
        // The build's pixels landed in pages fresh from the system (the level
        // screen still held its own, and freed heap had gone back since the last
        // scene change): the baseline's do too, whenever the engine hands the
        // old scene's heap back.
        handBackFreedHeap();
        std::vector<eng::sdl::SurfacePtr> decoded;
        decodeTime += timed([&] { decoded = log->decodeAll(); });
        decoded.clear();
        state.counters["images"] = static_cast<double>(log->decodedCount());

        session->runner().runAll(leave);
        if (!onLevelScreen()) return state.SkipWithError("the back key did not leave the level");
    }
    double n = static_cast<double>(state.iterations());
    auto open = screenTime + buildTime + firstTime;
    state.counters["open_ms"] = open.count() * 1000 / n;
    state.counters["screen_ms"] = screenTime.count() * 1000 / n;  // the level screen's frames
    state.counters["build_ms"] = buildTime.count() * 1000 / n;
    state.counters["first_ms"] = firstTime.count() * 1000 / n;  // the level's first frame
    state.counters["decode_ms"] = decodeTime.count() * 1000 / n;
    state.counters["ratio"] = open.count() / decodeTime.count();
}

std::unique_ptr<app::Session> atMoment(benchmark::State& state, int level) {
    auto session = bench::openHeadless(bench::kAllLevelsOpen, bench::toMoment(level));
    if (onLevelScreen()) state.SkipWithError("the level ended before its moment");
    bench::SceneActivity a = bench::runningSceneActivity();
    state.counters["nodes"] = a.nodes;
    state.counters["actions"] = a.actions;
    state.counters["skeletons"] = a.skeletons;
    state.counters["particles"] = a.particles;
    return session;
}

void logic(benchmark::State& state, int level) {
    auto session = atMoment(state, level);
    std::chrono::duration<double> time{};
    for (auto _ : state) {
        auto start = Clock::now();
        session->runtime().stepFrame();
        time += Clock::now() - start;
    }
    state.counters["logic_ms"] = time.count() * 1000 / static_cast<double>(state.iterations());
    if (onLevelScreen()) state.SkipWithError("the level ended while it was measured");
}

void frame(benchmark::State& state, int level) {
    auto session = atMoment(state, level);
    bench::frameAgainstPlainSdl(state, *session);
    if (onLevelScreen()) state.SkipWithError("the level ended while it was measured");
}

void printTable(const bench::RatioReporter& r) {
    std::printf(
        "\nlevel | open ms (screen+build+first) | decode ms | open/decode | logic ms | frame ms | "
        "plain ms | frame/plain | walk ms | unlike px | actions skeletons particles\n");
    for (int level = 1; level <= kLevels; ++level) {
        std::string o = name("Open", level), l = name("Logic", level), f = name("Frame", level);
        if (r.counter(o, "open_ms") + r.counter(l, "logic_ms") + r.counter(f, "engine_ms") == 0)
            continue;  // filtered out, or skipped with its error above
        std::printf(
            "%5d | %6.2f (%4.2f+%5.2f+%4.2f) | %9.2f | %11.3f | %8.4f | %8.3f | %8.3f | "
            "%11.3f | %7.3f | %9d | %d %d %d\n",
            level, r.counter(o, "open_ms"), r.counter(o, "screen_ms"), r.counter(o, "build_ms"),
            r.counter(o, "first_ms"), r.counter(o, "decode_ms"), r.counter(o, "ratio"),
            r.counter(l, "logic_ms"), r.counter(f, "engine_ms"), r.counter(f, "plain_ms"),
            r.counter(f, "ratio"), r.counter(f, "walk_ms"),
            static_cast<int>(r.counter(f, "pixels_unlike")),
            static_cast<int>(r.counter(l, "actions")), static_cast<int>(r.counter(l, "skeletons")),
            static_cast<int>(r.counter(l, "particles")));
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int level = 1; level <= kLevels; ++level) {
        // Each repetition starts a fresh run, so a moment is measured for 1 s of game time.
        benchmark::RegisterBenchmark(name("Open", level).c_str(), open, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(8)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(name("Logic", level).c_str(), logic, level)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(60)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(name("Frame", level).c_str(), frame, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(60)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);
    return 0;
}
