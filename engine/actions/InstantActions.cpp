/*
 * Carries out the actions that take no time: execute() either acts on the node from getTarget() or
 * calls a stored function. clone() builds a fresh action from the constructor arguments alone, so
 * a copy takes no target along. Show and Hide reverse into each other and FlipX into the opposite
 * flag.
 */
#include "engine/actions/InstantActions.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

namespace eng {

Ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
}
void CallFunc::execute() {
    // Calling an empty std::function throws, so an action created without one does nothing.
    if (fn_) fn_();
}
Ptr<Action> CallFunc::clone() const {
    return create(fn_);
}

Ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    return std::make_shared<CallFuncN>(std::move(fn));
}
void CallFuncN::execute() {
    if (fn_) fn_(getTarget());
}
Ptr<Action> CallFuncN::clone() const {
    return create(fn_);
}

Ptr<CallFuncND> CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    return std::make_shared<CallFuncND>(std::move(fn), data);
}
void CallFuncND::execute() {
    if (fn_) fn_(getTarget(), data_);
}
Ptr<Action> CallFuncND::clone() const {
    // The copy gets the same raw pointer; what it points to must outlive the copies that may still
    // run.
    return create(fn_, data_);
}

Ptr<Show> Show::create() {
    return std::make_shared<Show>();
}
void Show::execute() {
    getTarget()->setVisible(true);
}
Ptr<Action> Show::clone() const {
    return create();
}
Ptr<Action> Show::reverse() const {
    return Hide::create();
}

Ptr<Hide> Hide::create() {
    return std::make_shared<Hide>();
}
void Hide::execute() {
    getTarget()->setVisible(false);
}
Ptr<Action> Hide::clone() const {
    return create();
}
Ptr<Action> Hide::reverse() const {
    return Show::create();
}

Ptr<FlipX> FlipX::create(bool flipped) {
    return std::make_shared<FlipX>(flipped);
}
void FlipX::execute() {
    // A target of another type, or none, gives a null cast and only the message.
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) {
        sprite->setFlippedX(flipped_);
    } else {
        log::engineOnce("FlipX", "FlipX runs only on a sprite");
    }
}
Ptr<Action> FlipX::clone() const {
    return create(flipped_);
}
Ptr<Action> FlipX::reverse() const {
    // Reverses the flag, not the sprite's earlier state: FlipX(true) on an already flipped sprite
    // reverses to unflipped.
    return create(!flipped_);
}

Ptr<Place> Place::create(Vec2 position) {
    return std::make_shared<Place>(position);
}
void Place::execute() {
    getTarget()->setPosition(position_);
}
Ptr<Action> Place::clone() const {
    return create(position_);
}

}  // namespace eng
