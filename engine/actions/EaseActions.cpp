/*
 * Wraps an interval action and feeds it reshaped progress. ActionEase starts and stops the wrapped
 * action and drives it through update(), with the same duration; a subclass supplies the curve in
 * ease(). The macros generate the factories, copies and reversals, and the curves come from
 * EaseFunctions.
 */
#include "engine/actions/EaseActions.h"

#include "engine/actions/EaseFunctions.h"

#include <memory>

namespace eng {

// inner must not be null: its duration is read here, before the pointer is moved into inner_.
ActionEase::ActionEase(Ptr<ActionInterval> inner)
    : ActionInterval(inner->getDuration()), inner_(std::move(inner)) {}

void ActionEase::onStart() {
    inner_->startWithTarget(getTarget());
}
void ActionEase::onStop() {
    inner_->stop();
}

// The ends are exact whatever the curve's rounding, so eased actions land on
// their end values.
void ActionEase::update(float t) {
    // Progress outside 0 to 1 is cut off before the curve sees it. An outer EaseBackOut passes
    // about 1.088 at t = 0.5, which an ease inside it turns into 1. The curve's own result is not
    // clamped, so the wrapped action must cope with values beyond 0 and 1.
    inner_->update(t <= 0 ? 0.0f : t >= 1 ? 1.0f : ease(t));
}

Ptr<ActionInterval> ActionEase::innerClone() const {
    // The cast is unchecked: clone() and reverse() of a wrapped action must return an
    // ActionInterval too.
    return std::static_pointer_cast<ActionInterval>(inner_->clone());
}
Ptr<ActionInterval> ActionEase::innerReverse() const {
    return std::static_pointer_cast<ActionInterval>(inner_->reverse());
}

Ptr<EaseRateAction> EaseRateAction::create(Ptr<ActionInterval> inner, float rate) {
    return std::make_shared<EaseRateAction>(std::move(inner), rate);
}
Ptr<Action> EaseRateAction::clone() const {
    return create(innerClone(), rate_);
}
Ptr<Action> EaseRateAction::reverse() const {
    // Progress passes through unchanged, so reversing the wrapped action is enough and the rate
    // stays.
    return create(innerReverse(), rate_);
}

// Each ease's factory, copy and reversal (the reversal of an "in" is the "out").
#define PB_EASE_BASICS(Name, Reverse)                    \
    Ptr<Name> Name::create(Ptr<ActionInterval> inner) {  \
        return std::make_shared<Name>(std::move(inner)); \
    }                                                    \
    Ptr<Action> Name::clone() const {                    \
        return create(innerClone());                     \
    }                                                    \
    Ptr<Action> Name::reverse() const {                  \
        return Reverse::create(innerReverse());          \
    }
// member is the field handed on to copies and reversals, so Reverse needs a create() that takes
// the same kind of value: a rate goes to a rate ease, a period to an elastic one.
#define PB_EASE_WITH(Name, Reverse, member)                          \
    Ptr<Name> Name::create(Ptr<ActionInterval> inner, float value) { \
        return std::make_shared<Name>(std::move(inner), value);      \
    }                                                                \
    Ptr<Action> Name::clone() const {                                \
        return create(innerClone(), member);                         \
    }                                                                \
    Ptr<Action> Name::reverse() const {                              \
        return Reverse::create(innerReverse(), member);              \
    }

// For back, bounce and elastic, out(t) is 1 - in(1 - t), so the swapped curve on the reversed
// action retraces the same path backwards. The in-out curves are their own mirror image and name
// themselves. The rate pair are inverse curves: at rate 2, progress 0.5 becomes 0.25 in and about
// 0.71 out.
PB_EASE_WITH(EaseIn, EaseOut, rate_)
PB_EASE_WITH(EaseOut, EaseIn, rate_)
PB_EASE_WITH(EaseInOut, EaseInOut, rate_)
PB_EASE_BASICS(EaseBackIn, EaseBackOut)
PB_EASE_BASICS(EaseBackOut, EaseBackIn)
PB_EASE_BASICS(EaseBackInOut, EaseBackInOut)
PB_EASE_BASICS(EaseBounceIn, EaseBounceOut)
PB_EASE_BASICS(EaseBounceOut, EaseBounceIn)
PB_EASE_BASICS(EaseBounceInOut, EaseBounceInOut)
PB_EASE_WITH(EaseElasticIn, EaseElasticOut, period_)
PB_EASE_WITH(EaseElasticOut, EaseElasticIn, period_)
PB_EASE_WITH(EaseElasticInOut, EaseElasticInOut, period_)
#undef PB_EASE_BASICS
#undef PB_EASE_WITH

float EaseIn::ease(float t) const {
    // ease:: finds the namespace even inside a method called ease, because lookup before ::
    // ignores functions.
    return ease::in(t, rate_);
}
float EaseOut::ease(float t) const {
    return ease::out(t, rate_);
}
float EaseInOut::ease(float t) const {
    return ease::inOut(t, rate_);
}
float EaseBackIn::ease(float t) const {
    return ease::backIn(t);
}
float EaseBackOut::ease(float t) const {
    return ease::backOut(t);
}
float EaseBackInOut::ease(float t) const {
    return ease::backInOut(t);
}
float EaseBounceIn::ease(float t) const {
    return ease::bounceIn(t);
}
float EaseBounceOut::ease(float t) const {
    return ease::bounceOut(t);
}
float EaseBounceInOut::ease(float t) const {
    return ease::bounceInOut(t);
}
float EaseElasticIn::ease(float t) const {
    // The period is used as a divisor in the curve, so it must not be 0.
    return ease::elasticIn(t, period_);
}
float EaseElasticOut::ease(float t) const {
    return ease::elasticOut(t, period_);
}
float EaseElasticInOut::ease(float t) const {
    return ease::elasticInOut(t, period_);
}

}  // namespace eng
