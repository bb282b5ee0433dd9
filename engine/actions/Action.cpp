/*
 * Carries an action through its run: starting resets its progress before onStart(), and each
 * step() turns into an update() until isDone() holds. Because of that reset, the same object can
 * be run again.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace eng {
void Action::startWithTarget(Node* target) {
    target_ = target;
    onStart();
}

void Action::stop() {
    if (!target_) return;
    // The target is cleared only afterwards, so onStop() can still reach it.
    onStop();
    target_ = nullptr;
}

Ptr<FiniteTimeAction> FiniteTimeAction::cloneFinite() const {
    return std::static_pointer_cast<FiniteTimeAction>(clone());
}

Ptr<FiniteTimeAction> FiniteTimeAction::reverseFinite() const {
    return std::static_pointer_cast<FiniteTimeAction>(reverse());
}

void ActionInterval::startWithTarget(Node* target) {
    elapsed_ = 0;
    firstStep_ = true;
    FiniteTimeAction::startWithTarget(target);
}

void ActionInterval::step(float dt) {
    // The first step adds no time: with duration 1 and dt 0.5, update() receives 0, 0.5 and 1.
    if (!std::exchange(firstStep_, false)) elapsed_ += dt;
    float duration = getDuration();
    bool finished = elapsed_ + kTimeEpsilon >= duration;
    // A zero duration always counts as finished, so it is never divided by.
    update(finished ? 1.0f : static_cast<float>(elapsed_ / duration));
}

bool ActionInterval::isDone() const {
    return !firstStep_ && elapsed_ + kTimeEpsilon >= getDuration();
}

void ActionInstant::startWithTarget(Node* target) {
    done_ = false;
    FiniteTimeAction::startWithTarget(target);
}

void ActionInstant::step(float) {
    update(1);
}

void ActionInstant::update(float) {
    // Marked done before execute(), so a nested update() cannot perform it twice.
    if (std::exchange(done_, true)) return;
    execute();
}

}  // namespace eng
