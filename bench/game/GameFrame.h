#pragma once
// One frame of a running headless game as the player sees it: the engine's
// step and offscreen draw against the plain SDL loop issuing the same calls for
// the same picture, timed in turn (bench/render/Paired.h).
#include <benchmark/benchmark.h>

namespace app {
class Session;
}

namespace bench {

void frameAgainstPlainSdl(benchmark::State& state, app::Session& session);

}  // namespace bench
