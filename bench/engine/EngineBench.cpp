// Per-frame cost of a busy scene: N nodes each running a repeating sequence
// of eased moves and scales, plus 200 scheduled callbacks. Reports the time
// per frame (the median across repetitions with --benchmark_repetitions).
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>

namespace {

using namespace eng;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCallbacks = 200;

// The legs undo each other: +40 then -40, scale 1.5 then back to 1, so a node never drifts however
// long the run. d goes from 0.5 s to 0.99 s, making one loop last 4d, 2 s to 3.96 s.
Ptr<Action> busyLoop(int i) {
    float d = 0.5f + 0.01f * static_cast<float>(i % 50);  // desynchronised legs
    return RepeatForever::create(Sequence::create({
        EaseBackOut::create(MoveBy::create(d, {40, 0})),
        EaseInOut::create(ScaleTo::create(d, 1.5f), 2),
        EaseBounceOut::create(MoveBy::create(d, {-40, 0})),
        EaseElasticOut::create(ScaleTo::create(d, 1.0f), 0.3f),
    }));
}

void busyScene(benchmark::State& state) {
    Director& director = Director::instance();
    director.reset();
    auto scene = Scene::create();
    director.runWithScene(scene);
    const int nodes = static_cast<int>(state.range(0));
    for (int i = 0; i < nodes; ++i) {
        auto node = Node::create();
        // Rows of 700, one unit apart: node 1500 sits at (100, 2).
        node->setPosition(static_cast<float>(i % 700), static_cast<float>(i / 700));
        scene->addChild(node);
        node->runAction(busyLoop(i));
    }
    long long calls = 0;
    for (int i = 0; i < kCallbacks; ++i) {
        float interval = 0.1f * static_cast<float>(i % 10);
        // Callback i goes on child i, so the scene needs at least kCallbacks nodes; both
        // registered sizes have them. The lambda holds a reference to the local `calls`, so it
        // must not run after this function returns.
        scene->getChildren()[static_cast<std::size_t>(i)]->schedule(
            "cb" + std::to_string(i), [&calls](float) { ++calls; }, interval);
    }
    // One second of untimed ticks, longer than the longest first leg (0.99 s), so timing starts
    // with the sequences out of step.
    for (int warm = 0; warm < 60; ++warm) director.tick(kFrame);
    for (auto _ : state) director.tick(kFrame);
    benchmark::DoNotOptimize(calls);
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    director.reset();
}

BENCHMARK(busyScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
