#pragma once
// The one frame loop every driver uses (tests, the headless script runner, the
// window). A frame: deliver the input queued since the last frame, advance
// eng::clock() by dt, run the frame observers, one scheduler pass (timers then
// actions), release replaced scenes and removed nodes. Drawing is separate
// (Director::drawScene). Game time counts every frame, also in the background.
#include "engine/core/Geometry.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

class Application;

class Runtime {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit Runtime(Application& app) : app_(app) {}

    // Launches the application; false when it declined to start.
    bool start();
    void stepFrame(float dt = kFrame);
    // Whole frames of kFrame, rounded up (0 s: no frame).
    void advance(double seconds);
    std::uint64_t frameCount() const { return frames_; }
    bool isInBackground() const { return background_; }

    // Input, delivered at the start of the next frame. Points are GL points.
    void touchDown(int finger, Vec2 at);
    void touchMove(int finger, Vec2 at);
    void touchUp(int finger, Vec2 at);
    void touchCancel(int finger, Vec2 at);
    void backKey();
    // Cancels every held touch, then calls the application's handler.
    void enterBackground();
    void enterForeground();
    bool hasQueuedInput() const { return !queue_.empty(); }

    enum class Kind { Down, Move, Up, Cancel, Back, Background, Foreground };
    struct Input {
        Kind kind;
        int finger = 0;
        Vec2 at;
    };
    // Sees every input as a frame delivers it, before the game does; `frame` counts from 1.
    using InputObserver = std::function<void(const Input& input, std::uint64_t frame)>;
    void setInputObserver(InputObserver observer) { inputObserver_ = std::move(observer); }

private:
    void deliver(const Input& input);

    Application& app_;
    std::vector<Input> queue_;
    InputObserver inputObserver_;
    std::uint64_t frames_ = 0;
    bool background_ = false;
};

}  // namespace eng
