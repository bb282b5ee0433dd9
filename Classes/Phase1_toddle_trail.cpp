/*
 * Runs the walking level: the child taps the left and right footprints in turn, and the baby takes
 * a step for each accepted tap. Touches start disabled and are enabled by a timer that follows the
 * help sound. stepLeft and stepRight swap which foot may come next and share takeStep, while
 * tapGate_ holds back further taps for half a second. Between steps, p1_eyeBlink, p1_Ideal and
 * p1_idealFun schedule one another to keep the baby moving. Once enough left steps are counted,
 * the end of a touch calls complete, which celebrates and opens the level screen five seconds
 * later.
 */
#include "Classes/Phase1_toddle_trail.h"

#include "Classes/GameGlobals.h"
#include "Classes/LevelKit.h"
#include "Classes/SettingPannel.h"
#include "Classes/levelscreen.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Random.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleNode.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"

#include <array>

SettingPannel* p1_settingpanel = nullptr;

namespace {

constexpr float kTapGateSeconds = 0.5f;
constexpr float kStepDesignUnits = 10;

// The hint of the footprint to tap next: after `wait`, two bounces, forever.
eng::Ptr<eng::Action> hintPulse(float wait) {
    float m = eng::fm();
    // Only the height grows, by 0.1, and each bounce takes 0.4 s; with a wait of 1 s the whole
    // cycle is 1.8 s.
    auto bounce = eng::Sequence::create(
        {eng::ScaleTo::create(0.2f, m, m + 0.1f), eng::ScaleTo::create(0.2f, m)});
    return eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(wait), eng::Repeat::create(bounce, 2)}));
}

eng::Ptr<eng::Sprite> placed(const char* image, float x, float y, float sx, float sy) {
    auto sprite = eng::Sprite::create(image);
    sprite->setPosition(eng::designPoint(x, y));
    sprite->setScale(sx, sy);
    return sprite;
}

}  // namespace

eng::Ptr<eng::Scene> Phase1_toddle_trail::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<Phase1_toddle_trail> Phase1_toddle_trail::create() {
    return eng::createBuilt<Phase1_toddle_trail>();
}

bool Phase1_toddle_trail::init() {
    // Comes before any of this level's own pictures are created, so the cache is emptied of
    // earlier ones and not of these.
    eng::textureCache().removeAll();
    manage_lavel = true;
    go_to_page1 = true;
    setTouchEnabled(false);

    auto panel = SettingPannel::create();
    kit::publish(p1_settingpanel, panel.get());
    addChild(panel, 1000);
    walkState_ = kStanding;
    // The left foot always opens the walk; stepLeft is what first allows the right one.
    leftAllowed_ = true;
    rightAllowed_ = false;
    tapGate_ = true;
    firstStepDone_ = false;
    leftSteps_ = 0;

    float m = eng::fm();
    addChild(placed("Phase1_backgrounds_ipad.png", 384, 512, eng::fx(), eng::fy()), 0);
    auto baby = eng::SkeletonNode::create("baby Walking.json", "baby Walking.atlas");
    baby->setPosition(eng::designPoint(384, 438));
    baby->setScale(m * 0.5f);
    // Played once, not looped: the p1_eyeBlink timer set below takes over after 1.2 s and starts
    // the idle cycle.
    baby->setAnimation(0, "happy_idle", false);
    baby->setTimeScale(1);
    baby_ = baby.get();
    addChild(baby, 0);
    auto left = placed("Phase1_left.png", 100, 200, m, m);
    left_ = left.get();
    addChild(left, 0);
    auto right = placed("Phase1_right.png", 672, 200, m, m);
    right_ = right.get();
    addChild(right, 0);

    left_->runAction(hintPulse(1.0f));
    scheduleOnce(&Phase1_toddle_trail::p1_eyeBlink, 1.2f);
    scheduleOnce(&Phase1_toddle_trail::p1_babyHelpSound, 0);
    return true;
}

void Phase1_toddle_trail::p1_babyHelpSound(float) {
    eng::audio().playEffect(eng::random().next() % 2 == 0
                                ? "let's stich baby to walk.mp3"
                                : "baby wants to learn walking let's help the baby .mp3");
    // Taps stay off for the first 2.5 s of the spoken hint.
    scheduleOnce(&Phase1_toddle_trail::SettouchEnable, 2.5f);
}

void Phase1_toddle_trail::SettouchEnable(float) {
    setTouchEnabled(true);
}

void Phase1_toddle_trail::comlateStep(float) {
    tapGate_ = true;
}

void Phase1_toddle_trail::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        eng::Vec2 point = touch->location();
        // Checked for each touch, since a step closes the gate: when two fingers land together on
        // both footprints, the first one steps and the second is skipped.
        if (!tapGate_) continue;
        if (left_->boundingBox().containsPoint(point) && leftAllowed_) stepLeft();
        if (right_->boundingBox().containsPoint(point) && rightAllowed_) stepRight();
    }
}

void Phase1_toddle_trail::stepLeft() {
    leftAllowed_ = false;
    walkState_ = kAfterLeft;
    rightAllowed_ = true;
    tapGate_ = false;
    ++leftSteps_;
    // The first step starts from standing; later left steps start with the right foot forward and
    // need the animation that passes from right to left. stepRight needs no such choice, because a
    // left step always comes before it.
    const char* animation = firstStepDone_ ? "walk_right_to_left" : "walk_left";
    firstStepDone_ = true;
    takeStep(left_, right_, animation, 0.8f, "left leg.mp3");
}

void Phase1_toddle_trail::stepRight() {
    walkState_ = kAfterRight;
    leftAllowed_ = true;
    tapGate_ = false;
    rightAllowed_ = false;
    takeStep(right_, left_, "walk_left_to_right", 1.2f, "right leg.mp3");
}

void Phase1_toddle_trail::takeStep(eng::Sprite* pressed, eng::Sprite* hinted, const char* animation,
                                   float blinkDelay, const char* sound) {
    // Pending idle timers go first; otherwise one could fire during the step and queue an idle
    // animation or reset the speed. The new p1_eyeBlink timer below restarts the cycle.
    cancelIdleCycle();
    float m = eng::fm();
    // Ends the hint bounce on this footprint, which would otherwise fight the press effect over
    // the scale. The bounce moves to the other footprint.
    pressed->stopAllActions();
    pressed->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.2f, m * 0.8f), eng::ScaleTo::create(0.2f, m)}));
    scheduleOnce(&Phase1_toddle_trail::comlateStep, kTapGateSeconds);
    hinted->runAction(hintPulse(0.5f));

    // The walk plays at double speed; p1_eyeBlink puts the speed back to 1 after blinkDelay.
    baby_->setTimeScale(2);
    kit::resetBaby(baby_);
    baby_->addAnimation(0, animation, false);
    scheduleOnce(&Phase1_toddle_trail::p1_eyeBlink, blinkDelay);
    // The baby moves 10 design units down the screen, starting 0.8 s into the step.
    baby_->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.8f),
                               eng::MoveBy::create(0.5f, {0, -kStepDesignUnits * eng::fy()})}));

    eng::audio().playEffect(sound);
    scheduleOnce(&Phase1_toddle_trail::p1_goodSound, 0.1f);
}

void Phase1_toddle_trail::p1_goodSound(float) {
    // Even draws pick a compliment; odd ones keep the step silent.
    static constexpr std::array<const char*, 6> kCompliments = {"good .mp3",    "doing good .mp3",
                                                                "amazing .mp3", "nice job .mp3",
                                                                "awesome .mp3", "weldone .mp3"};
    // r runs from 0 to 11. The six even values map to entries 0 to 5, so 8 plays entry 4, "awesome
    // .mp3", while 7 plays nothing.
    unsigned r = eng::random().next() % 12;
    if (r % 2 == 0) eng::audio().playEffect(kCompliments[r / 2]);
}

void Phase1_toddle_trail::onTouchesEnded(const std::vector<eng::Touch*>&) {
    // Only left steps count, so the level ends on a left step without waiting for a closing right
    // one.
    if (leftSteps_ == kLeftStepsToComplete) complete();
}

void Phase1_toddle_trail::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    // A touch taken away by the system counts as a lift, so the final step still completes the
    // level.
    onTouchesEnded(touches);
}

void Phase1_toddle_trail::complete() {
    // Needed for the exit as well as the picture: a p1_idealFun left pending would clear all
    // timers, including the jump to the level screen set below.
    cancelIdleCycle();
    auto& audio = eng::audio();
    // Silences a compliment or footstep still playing; it has to run before the closing sounds
    // start, or it would cut them off.
    audio.stopAllEffects();
    left_->stopAllActions();
    right_->stopAllActions();
    baby_->addAnimation(0, "after_complet_view", true);
    setTouchEnabled(false);
    audio.playEffect("wow you almost learnt it.mp3");
    audio.playEffect("particle.mp3");
    auto particle = eng::ParticleNode::create("Gift_View_Done_Particle.plist");
    particle->setScale(eng::fm());
    particle->setPosition(eng::designPoint(384, 1200));
    addChild(particle, 500);
    p1_settingpanel->tabtool();
    completeLevel(1);
    scheduleOnce(&Phase1_toddle_trail::p1_jump_level_screen, 5.0f);
}

void Phase1_toddle_trail::p1_jump_level_screen(float) {
    unscheduleAllCallbacks();
    eng::director().replaceScene(levelscreen::scene());
}

// Names the three idle timers instead of clearing everything, so a pending compliment or the timer
// that reopens the tap gate survives.
void Phase1_toddle_trail::cancelIdleCycle() {
    unschedule(&Phase1_toddle_trail::p1_eyeBlink);
    unschedule(&Phase1_toddle_trail::p1_Ideal);
    unschedule(&Phase1_toddle_trail::p1_idealFun);
}

void Phase1_toddle_trail::queueIdle(const char* const (&byState)[3]) {
    // walkState_ is the index, so each list must keep the same order: standing, after a left step,
    // after a right step.
    baby_->addAnimation(0, byState[walkState_], false);
}

void Phase1_toddle_trail::p1_eyeBlink(float) {
    baby_->setTimeScale(1);
    queueIdle({"happy_idle_eyeblink", "walk_left_idel_eyeblink", "walk_right_idel_eyeblink"});
    scheduleOnce(&Phase1_toddle_trail::p1_Ideal, 1.2f);
}

void Phase1_toddle_trail::p1_Ideal(float) {
    queueIdle({"happy_idle", "walk_left_idel", "walk_right_idel"});
    scheduleOnce(&Phase1_toddle_trail::p1_eyeBlink, 1.2f);
    // The blink due in 1.2 s brings p1_Ideal back at about the same moment as this timer, 2.4 s
    // from now. p1_idealFun settles the overlap by clearing all timers and leaving a single blink
    // to carry on the cycle.
    scheduleOnce(&Phase1_toddle_trail::p1_idealFun, 2.4f);
}

void Phase1_toddle_trail::p1_idealFun(float) {
    // Only this layer's timers: the corner menu keeps its own.
    unscheduleAllCallbacks();
    queueIdle({"happy_idle", "walk_left_idel_funny_movmet", "walk_right_idel_funny_movment"});
    scheduleOnce(&Phase1_toddle_trail::p1_eyeBlink, 1.2f);
}
