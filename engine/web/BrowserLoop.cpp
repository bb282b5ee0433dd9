#include "engine/web/BrowserLoop.h"

#include "engine/director/Runtime.h"
#include "engine/sdl/Window.h"
#include "engine/web/CanvasTouches.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace eng::web {
namespace {

struct Loop {
    Runtime* runtime = nullptr;
    sdl::Window* window = nullptr;
    CanvasTouches touches;
};

Loop& loop() {
    static Loop instance;
    return instance;
}

// The page can follow the game: Module.frames counts the frames run, and
// Module.touched (when set) hears each touch that reached the game.
void frame(void*) {
    Loop& l = loop();
    if (!l.window->frame(*l.runtime, Runtime::kFrame)) emscripten_cancel_main_loop();
    EM_ASM({ Module.frames = $0; }, static_cast<double>(l.runtime->frameCount()));
}

void report(const CanvasTouches::Delivered& touch) {
    static constexpr const char* kPhases[] = {"down", "move", "up", "cancel"};
    EM_ASM(
        {
            if (Module.touched) Module.touched(UTF8ToString($0), $1, $2, $3);
        },
        kPhases[static_cast<int>(touch.phase)], touch.finger, touch.at.x, touch.at.y);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    Loop& l = loop();
    double width = 0;
    double height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    l.touches.setCanvas(width, height);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        CanvasTouches::Phase phase =
            type == EMSCRIPTEN_EVENT_TOUCHSTART  ? CanvasTouches::Phase::Down
            : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? CanvasTouches::Phase::Move
            : type == EMSCRIPTEN_EVENT_TOUCHEND  ? CanvasTouches::Phase::Up
                                                 : CanvasTouches::Phase::Cancel;
        if (auto delivered = l.touches.apply(*l.runtime, phase, point.identifier, point.targetX,
                                             point.targetY)) {
            report(*delivered);
        }
    }
    return EM_TRUE;  // no page scroll or zoom, and no mouse events made up from the touch
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Loop& l = loop();
    if (event->hidden) {
        l.touches.clear();
        l.runtime->enterBackground();
        frame(nullptr);  // no animation frame comes while hidden
    } else {
        l.runtime->enterForeground();
    }
    return EM_FALSE;
}

}  // namespace

void runInBrowser(Runtime& runtime, sdl::Window& window) {
    Loop& l = loop();
    l.runtime = &runtime;
    l.window = &window;
    // Registered after the window exists, these take the place of SDL's own
    // handlers for the same events (a cancel stays a cancel).
    emscripten_set_touchstart_callback("#canvas", nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback("#canvas", nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback("#canvas", nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback("#canvas", nullptr, EM_TRUE, onTouch);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    emscripten_set_main_loop_arg(frame, nullptr, 0, EM_FALSE);
}

}  // namespace eng::web
