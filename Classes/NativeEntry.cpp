/*
 * Holds the single game session behind the phone's entry points. The first drawingSurfaceReady
 * builds the application and then the runtime that drives it; from then until reset, a non-null
 * runtime marks the session as started, and touches and the back key are passed on to it.
 */
#include "Classes/NativeEntry.h"

#include "engine/director/Director.h"
#include "engine/host/Notifications.h"

#include <memory>

namespace native_entry {
namespace {

struct Session {
    // Declared before the runtime because members are destroyed in reverse order: the runtime is
    // built on *app and has to go first. reset() follows the same order by hand.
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
    // Set before the application is created and started, so start-up code already finds the real
    // window size.
    eng::director().setWinSize({static_cast<float>(width), static_cast<float>(height)});
    s.app = std::make_unique<GameApplication>(std::move(firstScene));
    s.runtime = std::make_unique<eng::Runtime>(*s.app);
    s.runtime->start();
}

eng::Runtime* runtime() {
    return session().runtime.get();
}

namespace {
// Shared path of the four touch calls: `input` selects the Runtime method that receives each
// converted point.
void deliver(std::span<const ViewTouch> touches, void (eng::Runtime::*input)(int, eng::Vec2)) {
    eng::Runtime* loop = runtime();
    if (!loop) return;
    for (const ViewTouch& t : touches) {
        (loop->*input)(t.id, eng::director().convertToGL({t.x, t.y}));
    }
}
}  // namespace

void touchesBegan(std::span<const ViewTouch> touches) {
    deliver(touches, &eng::Runtime::touchDown);
}

void touchesMoved(std::span<const ViewTouch> touches) {
    deliver(touches, &eng::Runtime::touchMove);
}

void touchesEnded(std::span<const ViewTouch> touches) {
    deliver(touches, &eng::Runtime::touchUp);
}

void touchesCancelled(std::span<const ViewTouch> touches) {
    deliver(touches, &eng::Runtime::touchCancel);
}

void backKey() {
    if (eng::Runtime* loop = runtime()) loop->backKey();
}

void reset() {
    Session& s = session();
    s.runtime.reset();
    s.app.reset();
}

}  // namespace native_entry
