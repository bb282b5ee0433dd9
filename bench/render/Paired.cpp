#include "bench/render/Paired.h"

#include "engine/sdl/Offscreen.h"

#include <algorithm>
#include <chrono>

namespace bench {

void runAgainstPlainSdl(benchmark::State& state, eng::sdl::Offscreen& engine, PlainSdlFrame& plain,
                        const std::function<void()>& engineStep) {
    plain.record();
    engine.render();
    plain.draw();
    int unlike = plain.pixelsUnlike(engine);
    state.counters["copies"] = plain.copies();
    state.counters["geometries"] = plain.geometries();

    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> engineTime{}, plainTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        engineStep();
        engineTime += Clock::now() - start;
        // A running scene changes from frame to frame (a pulse grows, a light fades
        // in): the baseline follows it, untimed, so both draw the same picture.
        plain.record();
        auto plainStart = Clock::now();
        plain.draw();
        plainTime += Clock::now() - plainStart;
    }
    state.counters["pixels_unlike"] = std::max(unlike, plain.pixelsUnlike(engine));
    double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineTime.count() * 1000 / n;
    state.counters["plain_ms"] = plainTime.count() * 1000 / n;
    state.counters["ratio"] = engineTime.count() / plainTime.count();
}

}  // namespace bench
