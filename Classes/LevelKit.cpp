/*
 * Shared helpers for the levels: placing and scaling nodes, building actions, resetting the
 * skeleton. Two of them work by attaching a small invisible child that holds a callback: one fires
 * when its parent leaves the scene, the other is looked up later and asked. Both live and die with
 * the node they hang on, so no level has to unregister them.
 */
#include "Classes/LevelKit.h"

#include "engine/actions/Actions.h"
#include "engine/director/DesignCanvas.h"
#include "engine/skeleton/SkeletonNode.h"

namespace kit {
namespace {

// A child that runs `clear` when its parent leaves the running scene.
class ExitWatcher : public eng::Node {
public:
    explicit ExitWatcher(std::function<void()> clear) : clear_(std::move(clear)) {}
    void onExit() override {
        // The callback runs before the base class handles the exit, so the global is already
        // cleared during the rest of it.
        clear_();
        Node::onExit();
    }

private:
    std::function<void()> clear_;
};

// A child that answers for its level whether a finger carries a tool.
class CarryingWatch : public eng::Node {
public:
    explicit CarryingWatch(std::function<bool()> carrying) : carrying_(std::move(carrying)) {}
    bool carrying() const { return carrying_(); }

private:
    std::function<bool()> carrying_;
};

}  // namespace

void park(eng::Node* node) {
    node->setPosition(kParked);
}

bool isParked(const eng::Node* node) {
    // Both coordinates must be that far out; a node far away along one axis does not count as
    // parked.
    return node->getPositionX() >= kParked.x && node->getPositionY() >= kParked.y;
}

eng::Rect designRect(eng::Vec2 at, float width, float height) {
    eng::Vec2 origin = eng::designPoint(at.x, at.y);
    return {origin.x, origin.y, width, height};
}

eng::Ptr<eng::Action> pop() {
    return eng::Sequence::create({eng::ScaleTo::create(0.1f, eng::fx(), eng::fy()),
                                  eng::ScaleTo::create(0.1f, eng::fx(), eng::fy() * 0.85f)});
}

eng::Ptr<eng::Action> pulse(float factor, float half, float sx, float sy) {
    return eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(half, factor * sx, factor * sy),
                               eng::ScaleTo::create(half, sx, sy)}));
}

eng::Ptr<eng::Action> pulse(float factor, float half, float scale) {
    return pulse(factor, half, scale, scale);
}

void resetBaby(eng::SkeletonNode* baby, const char* idle) {
    baby->clearTrack(0);
    // Clearing the track alone would leave slots as the last animation set them.
    baby->setSlotsToSetupPose();
    if (idle) baby->setAnimation(0, idle, true);
}

void showCarrying(eng::Node* level, std::function<bool()> carrying) {
    level->addChild(std::make_shared<CarryingWatch>(std::move(carrying)));
}

std::optional<bool> carrying(const eng::Node& level) {
    // Looks at direct children only, and the first watch found answers.
    for (const auto& child : level.getChildren()) {
        if (auto* watch = dynamic_cast<const CarryingWatch*>(child.get())) return watch->carrying();
    }
    return std::nullopt;
}

namespace detail {
void clearOnExit(eng::Node* node, std::function<void()> clear) {
    node->addChild(std::make_shared<ExitWatcher>(std::move(clear)));
}
}  // namespace detail

}  // namespace kit
