#include "engine/director/Director.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <utility>

namespace eng {
namespace {
Director* g_current = nullptr;

// A replaced scene frees a whole level at once: hand that heap back, so a long
// play keeps the footprint of the level being played, not of all it saw.
void returnFreedHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
}  // namespace

Director& Director::instance() {
    static Director director;
    return director;
}

Director* Director::current() {
    return g_current;
}

Director::Director() : heapReturn_(returnFreedHeap) {
    resetServices();
    g_current = this;
}

Director::~Director() {
    // Nodes unregister from the services as they go, so they go first.
    running_.reset();
    graveyard_.clear();
    g_current = nullptr;
}

void Director::resetServices() {
    scheduler_ = std::make_unique<Scheduler>();
    actions_ = std::make_unique<ActionManager>();
    touches_ = std::make_unique<TouchDispatcher>();
    keypad_ = std::make_unique<KeypadDispatcher>();
}

void Director::reset() {
    if (running_) {
        running_->onExit();
        running_->cleanup();
        running_.reset();
    }
    graveyard_.clear();
    sceneReleased_ = false;
    framesToHeapReturn_ = 0;
    heapReturn_ = returnFreedHeap;
    sceneReplacedObservers_.clear();
    frameObservers_.clear();
    resetServices();
    winSize_ = {768, 1024};
    paused_ = false;
    ended_ = false;
}

void Director::runWithScene(Ptr<Scene> scene) {
    if (!scene) return log::assertion("runWithScene: no scene");
    if (running_) {
        log::assertion("runWithScene: a scene is already running; replacing it");
        return replaceScene(std::move(scene));
    }
    running_ = std::move(scene);
    running_->onEnter();
    emitSceneTrace("run");
}

void Director::replaceScene(Ptr<Scene> scene) {
    if (!scene) return log::assertion("replaceScene: no scene");
    if (!running_) return runWithScene(std::move(scene));
    if (scene == running_) return;
    Ptr<Scene> old = std::move(running_);
    // Leaving and cleaning up unregisters every handler and drops every timer
    // and action of the old scene now; its nodes live until the frame ends.
    old->onExit();
    old->cleanup();
    releaseLater(std::move(old));
    sceneReleased_ = true;
    running_ = std::move(scene);
    running_->onEnter();
    emitSceneTrace("replace");
    for (std::size_t i = 0; i < sceneReplacedObservers_.size(); ++i) sceneReplacedObservers_[i]();
}

void Director::drawScene(Renderer& renderer) {
    if (running_) running_->visit(renderer, AffineTransform::identity());
}

std::string Director::sceneLayerName(const Scene& scene) {
    for (const auto& child : scene.getChildren()) {
        if (auto* layer = dynamic_cast<const Layer*>(child.get())) {
            std::string name = layer->className();
            return name.empty() ? layer->typeName() : name;
        }
    }
    std::string name = scene.className();
    return name.empty() ? scene.typeName() : name;
}

void Director::emitSceneTrace(std::string_view op) const {
    if (!running_ || !trace::enabled()) return;
    trace::emit("scene", Json{{"op", std::string(op)}, {"layer", sceneLayerName(*running_)}});
}

void Director::addSceneReplacedObserver(std::function<void()> observer) {
    sceneReplacedObservers_.push_back(std::move(observer));
}

void Director::addFrameObserver(std::function<void()> observer) {
    frameObservers_.push_back(std::move(observer));
}

void Director::runFrameObservers() {
    for (std::size_t i = 0; i < frameObservers_.size(); ++i) frameObservers_[i]();
}

void Director::releaseLater(Ptr<Node> node) {
    if (node) graveyard_.push_back(std::move(node));
}

void Director::releasePending() {
    bool sceneGoes = std::exchange(sceneReleased_, false);
    // Releasing may release more (a node's destructor drops its children).
    while (!graveyard_.empty()) {
        auto batch = std::move(graveyard_);
        graveyard_.clear();
    }
    if (sceneGoes)
        framesToHeapReturn_ = 2;  // the frame that built the new scene, and its first
    else if (framesToHeapReturn_ > 0 && --framesToHeapReturn_ == 0)
        heapReturn_();
}

void Director::tick(float dt) {
    if (paused_) return;
    scheduler_->update(dt);
    actions_->update(dt);
}

}  // namespace eng
