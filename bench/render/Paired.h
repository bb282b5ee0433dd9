#pragma once
// The engine and its plain-SDL baseline timed in turn within each iteration,
// so both see the same machine load; a shared machine drifts by more than the
// difference being measured. Sets the counters engine_ms, plain_ms and ratio
// (engine time over plain time) on the state.
#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

void runPaired(benchmark::State& state, const std::function<void()>& engine,
               const std::function<void()>& plain);

}  // namespace bench
