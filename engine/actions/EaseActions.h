#pragma once
// Eases reshape the progress of the action they wrap; every ease starts at 0
// and ends exactly at 1, so the wrapped action reaches its end value. Back and
// elastic overshoot in between. EaseRateAction keeps the progress as it is:
// the wrapped timings stand.
#include "engine/actions/Action.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    void update(float t) override;
    // The eased progress for raw progress t.
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(Ptr<ActionInterval> inner);
    void onStart() override;
    void onStop() override;
    Ptr<ActionInterval> innerClone() const;
    Ptr<ActionInterval> innerReverse() const;

private:
    Ptr<ActionInterval> inner_;
};

// Eases with a rate (power).
class EaseRateAction : public ActionEase {
public:
    static Ptr<EaseRateAction> create(Ptr<ActionInterval> inner, float rate);
    EaseRateAction(Ptr<ActionInterval> inner, float rate)
        : ActionEase(std::move(inner)), rate_(rate) {}
    float ease(float t) const override { return t; }
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    float rate_;
};

// t^rate starts slowly (in), t^(1/rate) ends slowly (out); in-out does both.
#define PB_DECLARE_RATE_EASE(Name)                                      \
    class Name : public EaseRateAction {                                \
    public:                                                             \
        static Ptr<Name> create(Ptr<ActionInterval> inner, float rate); \
        using EaseRateAction::EaseRateAction;                           \
        float ease(float t) const override;                             \
        Ptr<Action> clone() const override;                             \
        Ptr<Action> reverse() const override;                           \
    };
PB_DECLARE_RATE_EASE(EaseIn)
PB_DECLARE_RATE_EASE(EaseOut)
PB_DECLARE_RATE_EASE(EaseInOut)
#undef PB_DECLARE_RATE_EASE

// Pulls back before going (in), overshoots and settles (out).
#define PB_DECLARE_EASE(Name)                                                      \
    class Name : public ActionEase {                                               \
    public:                                                                        \
        static Ptr<Name> create(Ptr<ActionInterval> inner);                        \
        explicit Name(Ptr<ActionInterval> inner) : ActionEase(std::move(inner)) {} \
        float ease(float t) const override;                                        \
        Ptr<Action> clone() const override;                                        \
        Ptr<Action> reverse() const override;                                      \
    };
PB_DECLARE_EASE(EaseBackIn)
PB_DECLARE_EASE(EaseBackOut)
PB_DECLARE_EASE(EaseBackInOut)
// Bounces against the end (out) or the start (in).
PB_DECLARE_EASE(EaseBounceIn)
PB_DECLARE_EASE(EaseBounceOut)
PB_DECLARE_EASE(EaseBounceInOut)
#undef PB_DECLARE_EASE

// A spring: oscillates with `period` (in units of the action's progress).
class EaseElastic : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;

protected:
    EaseElastic(Ptr<ActionInterval> inner, float period)
        : ActionEase(std::move(inner)), period_(period) {}
    float period_;
};

#define PB_DECLARE_ELASTIC(Name)                                                                 \
    class Name : public EaseElastic {                                                            \
    public:                                                                                      \
        static Ptr<Name> create(Ptr<ActionInterval> inner, float period = kDefaultPeriod);       \
        Name(Ptr<ActionInterval> inner, float period) : EaseElastic(std::move(inner), period) {} \
        float ease(float t) const override;                                                      \
        Ptr<Action> clone() const override;                                                      \
        Ptr<Action> reverse() const override;                                                    \
    };
PB_DECLARE_ELASTIC(EaseElasticIn)
PB_DECLARE_ELASTIC(EaseElasticOut)
PB_DECLARE_ELASTIC(EaseElasticInOut)
#undef PB_DECLARE_ELASTIC

}  // namespace eng
