#include "bench/render/Paired.h"

#include "engine/sdl/Offscreen.h"

#include <chrono>

namespace bench {

void runAgainstPlainSdl(benchmark::State& state, eng::sdl::Offscreen& engine, PlainSdlFrame& plain,
                        const std::function<void()>& engineStep) {
    plain.record();
    engine.render();
    plain.draw();
    state.counters["pixels_unlike"] = plain.pixelsUnlike(engine);
    state.counters["copies"] = plain.copies();
    state.counters["geometries"] = plain.geometries();

    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> engineTime{}, plainTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        engineStep();
        auto middle = Clock::now();
        plain.draw();
        plainTime += Clock::now() - middle;
        engineTime += middle - start;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineTime.count() * 1000 / n;
    state.counters["plain_ms"] = plainTime.count() * 1000 / n;
    state.counters["ratio"] = engineTime.count() / plainTime.count();
}

}  // namespace bench
