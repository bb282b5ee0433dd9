#include "bench/game/GameFrame.h"

#include "app/Session.h"
#include "bench/render/Paired.h"
#include "engine/director/Director.h"
#include "engine/director/Runtime.h"
#include "engine/sdl/Offscreen.h"

#include <chrono>

namespace bench {

void frameAgainstPlainSdl(benchmark::State& state, app::Session& session) {
    eng::sdl::Offscreen engine(eng::director().winSize());
    PlainSdlFrame plain(eng::director().winSize());
    runAgainstPlainSdl(state, engine, plain, [&] {
        session.runtime().stepFrame();
        engine.render();
    });
    // What the engine adds to the SDL calls is mostly its scene walk; recording
    // the frame is that walk with no pixels drawn.
    constexpr int kWalks = 20;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kWalks; ++i) plain.record();
    std::chrono::duration<double> walks = std::chrono::steady_clock::now() - start;
    state.counters["walk_ms"] = walks.count() * 1000 / kWalks;
}

}  // namespace bench
