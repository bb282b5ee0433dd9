/*
 * Ties the touch and keypad registration of a window-sized node to its time in the running scene.
 * The enabled flags can change at any time: a running layer acts on them at once, another applies
 * them in onEnter. The dispatchers are handed a plain pointer to the layer, so both onExit and the
 * destructor take it out again.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Clock.h"
#include "engine/director/Director.h"

namespace eng {

Ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

Layer::Layer() {
    setContentSize(Director::instance().winSize());
}

Layer::~Layer() {
    if (!Director::current()) return;
    unregisterTouch();
    Director::instance().keypadDispatcher().removeHandler(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // Reached only on a real change, so switching off twice keeps the first time.
    touchOffSince_ = enabled ? -1 : clock().now();
    if (!isRunning()) return;
    enabled ? registerWithTouchDispatcher() : unregisterTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    auto& keypad = Director::instance().keypadDispatcher();
    enabled ? keypad.addHandler(this) : keypad.removeHandler(this);
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::instance().keypadDispatcher().addHandler(this);
    // Children enter after this layer has registered.
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouch();
    Director::instance().keypadDispatcher().removeHandler(this);
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    Director::instance().touchDispatcher().addStandardHandler(this, 0);
}

void Layer::unregisterTouch() {
    auto& touches = Director::instance().touchDispatcher();
    // An override may have registered the layer either way, so both kinds are removed.
    touches.removeTargetedHandler(this);
    touches.removeStandardHandler(this);
}

}  // namespace eng
