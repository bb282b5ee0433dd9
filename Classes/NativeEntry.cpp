#include "Classes/NativeEntry.h"

#include "engine/director/Director.h"
#include "engine/host/Notifications.h"

#include <memory>

namespace native_entry {
namespace {

struct Session {
    std::unique_ptr<GameApplication> app;
    std::unique_ptr<eng::Runtime> runtime;
};

Session& session() {
    static Session instance;
    return instance;
}

}  // namespace

void drawingSurfaceReady(int width, int height, GameApplication::SceneFactory firstScene) {
    Session& s = session();
    if (s.runtime) {
        eng::notifications().post("event_come_to_foreground");
        return;
    }
    eng::director().setWinSize({static_cast<float>(width), static_cast<float>(height)});
    s.app = std::make_unique<GameApplication>(std::move(firstScene));
    s.runtime = std::make_unique<eng::Runtime>(*s.app);
    s.runtime->start();
}

eng::Runtime* runtime() {
    return session().runtime.get();
}

void reset() {
    Session& s = session();
    s.runtime.reset();
    s.app.reset();
}

}  // namespace native_entry
