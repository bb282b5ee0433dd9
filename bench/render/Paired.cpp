#include "bench/render/Paired.h"

#include <chrono>

namespace bench {

void runPaired(benchmark::State& state, const std::function<void()>& engine,
               const std::function<void()>& plain) {
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> engineTime{}, plainTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        engine();
        auto middle = Clock::now();
        plain();
        plainTime += Clock::now() - middle;
        engineTime += middle - start;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineTime.count() * 1000 / n;
    state.counters["plain_ms"] = plainTime.count() * 1000 / n;
    state.counters["ratio"] = engineTime.count() / plainTime.count();
}

}  // namespace bench
