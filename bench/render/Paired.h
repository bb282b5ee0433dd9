#pragma once
// The engine against its plain-SDL baseline. The baseline records the engine's
// current frame, every frame, and must draw the same picture (counter
// pixels_unlike, over the first and the last frame, 0 when it does); the
// engine's step and the plain draw are timed in turn within
// each iteration, so both see the same machine load, which on a shared machine
// drifts by more than the difference measured. Counters: engine_ms, plain_ms,
// ratio (engine time over plain time), and the calls the baseline issues.
#include "bench/render/PlainSdlFrame.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace eng::sdl {
class Offscreen;
}

namespace bench {

void runAgainstPlainSdl(benchmark::State& state, eng::sdl::Offscreen& engine, PlainSdlFrame& plain,
                        const std::function<void()>& engineStep);

}  // namespace bench
