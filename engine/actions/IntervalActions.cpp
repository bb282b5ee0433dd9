/*
 * Changes node properties as progress t runs from 0 to 1. An action that depends on the node's
 * current value captures it in onStart(), so that must run before the first update(). From then on
 * update(t) works from the captured start and t, not from the last frame's result; only the
 * relative moves also read the node again, in placeAt(). clone() and reverse() pass on constructor
 * arguments and not the captured start, so a copy captures its own when it runs.
 */
#include "engine/actions/IntervalActions.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// t is not clamped: from 0 to 100, a t of 1.1 gives 110, so progress beyond 1 overshoots.
float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}
}  // namespace

// Relative moves add up, whatever else moves the node meanwhile.
void RelativeMove::onStart() {
    // Both begin equal, so the first placeAt() finds no outside movement unless something moved
    // the node after this.
    start_ = previous_ = getTarget()->getPosition();
}
void RelativeMove::placeAt(Vec2 offset) {
    Node* target = getTarget();
    // The difference is what others moved the node since the last call. If this move put it at x
    // 10 and it now stands at 13, start_ shifts by 3, and the next offset of 20 from an old start
    // of 0 gives 23. previous_ must hold the position just written, or the move would take its own
    // step for outside movement.
    start_ += target->getPosition() - previous_;
    previous_ = start_ + offset;
    target->setPosition(previous_);
}

Ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return std::make_shared<MoveBy>(duration, delta);
}
void MoveBy::update(float t) {
    placeAt(delta_ * t);
}
Ptr<Action> MoveBy::clone() const {
    return create(getDuration(), delta_);
}
Ptr<Action> MoveBy::reverse() const {
    return create(getDuration(), delta_ * -1);
}

Ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return std::make_shared<MoveTo>(duration, position);
}
void MoveTo::onStart() {
    start_ = getTarget()->getPosition();
}
void MoveTo::update(float t) {
    getTarget()->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}
Ptr<Action> MoveTo::clone() const {
    return create(getDuration(), end_);
}

Ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return std::make_shared<JumpBy>(duration, delta, height, jumps);
}
void JumpBy::update(float t) {
    // The phase runs from 0 to 1 within each jump. With 2 jumps, t = 0.25 gives phase 0.5 and a
    // lift of height_ * 4 * 0.25, the full height; t = 1 wraps to phase 0, so the last jump ends
    // exactly on the delta with no lift.
    float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    float lift = height_ * 4 * phase * (1 - phase);  // one parabola per jump
    placeAt({delta_.x * t, delta_.y * t + lift});
}
Ptr<Action> JumpBy::clone() const {
    return create(getDuration(), delta_, height_, jumps_);
}
Ptr<Action> JumpBy::reverse() const {
    // Only the delta is negated; the height keeps its sign, so the way back arcs to the same side.
    return create(getDuration(), delta_ * -1, height_, jumps_);
}

Ptr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return std::make_shared<JumpTo>(duration, position, height, jumps);
}
void JumpTo::onStart() {
    // The distance depends on where the node stands now, so the constructor leaves delta_ empty
    // and each start works it out again. JumpBy::update() then needs no change.
    delta_ = end_ - getTarget()->getPosition();
    RelativeMove::onStart();
}
Ptr<Action> JumpTo::clone() const {
    return create(getDuration(), end_, height_, jumps_);
}

Ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return std::make_shared<ScaleTo>(duration, scale, scale);
}
Ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return std::make_shared<ScaleTo>(duration, scaleX, scaleY);
}
void ScaleTo::onStart() {
    startX_ = getTarget()->getScaleX();
    startY_ = getTarget()->getScaleY();
}
void ScaleTo::update(float t) {
    getTarget()->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}
Ptr<Action> ScaleTo::clone() const {
    return create(getDuration(), endX_, endY_);
}

Ptr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return std::make_shared<ScaleBy>(duration, factor, factor);
}
Ptr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return std::make_shared<ScaleBy>(duration, factorX, factorY);
}
void ScaleBy::onStart() {
    // The base call must come first, as it reads the start scale. The end values, until now the
    // bare factors, are then replaced: start 2 with factor 1.5 ends at 3. Working from factorX_
    // and factorY_ keeps them right when the action starts again.
    ScaleTo::onStart();
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}
Ptr<Action> ScaleBy::clone() const {
    return create(getDuration(), factorX_, factorY_);
}
Ptr<Action> ScaleBy::reverse() const {
    return create(getDuration(), 1 / factorX_, 1 / factorY_);
}

Ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
}
void RotateTo::onStart() {
    start_ = getTarget()->getRotation();
    // The remainder lies between -180 and 180: from 350 to 10 the plain difference is -340, which
    // becomes 20.
    delta_ = std::remainder(end_ - start_, 360.0f);  // the short way round
}
void RotateTo::update(float t) {
    // The turn from 350 by 20 would finish at 370, so the end sets end_ itself and the node reads
    // 10. Progress beyond 1 therefore doesn't overshoot here.
    getTarget()->setRotation(t >= 1 ? end_ : start_ + delta_ * t);
}
Ptr<Action> RotateTo::clone() const {
    return create(getDuration(), end_);
}

Ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}
void RotateBy::onStart() {
    start_ = getTarget()->getRotation();
}
void RotateBy::update(float t) {
    // The angle is not wrapped, so 720 degrees makes two full turns.
    getTarget()->setRotation(start_ + delta_ * t);
}
Ptr<Action> RotateBy::clone() const {
    return create(getDuration(), delta_);
}
Ptr<Action> RotateBy::reverse() const {
    return create(getDuration(), -delta_);
}

Ptr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}
void FadeTo::onStart() {
    start_ = getTarget()->getOpacity();
}
void FadeTo::update(float t) {
    // Rounds because the cast alone would cut off the fraction: halfway from 0 to 255 is 127.5,
    // stored as 128. The clamp is needed when t leaves 0..1, since converting an out-of-range
    // float to an 8-bit integer is undefined.
    float value = std::round(lerp(start_, end_, t));
    getTarget()->setOpacity(static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}
Ptr<Action> FadeTo::clone() const {
    return create(getDuration(), end_);
}

Ptr<FadeIn> FadeIn::create(float duration) {
    return std::make_shared<FadeIn>(duration);
}
Ptr<Action> FadeIn::clone() const {
    return create(getDuration());
}
Ptr<Action> FadeIn::reverse() const {
    // Fades to 0, whatever opacity the node had before the fade-in.
    return FadeOut::create(getDuration());
}

Ptr<FadeOut> FadeOut::create(float duration) {
    return std::make_shared<FadeOut>(duration);
}
Ptr<Action> FadeOut::clone() const {
    return create(getDuration());
}
Ptr<Action> FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

Ptr<DelayTime> DelayTime::create(float duration) {
    return std::make_shared<DelayTime>(duration);
}
Ptr<Action> DelayTime::clone() const {
    return create(getDuration());
}

Ptr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return std::make_shared<ProgressFromTo>(duration, fromPercent, toPercent);
}
void ProgressFromTo::update(float t) {
    if (auto* bar = dynamic_cast<ProgressBar*>(getTarget())) {
        // Both ends are fixed at creation, so the bar jumps to the from_ side at the first update,
        // whatever it showed before.
        bar->setPercentage(lerp(from_, to_, t));
    } else {
        log::engineOnce("ProgressFromTo", "ProgressFromTo runs only on a progress bar");
    }
}
Ptr<Action> ProgressFromTo::clone() const {
    return create(getDuration(), from_, to_);
}
Ptr<Action> ProgressFromTo::reverse() const {
    return create(getDuration(), to_, from_);
}

}  // namespace eng
