#pragma once
// The one director: the running scene, the window size, and the services every
// node uses (scheduler, actions, touch and back-key dispatch).
//
// Replacing the scene happens at once: from that call on none of the old
// scene's timers, actions, touch or back-key handlers run again (even one due
// in the same frame), while the old nodes are released only at the end of the
// frame, so the callback that replaced the scene runs to its end.
#include "engine/actions/ActionManager.h"
#include "engine/core/Geometry.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Renderer;

class Director {
public:
    static Director& instance();
    // The director, or null once it is destroyed at program exit.
    static Director* current();
    ~Director();
    // Back to the state at program start (tests): no scene, services emptied,
    // observers dropped, window 768 x 1024, not paused, not ended.
    void reset();

    void setWinSize(Size size) { winSize_ = size; }
    Size winSize() const { return winSize_; }
    // A view point (origin top-left, y down) to GL (origin bottom-left, y up).
    Vec2 convertToGL(Vec2 viewPoint) const { return {viewPoint.x, winSize_.height - viewPoint.y}; }

    void runWithScene(Ptr<Scene> scene);
    // With no running scene this runs `scene`.
    void replaceScene(Ptr<Scene> scene);
    Scene* getRunningScene() const { return running_.get(); }

    // Pausing stops timers and actions; input still arrives.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actions_; }
    TouchDispatcher& touchDispatcher() { return *touches_; }
    KeypadDispatcher& keypadDispatcher() { return *keypad_; }

    void drawScene(Renderer& renderer);

    // Traces {"ev":"scene","op":op,"layer":...} for the running scene: the
    // class name of its first Layer child (its type name for a plain layer).
    void emitSceneTrace(std::string_view op) const;
    // The name the scene trace gives `scene`.
    static std::string sceneLayerName(const Scene& scene);

    // Called right after every replaceScene (the new scene is running).
    void addSceneReplacedObserver(std::function<void()> observer);
    // Called once per frame on the main thread, before the scheduler; survive scene changes.
    void addFrameObserver(std::function<void()> observer);
    void runFrameObservers();

    // Keeps `node` alive until releasePending() (the end of the frame).
    void releaseLater(Ptr<Node> node);
    // Releases what waits; a replaced scene's freed heap goes back to the system
    // (see setHeapReturn) at the end of the second frame after the change: the
    // frames that bring the new scene up are the ones a tap waits for.
    void releasePending();
    // What hands freed heap back (malloc_trim where the C library has it);
    // reset() restores that.
    void setHeapReturn(std::function<void()> handBack) { heapReturn_ = std::move(handBack); }
    std::size_t pendingReleases() const { return graveyard_.size(); }

    // One scheduler pass of the frame: timers, then actions (nothing while paused).
    void tick(float dt);

private:
    Director();
    void resetServices();

    Size winSize_{768, 1024};
    Ptr<Scene> running_;
    bool paused_ = false;
    bool ended_ = false;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<KeypadDispatcher> keypad_;
    std::vector<std::function<void()>> sceneReplacedObservers_;
    std::vector<std::function<void()>> frameObservers_;
    std::vector<Ptr<Node>> graveyard_;
    bool sceneReleased_ = false;  // a replaced scene is among the graveyard
    int framesToHeapReturn_ = 0;  // 0: no freed scene's heap waits to go back
    std::function<void()> heapReturn_;
};

// Shorthands for Director::instance() services.
inline Director& director() {
    return Director::instance();
}
inline TouchDispatcher& touchDispatcher() {
    return Director::instance().touchDispatcher();
}

}  // namespace eng
