/*
 * Collects input from a driver and plays it back at the start of the next frame, then moves game
 * time on and runs the director's work for that frame. The input methods only append to a queue;
 * delivery hands the entries, in arrival order, to the dispatchers or the application. The
 * background flag therefore changes when a frame delivers the switch, not when it is requested.
 */
#include "engine/director/Runtime.h"

#include "engine/core/Clock.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"

#include <cmath>
#include <utility>

namespace eng {

bool Runtime::start() {
    return app_.applicationDidFinishLaunching();
}

void Runtime::stepFrame(float dt) {
    ++frames_;
    Director& director = Director::instance();
    // Taking the queue first leaves it empty, so input queued by a handler waits for the next
    // frame and cannot disturb this loop.
    for (const Input& input : std::exchange(queue_, {})) {
        if (inputObserver_) inputObserver_(input, frames_);
        deliver(input);
    }
    // Input handlers still see the previous frame's time; observers, timers and actions see the
    // new one.
    clock().advance(dt);
    director.runFrameObservers();
    director.tick(dt);
    // Last, so nodes dropped by input or a timer outlive the callback that dropped them.
    director.releasePending();
}

void Runtime::advance(double seconds) {
    // A hair of slack so that 0.5 s is 30 frames despite rounding.
    auto frames = static_cast<long long>(std::ceil(seconds / kFrame - 1e-4));
    // 0.02 s is 1.2 frames and runs 2; a negative time runs none.
    for (long long i = 0; i < frames; ++i) stepFrame();
}

void Runtime::deliver(const Input& input) {
    TouchDispatcher& touches = Director::instance().touchDispatcher();
    switch (input.kind) {
        case Kind::Down:
            touches.touchDown(input.finger, input.at);
            break;
        case Kind::Move:
            touches.touchMove(input.finger, input.at);
            break;
        case Kind::Up:
            touches.touchUp(input.finger, input.at);
            break;
        case Kind::Cancel:
            touches.touchCancel(input.finger, input.at);
            break;
        case Kind::Back:
            Director::instance().keypadDispatcher().backKey();
            break;
        case Kind::Background:
            // Held touches end before the application hears that it is leaving.
            touches.cancelAll();
            background_ = true;
            app_.applicationDidEnterBackground();
            break;
        case Kind::Foreground:
            background_ = false;
            app_.applicationWillEnterForeground();
            break;
    }
}

void Runtime::touchDown(int finger, Vec2 at) {
    queue_.push_back({Kind::Down, finger, at});
}
void Runtime::touchMove(int finger, Vec2 at) {
    queue_.push_back({Kind::Move, finger, at});
}
void Runtime::touchUp(int finger, Vec2 at) {
    queue_.push_back({Kind::Up, finger, at});
}
void Runtime::touchCancel(int finger, Vec2 at) {
    queue_.push_back({Kind::Cancel, finger, at});
}
void Runtime::backKey() {
    queue_.push_back({Kind::Back, 0, {}});
}
void Runtime::enterBackground() {
    queue_.push_back({Kind::Background, 0, {}});
}
void Runtime::enterForeground() {
    queue_.push_back({Kind::Foreground, 0, {}});
}

}  // namespace eng
