/*
 * Runs actions inside other actions by turning the outer time into progress for the inner ones.
 * The interval types do this in update(), while RepeatForever and Speed work from step(). Inner
 * actions are started, updated and stopped by their owner, and onStop() ends those still under
 * way. Inner code can stop the owner, so isRunning() is checked after calls into it, before the
 * owner goes on.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace eng {
namespace {
std::vector<Ptr<FiniteTimeAction>> clones(const std::vector<Ptr<FiniteTimeAction>>& parts) {
    std::vector<Ptr<FiniteTimeAction>> out;
    for (const auto& part : parts) out.push_back(part->cloneFinite());
    return out;
}

std::vector<Ptr<FiniteTimeAction>> reversals(const std::vector<Ptr<FiniteTimeAction>>& parts) {
    std::vector<Ptr<FiniteTimeAction>> out;
    for (const auto& part : parts) out.push_back(part->reverseFinite());
    return out;
}

std::vector<Ptr<FiniteTimeAction>> withoutNulls(std::vector<Ptr<FiniteTimeAction>> parts) {
    std::erase(parts, nullptr);
    return parts;
}

float localProgress(double now, double start, float duration) {
    // An instant part has no length to divide by and counts as complete.
    if (duration <= 0) return 1;
    return static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0));
}
}  // namespace

// ---------------------------------------------------------------- Sequence
Ptr<Sequence> Sequence::create(std::initializer_list<Ptr<FiniteTimeAction>> actions) {
    return create(std::vector<Ptr<FiniteTimeAction>>(actions));
}
Ptr<Sequence> Sequence::create(std::vector<Ptr<FiniteTimeAction>> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

Sequence::Sequence(std::vector<Ptr<FiniteTimeAction>> actions)
    : ActionInterval(0), parts_(withoutNulls(std::move(actions))) {
    // Parts of 1, 0 and 2 seconds get starts 0, 1 and 1 and a total of 3. Without parts the
    // duration is 0 and update() does nothing.
    double total = 0;
    for (const auto& part : parts_) {
        starts_.push_back(total);
        total += part->getDuration();
    }
    setDuration(static_cast<float>(total));
}

void Sequence::onStart() {
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    double now = t * static_cast<double>(getDuration());
    // One update may pass through several parts, so a long frame still completes the short ones in
    // order. With parts of 1, 0 and 2 seconds, t = 0.5 means 1.5 seconds: the first two complete
    // and the third gets (1.5 - 1) / 2 = 0.25.
    while (current_ < parts_.size()) {
        double start = starts_[current_];
        // current_ does not move back within a run, so when an ease lowers t to before this part's
        // start, nothing is updated. At t >= 1 the times are ignored, and rounding cannot leave a
        // part unfinished.
        if (t < 1 && now + kTimeEpsilon < start) return;
        float duration = parts_[current_]->getDuration();
        bool complete = t >= 1 || now + kTimeEpsilon >= start + duration;
        if (!advancePart(current_, complete ? 1 : localProgress(now, start, duration))) return;
        if (!complete) return;
        parts_[current_]->stop();
        if (!isRunning()) return;
        ++current_;
        currentStarted_ = false;
    }
}

bool Sequence::advancePart(std::size_t index, float t) {
    FiniteTimeAction& part = *parts_[index];
    // The flag is set before the start, so if starting the part stops this sequence, onStop()
    // knows that the part needs stopping too.
    if (!std::exchange(currentStarted_, true)) {
        part.startWithTarget(getTarget());
        if (!isRunning()) return false;
    }
    part.update(t);
    // A call-back may have stopped this sequence (stopped the node's actions,
    // removed the node, replaced the scene).
    return isRunning();
}

void Sequence::onStop() {
    // Parts before current_ were stopped when they completed, and later ones have not started.
    // After the last part current_ equals the part count, so there is nothing to stop.
    if (currentStarted_ && current_ < parts_.size()) parts_[current_]->stop();
}

Ptr<Action> Sequence::clone() const {
    return create(clones(parts_));
}

Ptr<Action> Sequence::reverse() const {
    auto parts = reversals(parts_);
    // Reversing each part is not enough; the order must flip too, so that the last part runs
    // first.
    std::reverse(parts.begin(), parts.end());
    return create(std::move(parts));
}

// ------------------------------------------------------------------- Spawn
Ptr<Spawn> Spawn::create(std::initializer_list<Ptr<FiniteTimeAction>> actions) {
    return create(std::vector<Ptr<FiniteTimeAction>>(actions));
}
Ptr<Spawn> Spawn::create(std::vector<Ptr<FiniteTimeAction>> actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<Ptr<FiniteTimeAction>> actions)
    : ActionInterval(0), parts_(withoutNulls(std::move(actions))) {
    float longest = 0;
    for (const auto& part : parts_) longest = std::max(longest, part->getDuration());
    setDuration(longest);
}

void Spawn::onStart() {
    // update() and onStop() index these flags by part, so they are sized here, and a rerun starts
    // with them cleared.
    started_.assign(parts_.size(), false);
    finished_.assign(parts_.size(), false);
}

void Spawn::update(float t) {
    double now = t * static_cast<double>(getDuration());
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction& part = *parts_[i];
        if (!started_[i]) {
            started_[i] = true;
            part.startWithTarget(getTarget());
            if (!isRunning()) return;
        }
        // Each part is measured against its own duration. With parts of 1 and 2 seconds, t = 0.75
        // means 1.5 seconds: the first gets 1 and is stopped, the second gets 0.75. Later updates
        // skip the first.
        bool complete = t >= 1 || now + kTimeEpsilon >= part.getDuration();
        part.update(complete ? 1 : localProgress(now, 0, part.getDuration()));
        if (!isRunning()) return;
        if (!complete) continue;
        finished_[i] = true;
        part.stop();
        if (!isRunning()) return;
    }
}

void Spawn::onStop() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (started_[i] && !finished_[i]) parts_[i]->stop();
    }
}

Ptr<Action> Spawn::clone() const {
    return create(clones(parts_));
}
Ptr<Action> Spawn::reverse() const {
    return create(reversals(parts_));
}

// ------------------------------------------------------------------ Repeat
Ptr<Repeat> Repeat::create(Ptr<FiniteTimeAction> action, unsigned times) {
    return std::make_shared<Repeat>(std::move(action), times);
}

// The action must not be null, since its duration is read here, before the move into inner_. With
// times 0 the duration is 0 and update() runs nothing.
Repeat::Repeat(Ptr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)),
      inner_(std::move(action)),
      times_(times) {}

void Repeat::onStart() {
    done_ = 0;
    innerRunning_ = false;
}

void Repeat::update(float t) {
    double now = t * static_cast<double>(getDuration());
    float each = inner_->getDuration();
    while (done_ < times_) {
        if (!std::exchange(innerRunning_, true)) {
            inner_->startWithTarget(getTarget());
            if (!isRunning()) return;
        }
        // For three runs of 0.5 seconds, t = 0.5 means 0.75 seconds: run 0 completes, then run 1
        // starts at 0.5 and gets progress 0.5. Runs of an instant action have no length, so at t
        // >= 0 the remaining ones complete in a single update.
        double runStart = static_cast<double>(done_) * each;
        bool complete = t >= 1 || now + kTimeEpsilon >= runStart + each;
        inner_->update(complete ? 1 : localProgress(now, runStart, each));
        if (!isRunning() || !complete) return;
        inner_->stop();
        innerRunning_ = false;
        ++done_;
        if (!isRunning()) return;
    }
}

void Repeat::onStop() {
    if (innerRunning_) inner_->stop();
}

Ptr<Action> Repeat::clone() const {
    return create(inner_->cloneFinite(), times_);
}
Ptr<Action> Repeat::reverse() const {
    return create(inner_->reverseFinite(), times_);
}

// ----------------------------------------------------------- RepeatForever
Ptr<RepeatForever> RepeatForever::create(Ptr<FiniteTimeAction> action) {
    return std::make_shared<RepeatForever>(std::move(action));
}

void RepeatForever::onStart() {
    elapsed_ = 0;
    firstStep_ = true;
    innerRunning_ = false;
}

void RepeatForever::step(float dt) {
    // The first step's dt is not counted, so the first run begins at time 0 rather than part of a
    // frame in.
    if (!std::exchange(firstStep_, false)) elapsed_ += dt;
    float each = inner_->getDuration();
    // At most one run of an instant body per frame; otherwise every run whose
    // time has come, carrying the time left over into the next.
    for (;;) {
        if (!std::exchange(innerRunning_, true)) {
            inner_->startWithTarget(getTarget());
            if (!isRunning()) return;
        }
        // With a 1 second body, elapsed_ 0.9 and dt 0.25 give 1.15: this run completes, 0.15 is
        // left, and the loop starts the next run at progress 0.15.
        bool complete = elapsed_ + FiniteTimeAction::kTimeEpsilon >= each;
        inner_->update(complete ? 1 : localProgress(elapsed_, 0, each));
        if (!isRunning() || !complete) return;
        inner_->stop();
        innerRunning_ = false;
        if (!isRunning()) return;
        // The epsilon can end a run slightly early, which would make the remainder negative.
        elapsed_ = std::max(0.0, elapsed_ - each);
        // An instant body is complete on every turn, so the loop has to be left here.
        if (each <= 0) return;
    }
}

void RepeatForever::onStop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
}

Ptr<Action> RepeatForever::clone() const {
    return create(inner_->cloneFinite());
}
Ptr<Action> RepeatForever::reverse() const {
    return create(inner_->reverseFinite());
}

// ------------------------------------------------------------------- Speed
Ptr<Speed> Speed::create(Ptr<Action> action, float speed) {
    return std::make_shared<Speed>(std::move(action), speed);
}
void Speed::onStart() {
    inner_->startWithTarget(getTarget());
}
void Speed::step(float dt) {
    // Scaling dt stretches or shrinks the inner action's time: at speed 2 a step of 0.1 counts as
    // 0.2. A changed speed applies from the next step, and 0 passes no time on.
    inner_->step(dt * speed_);
}
bool Speed::isDone() const {
    return inner_->isDone();
}
void Speed::onStop() {
    inner_->stop();
}
Ptr<Action> Speed::clone() const {
    return create(inner_->clone(), speed_);
}
Ptr<Action> Speed::reverse() const {
    return create(inner_->reverse(), speed_);
}

}  // namespace eng
