#pragma once
// Actions made of actions. A sequence runs its parts one after another, each
// starting when the previous one's time is up (instant parts run when
// reached); a spawn runs its parts together and lasts as long as the longest.
#include "engine/actions/Action.h"

#include <initializer_list>
#include <vector>

namespace eng {

class Sequence : public ActionInterval {
public:
    static Ptr<Sequence> create(std::initializer_list<Ptr<FiniteTimeAction>> actions);
    static Ptr<Sequence> create(std::vector<Ptr<FiniteTimeAction>> actions);
    explicit Sequence(std::vector<Ptr<FiniteTimeAction>> actions);
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    void onStart() override;
    void onStop() override;

private:
    // Runs part `index` up to local progress `t`; false when this sequence was stopped meanwhile.
    bool advancePart(std::size_t index, float t);

    std::vector<Ptr<FiniteTimeAction>> parts_;
    std::vector<double> starts_;  // start time of each part
    std::size_t current_ = 0;     // the part being run
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
public:
    static Ptr<Spawn> create(std::initializer_list<Ptr<FiniteTimeAction>> actions);
    static Ptr<Spawn> create(std::vector<Ptr<FiniteTimeAction>> actions);
    explicit Spawn(std::vector<Ptr<FiniteTimeAction>> actions);
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    void onStart() override;
    void onStop() override;

private:
    std::vector<Ptr<FiniteTimeAction>> parts_;
    std::vector<bool> started_, finished_;
};

// Runs `action` `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Ptr<Repeat> create(Ptr<FiniteTimeAction> action, unsigned times);
    Repeat(Ptr<FiniteTimeAction> action, unsigned times);
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    void onStart() override;
    void onStop() override;

private:
    Ptr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned done_ = 0;  // completed runs
    bool innerRunning_ = false;
};

// Runs `action` again and again; never done. Time left over at the end of one
// run carries into the next.
class RepeatForever : public Action {
public:
    static Ptr<RepeatForever> create(Ptr<FiniteTimeAction> action);
    explicit RepeatForever(Ptr<FiniteTimeAction> action) : inner_(std::move(action)) {}
    void step(float dt) override;
    bool isDone() const override { return false; }
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    void onStart() override;
    void onStop() override;

private:
    Ptr<FiniteTimeAction> inner_;
    double elapsed_ = 0;  // within the current run
    bool firstStep_ = true;
    bool innerRunning_ = false;
};

// Runs another action faster (speed > 1) or slower.
class Speed : public Action {
public:
    static Ptr<Speed> create(Ptr<Action> action, float speed);
    Speed(Ptr<Action> action, float speed) : inner_(std::move(action)), speed_(speed) {}
    void step(float dt) override;
    bool isDone() const override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }

protected:
    void onStart() override;
    void onStop() override;

private:
    Ptr<Action> inner_;
    float speed_;
};

}  // namespace eng
