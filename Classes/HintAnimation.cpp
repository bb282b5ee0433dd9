/*
 * Creates two invisible sprites once, then passes began, moved and ended touches through one
 * recorder, so the newest point is kept whichever phase delivered it.
 */
#include "Classes/HintAnimation.h"

#include "engine/director/DesignCanvas.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

namespace {
// Screen points no touch and no window reaches.
constexpr eng::Vec2 kOutOfView{1000000, 1000000};

eng::Ptr<eng::Sprite> hidden(const char* image) {
    auto sprite = eng::Sprite::create(image);
    sprite->setScale(eng::fm());
    sprite->setPosition(kOutOfView);
    sprite->setOpacity(0);
    return sprite;
}
}  // namespace

eng::Ptr<HintAnimation> HintAnimation::create() {
    return eng::createBuilt<HintAnimation>();
}

bool HintAnimation::init() {
    setTouchEnabled(true);
    auto hand = hidden("Indication_Hand.png");
    auto marker = hidden("Indication.png");
    // These raw pointers own nothing; the child list added below keeps the sprites alive, so
    // removing one from the layer would leave its pointer dangling.
    hand_ = hand.get();
    marker_ = marker.get();
    addChild(hand);
    addChild(marker);
    return true;
}

void HintAnimation::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    record(touches);
}

void HintAnimation::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    record(touches);
}

void HintAnimation::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    record(touches);
}

void HintAnimation::record(const std::vector<eng::Touch*>& touches) {
    // The last touch of a batch wins, and an empty batch keeps the earlier point.
    if (!touches.empty()) lastTouch_ = touches.back()->location();
}
