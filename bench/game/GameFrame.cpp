#include "bench/game/GameFrame.h"

#include "app/Session.h"
#include "bench/render/Paired.h"
#include "engine/director/Director.h"
#include "engine/director/Runtime.h"
#include "engine/sdl/Offscreen.h"

namespace bench {

void frameAgainstPlainSdl(benchmark::State& state, app::Session& session) {
    eng::sdl::Offscreen engine(eng::director().winSize());
    PlainSdlFrame plain(eng::director().winSize());
    runAgainstPlainSdl(state, engine, plain, [&] {
        session.runtime().stepFrame();
        engine.render();
    });
}

}  // namespace bench
