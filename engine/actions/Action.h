#pragma once
// Actions change a node over time. An action runs on one target at a time:
// startWithTarget() when it is run (or reached in a sequence), step(dt) every
// frame while its node is active, stop() exactly once when it ends for any
// reason (its time is up, the node's actions are stopped, the node leaves the
// scene with cleanup, the scene is replaced).
//
// Subclasses that need code at start or stop override onStart()/onStop()
// rather than startWithTarget()/stop().
#include "engine/scene/Ptr.h"

namespace eng {

class Node;

class Action {
public:
    static constexpr int kNoTag = -1;

    virtual ~Action() = default;

    virtual void startWithTarget(Node* target);
    // Safe to call on an action that is not running: nothing happens.
    virtual void stop();
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual Ptr<Action> clone() const = 0;
    // The action that undoes this one; by default a copy.
    virtual Ptr<Action> reverse() const { return clone(); }

    Node* getTarget() const { return target_; }
    bool isRunning() const { return target_ != nullptr; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    virtual void onStart() {}
    virtual void onStop() {}

private:
    Node* target_ = nullptr;
    int tag_ = kNoTag;
};

// An action with a known duration (seconds); what sequences are made of.
class FiniteTimeAction : public Action {
public:
    // Frame times are sums of 1/60 steps; an action or part due "now" must not
    // slip a frame because of rounding.
    static constexpr double kTimeEpsilon = 1e-5;

    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    // clone() as a finite action (every finite action clones to one).
    Ptr<FiniteTimeAction> cloneFinite() const;
    Ptr<FiniteTimeAction> reverseFinite() const;
    // Sets the action to progress t (0..1); what sequences and eases drive.
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}

private:
    float duration_;
};

// Runs over its duration; update(t) receives the progress 0..1. The first step
// after starting only starts it (t = 0), later steps add their dt.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override = 0;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;
    bool firstStep_ = true;
};

// Happens at once: its first step performs it.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    // What the action does; called once per run.
    virtual void execute() = 0;
    // Performs it once per run, whatever t (it is reached as soon as it starts).
    void update(float t) override;

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool done_ = false;
};

}  // namespace eng
