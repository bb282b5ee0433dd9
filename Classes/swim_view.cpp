/*
 * Runs a level in which a tap sends a seated baby into the water and drags then swim it to a far
 * wall and back. The baby stays near one spot while the world and two water strips slide past on
 * long moves that start paused; a stroke resumes them and lifting the finger pauses them again.
 * The phase and a few flags, shared by the touch handlers and the timed callbacks, decide what a
 * stroke does. Reaching a wall means that the finger lies on a hidden marker scrolling with the
 * world. Timed callbacks also change the idle moods and voices, so a step that starts one mood or
 * swim must first cancel the others.
 */
#include "Classes/swim_view.h"

#include "Classes/GameGlobals.h"
#include "Classes/HintAnimation.h"
#include "Classes/LevelKit.h"
#include "Classes/SettingPannel.h"
#include "Classes/demoClass.h"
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
#include <initializer_list>
#include <iterator>
#include <memory>

SettingPannel* setting1 = nullptr;

namespace {

using eng::Vec2;
using Phase = swim_view::Phase;

constexpr int kLevel = 11;
constexpr int kTrack = 0;

// The world is placed at this design point and stretched upright by fy + 0.2.
constexpr Vec2 kWorldAt{1, 480};
// Where the way out ends, in unscaled points.
constexpr float kWorldEndX = -3400;
// Once the world has scrolled this far the far wall's sign shows.
constexpr float kFarSignX = -3300;

// The wall markers meet the baby at the end of its crossing on every window:
// the world's scroll is unscaled while the baby swims at 300 fx out and 450 fx
// back, so each marker moves out by the baby's extra distance.
float farWallX() {
    // With fx = 1 the scroll ends with the marker at 3656 - 3400 = 256, 44 left of the baby at
    // 300. With fx = 1.5 the marker ends at 406 and the baby stands at 450, so the gap is still
    // 44.
    return 3656 + 300 * (eng::fx() - 1);
}
float startWallX() {
    // The factor is 449 rather than 450 because the world itself comes to rest at 1 * fx, which
    // supplies the last unit. With fx = 1.5 the marker ends at 594.5 + 1.5 = 596 and the baby at
    // 675, the same gap of 79 as with fx = 1 (371 and 450).
    return 370 + 449 * (eng::fx() - 1);
}

// The baby's places, in design points.
constexpr Vec2 kSeatedAt{80, 460};
constexpr Vec2 kInWaterAt{300, 300};
constexpr Vec2 kTurnFarAt{465, 300};
constexpr Vec2 kSwimBackAt{450, 300};
constexpr float kStandingY = 300;
constexpr float kBabyScale = 0.4f;

// Timings, in seconds.
constexpr float kStartVoiceDelay = 1.0f;
constexpr float kTapVoiceDelay = 6.0f;
constexpr float kSeatedHappyEvery = 3.2f;
// Just after the third happy tick: those fall at 3.2, 6.4 and 9.6 s, then the sad tick at 9.9 s
// cancels the happy callback and the baby stays sad until it is touched.
constexpr float kSeatedSadEvery = 9.9f;
constexpr float kStandingEvery = 0.65f;
constexpr float kSadAfter = 10.0f;
constexpr float kHappyRepeat = 15.0f;
constexpr float kSadRepeat = 28.0f;
constexpr float kStrokeEvery = 0.7f;
constexpr float kComplimentDelay = 3.0f;
constexpr float kMovesDelay = 0.1f;
constexpr float kStandingCheckEvery = 2.5f;
constexpr float kDiveEnds = 1.7f;
// Shorter than the 2.7 s turning sequence in turnAbout, so touches return while the baby is still
// on its last move.
constexpr float kTurnLock = 2.0f;
// Later than the end of the 2.7 s turning sequence, so the idle pose replaces the animation once
// the baby has stopped moving.
constexpr float kTurnSettles = 4.0f;
constexpr float kLeaveDelay = 5.0f;

// Sounds.
constexpr const char* kStartVoice = "phase11_baby wants to learn swimming let's help the baby.mp3";
constexpr const char* kTapVoice = "phase11_tap on the baby for diving .mp3";
constexpr const char* kSlideVoice = "phase11_let's slide the baby .mp3";
constexpr const char* kHappyIdle = "happy idle 1.mp3";
constexpr const char* kSadIdle = "Sad idle 1.mp3";
constexpr const char* kSplash = "water splash.mp3";
constexpr const char* kCareful = "be careful .mp3";
constexpr const char* kSwimSound = "baby swim.mp3";
constexpr const char* kTurnVoice = "good 1 .mp3";
constexpr const char* kGoodJob = "phase11_god job .mp3";
constexpr const char* kCompliments[] = {
    kGoodJob, "phase11_lovely .mp3", "phase11_baby loves it .mp3", "phase11_baby is enjoying .mp3",
    "phase11_take it easy .mp3"};

// Animations of the baby's skeleton.
constexpr const char* kSeatedHappy = "seting_idel_happy";
constexpr const char* kSwimming = "swimming_ani";
constexpr const char* kSwimmingBlink = "swimming ani ( eyeblink )";
// A per-frame draw leaving this remainder of kBlinkOdds queues a blink.
constexpr unsigned kBlinkOdds = 50;
constexpr unsigned kBlinkDraw = 24;

// A forever loop: move to `to` in `seconds`, jump to `from`, at `speed`.
struct Drift {
    // The first leg starts wherever the piece was placed, and `from` applies from the second leg
    // on. The first cloud goes from 401 to 1000, jumps to -200 and then crosses the full 1200 each
    // time.
    Vec2 to;
    float seconds;
    Vec2 from;
    // A factor on the loop's rate, not a duration: 10 s at 0.35 takes about 28.6 s.
    float speed = 1;
};

struct ScreenPiece {
    const char* image;
    Vec2 at;
    int z;
    bool visible = true;
    const Drift* drift = nullptr;
};

constexpr Drift kSurfaceDrift{{-1265, 182}, 50, {2100, 182}};
constexpr Drift kUpperWaterDrift{{-250, 398}, 50, {1024, 398}};
constexpr Drift kSparkleDrift{{-600, 492}, 20, {800, 492}};
constexpr Drift kCloud1Drift{{1000, 907}, 10, {-200, 907}, 0.35f};
constexpr Drift kCloud2Drift{{1000, 970}, 12, {-200, 970}, 0.9f};
constexpr Drift kCloud3Drift{{1000, 970}, 15, {-200, 970}, 0.7f};

// These values are row indexes into kScreenPieces. Reordering its first four rows without changing
// this list would hand the wrong sprites to the water, sign and strip pointers.
enum ScreenIndex { kWater1, kWater2, kFarSign, kHiddenStrip };

// Screen-fixed pieces in the scene layer, scaled (fx, fy); the first four are
// the ones the level drives (ScreenIndex).
constexpr ScreenPiece kScreenPieces[] = {
    {"swim_new_water_ipad.png", {1024, 200}, 17},
    {"swim_new_water_ipad.png", {3072, 200}, 17},
    {"swimv_end.png", {755, 290}, 50, false},
    {"swimv_6swimming_up_animation.png", {2000, 473}, 10, false},
    {"swim_effect_new.png", {1024, 182}, 15, true, &kSurfaceDrift},
    {"upper_water_animation.png", {1024, 398}, 50, true, &kUpperWaterDrift},
    {"swim_effect_sv.png", {800, 492}, 14, true, &kSparkleDrift},
    {"swimv_cloud1.png", {401, 907}, 0, true, &kCloud1Drift},
    {"swimv_cloud2.png", {711, 970}, 0, true, &kCloud2Drift},
    {"swimv_cloud3.png", {10, 948}, 0, true, &kCloud3Drift},
};

eng::Ptr<eng::Action> drifting(const Drift& d) {
    // The Place step takes no time, so the jump back happens between two moves and the piece seems
    // to flow in one direction.
    eng::Ptr<eng::Action> loop = eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveTo::create(d.seconds, eng::designPoint(d.to.x, d.to.y)),
                               eng::Place::create(eng::designPoint(d.from.x, d.from.y))}));
    if (d.speed == 1) return loop;
    return eng::Speed::create(loop, d.speed);
}

// Children of the world, in its own unscaled units.
struct WorldPiece {
    const char* image;
    Vec2 at;
    int z = 0;
};

constexpr Vec2 kPipesAt[] = {{652, -120}, {1383, -120}, {2140, -120}, {2868, -120}, {3596, -120}};

unsigned play(const char* file) {
    return eng::audio().playEffect(file);
}

// Stops the effect `id` names, if any, and forgets it.
void stop(unsigned& id) {
    // Zero stands for no sound, which makes a second stop of the same id harmless.
    if (id == 0) return;
    eng::audio().stopEffect(id);
    id = 0;
}

bool randomBit() {
    return (eng::random().next() & 1) == 1;
}

bool isTallPhoneWindow() {
    eng::Size win = eng::director().winSize();
    // An exact match on both sides, so any other window size gives false; swimOutStroke uses the
    // answer to choose which water strips scroll.
    return win.width == 640 && win.height == 960;
}

eng::Vec2 touchPoint(const eng::Layer& layer, const eng::Touch* touch) {
    return layer.convertToNodeSpace(touch->location());
}

}  // namespace

eng::Ptr<eng::Scene> swim_view::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<swim_view> swim_view::create() {
    return eng::createBuilt<swim_view>();
}

bool swim_view::init() {
    // Emptied before the build steps below load their images, so the new sprites' textures are not
    // dropped from the cache straight away.
    eng::textureCache().removeAll();
    manage_lavel = true;
    go_to_page1 = false;
    setTouchEnabled(true);

    buildWorld();
    buildScreenPieces();
    buildBaby();
    buildMenus();

    // Both voices are one-shots that a touch on the baby cancels; enterWater also stops them if
    // they are already playing.
    scheduleOnce(&swim_view::start_sound, kStartVoiceDelay);
    scheduleOnce(&swim_view::sound_tap_on_baby, kTapVoiceDelay);
    schedule(&swim_view::set_babycharacter, kSeatedHappyEvery);
    schedule(&swim_view::set_babycharacter_sad, kSeatedSadEvery);
    return true;
}

void swim_view::onEnter() {
    eng::Layer::onEnter();
    // The level's own request follows the level switch's, which come after
    // the scene is built.
    demoClass::ORBPromotion_HideMoreButton();
}

void swim_view::buildWorld() {
    // An empty sprite: its children sit in its own unscaled units.
    auto world = std::make_shared<eng::Sprite>();
    // The width stays at 1 so that scroll distances and marker positions share one unit; only the
    // height follows the window.
    world->setScale(1, eng::fy() + 0.2f);
    world->setPosition(eng::designPoint(kWorldAt.x, kWorldAt.y));
    // The member is a plain pointer for later use, while the parent's child list keeps the node
    // alive. The other node members here are kept the same way.
    world_ = world.get();
    addChild(world, 0);

    auto add = [this](const char* image, Vec2 at, int z = 0) {
        auto sprite = eng::Sprite::create(image);
        sprite->setPosition(at);
        eng::Sprite* raw = sprite.get();
        world_->addChild(sprite, z);
        return raw;
    };
    add("swim_new_1024.png", {1024, 0});
    eng::Sprite* farPool = add("swim_new_2_1024.png", {3070, 0});
    farPool->setFlippedX(true);
    farPool->setScaleX(eng::fx() + 0.2f);
    add("swim_5swimming_stand.png", {27, -220});
    for (Vec2 at : kPipesAt) add("swimv_2raund_pipe.png", at);
    startMarker_ = add("sv_hidden_bounding.png", {startWallX(), 0});
    farMarker_ = add("sv_hidden_bounding.png", {farWallX(), 0});
    // Invisible but still effective: onWall tests their geometry and does not look at visibility.
    startMarker_->setVisible(false);
    farMarker_->setVisible(false);
    endPost_ = add("swimv_end.png", {5000, 340}, 10000000);
    endPost_->setScaleY(4.0f);
}

void swim_view::buildScreenPieces() {
    std::array<eng::Sprite*, std::size(kScreenPieces)> made{};
    for (std::size_t i = 0; i < std::size(kScreenPieces); ++i) {
        const ScreenPiece& piece = kScreenPieces[i];
        auto sprite = eng::Sprite::create(piece.image);
        sprite->setPosition(eng::designPoint(piece.at.x, piece.at.y));
        sprite->setScale(eng::fx(), eng::fy());
        sprite->setVisible(piece.visible);
        if (piece.drift) sprite->runAction(drifting(*piece.drift));
        // The row number is kept as the array index, which is what lets ScreenIndex pick out the
        // driven pieces after the loop.
        made[i] = sprite.get();
        addChild(sprite, piece.z);
    }
    water1_ = made[kWater1];
    water2_ = made[kWater2];
    farSign_ = made[kFarSign];
    hiddenStrip_ = made[kHiddenStrip];

    auto particle = eng::ParticleNode::create("Full_Screen_Particle.plist");
    particle->setPosition(eng::director().winSize().width / 2, 1000 * eng::fy());
    particle->setScale(eng::fx(), eng::fy());
    // Created stopped: it starts only at completion.
    particle->stopSystem();
    particle_ = particle.get();
    addChild(particle, 100);
}

void swim_view::buildBaby() {
    auto baby = eng::SkeletonNode::create("swimming view.json", "swimming view.atlas", 1);
    baby_ = baby.get();
    baby_->setAnimation(kTrack, kSeatedHappy, true);
    baby_->setTimeScale(1);
    baby_->setPosition(eng::designPoint(kSeatedAt.x, kSeatedAt.y));
    baby_->setScale(eng::fm() * kBabyScale);
    // Layer 16 lies between the surface effect at 15 and the water strips at 17, so the strips are
    // drawn over the baby.
    addChild(baby, 16);
}

void swim_view::buildMenus() {
    auto panel = SettingPannel::create();
    settingPannel_ = panel.get();
    addChild(panel, 1);
    kit::publish(setting1, settingPannel_);
    // Never shown in this level; it only takes part in touch dispatch.
    addChild(HintAnimation::create());
}

// --- voice cues --------------------------------------------------------------

void swim_view::start_sound(float) {
    // The id is kept so that enterWater can cut the voice short when the baby goes in.
    startVoice_ = play(kStartVoice);
}

void swim_view::sound_tap_on_baby(float) {
    tapVoice_ = play(kTapVoice);
}

void swim_view::slide_baby(float) {
    play(kSlideVoice);
}

void swim_view::random_appriciation_sound(float) {
    play(kCompliments[eng::random().next() % std::size(kCompliments)]);
}

void swim_view::happy_idal_sound(float) {
    // Stopping both moods first keeps a repeat from overlapping the cue before it, and sets both
    // ids to zero before the new one is stored.
    stopIdleSounds();
    happySound_ = play(kHappyIdle);
}

void swim_view::sad_idal_sound(float) {
    stopIdleSounds();
    sadSound_ = play(kSadIdle);
}

void swim_view::stopIdleSounds() {
    stop(happySound_);
    stop(sadSound_);
}

void swim_view::cancelIdleSoundRepeats() {
    unschedule(&swim_view::happy_idal_sound);
    unschedule(&swim_view::sad_idal_sound);
}

// --- the baby's idles ----------------------------------------------------------

void swim_view::setLooping(const char* ifOne, const char* ifZero) {
    // A fair coin picks the plain or the blinking clip. The callers run on a timer, so the choice
    // is made afresh at each tick and blinks come irregularly.
    baby_->setAnimation(kTrack, randomBit() ? ifOne : ifZero, true);
    baby_->setTimeScale(1);
}

void swim_view::set_babycharacter(float) {
    baby_->clearTrack(kTrack);
    setLooping(kSeatedHappy, "seting_idel_happy_eyeblink");
    stopIdleSounds();
    happySound_ = play(kHappyIdle);
}

void swim_view::set_babycharacter_sad(float) {
    // Without this the next happy tick, at most 3.2 s away, would turn the sad baby cheerful
    // again.
    unschedule(&swim_view::set_babycharacter);
    baby_->clearTrack(kTrack);
    setLooping("seting_idel_sad", "seting_idel_sad_eyeblink");
    stopIdleSounds();
    sadSound_ = play(kSadIdle);
}

void swim_view::call_standing_idel_Animation(float) {
    // The sad loop's cue is cancelled too, so it never comes over the happy one.
    standInMood(&swim_view::standing_idel_Animation,
                {&swim_view::animation_last_end, &swim_view::sad_idal_sound}, happySound_,
                kHappyIdle, &swim_view::happy_idal_sound, kHappyRepeat);
}

void swim_view::standing_idel_Animation(float) {
    standLooping("standing_water_happy_idel_eyeblink", "standing_water_happy", false);
}

void swim_view::call_standing_idel_Animation_sad(float) {
    // The cancelled steps are the pending happy start, its pose loop and its repeating cue; a
    // survivor would replace the sad pose or sound at its next tick.
    standInMood(&swim_view::Animation_standing_water_sad,
                {&swim_view::call_standing_idel_Animation, &swim_view::standing_idel_Animation,
                 &swim_view::happy_idal_sound},
                sadSound_, kSadIdle, &swim_view::sad_idal_sound, kSadRepeat);
}

void swim_view::Animation_standing_water_sad(float) {
    standLooping("standing_water_sad_idel_eyeblink", "standing_water_sad", true);
}

void swim_view::standInMood(Step loop, std::initializer_list<Step> cancels, unsigned& cueId,
                            const char* cue, Step repeat, float repeatEvery) {
    // Starts one mood's pose loop, removes the other mood's callbacks and swaps the sound. The
    // loop redraws its clip every 0.65 s until something unschedules it.
    schedule(loop, kStandingEvery);
    for (Step step : cancels) unschedule(step);
    stopIdleSounds();
    // Must follow stopIdleSounds, since `cueId` refers to one of the two ids which that call sets
    // to zero.
    cueId = play(cue);
    schedule(repeat, repeatEvery);
}

void swim_view::standLooping(const char* ifOne, const char* ifZero, bool slotsReset) {
    baby_->clearTrack(kTrack);
    if (slotsReset) baby_->setSlotsToSetupPose();
    setLooping(ifOne, ifZero);
    // Puts the baby back at swimming height, because a pose change can come while its position was
    // last set by another step.
    baby_->setPositionY(kStandingY * eng::fy());
}

void swim_view::animation_last_end(float) {
    // Ends a dive or a turn with a calm looping pose. Unlike the mood loops it sets one clip,
    // picks nothing at random and plays no sound.
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    baby_->setAnimation(kTrack, "idel_happy", true);
    baby_->setTimeScale(1);
    baby_->setPositionY(kStandingY * eng::fy());
}

void swim_view::cancelStandingIdles() {
    // Covers the two poses and their delayed starts but not the repeating cues;
    // cancelIdleSoundRepeats removes those.
    unschedule(&swim_view::call_standing_idel_Animation);
    unschedule(&swim_view::standing_idel_Animation);
    unschedule(&swim_view::call_standing_idel_Animation_sad);
    unschedule(&swim_view::Animation_standing_water_sad);
}

// --- touches -----------------------------------------------------------------

void swim_view::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        // The box is in the layer's space, so the touch is converted first. A touch that begins
        // elsewhere changes no state here.
        if (!baby_->boundingBox().containsPoint(touchPoint(*this, touch))) continue;
        touchOnBaby_ = true;
        // Reopened for each new touch on the baby, which is what allows one stroke per touch.
        forwardGuardOpen_ = true;
        returnGuardOpen_ = true;
        unschedule(&swim_view::start_sound);
        unschedule(&swim_view::sound_tap_on_baby);
        cancelStandingIdles();
        unschedule(&swim_view::animation_last_end);
        // A touch while the baby is seated puts it in the water and allows no stroke yet; a later
        // touch on it starts the swimming.
        if (!tryStroke()) enterWater();
    }
}

bool swim_view::tryStroke() {
    if (!inWater_) return false;
    strokeAllowed_ = true;
    return true;
}

void swim_view::enterWater() {
    inWater_ = true;
    // Seated here means that no stroke has been made yet. It holds after the baby is in the water,
    // and forwardStroke uses it to recognise the first stroke.
    phase_ = Phase::Seated;
    completedOnce_ = false;
    turned_ = false;
    baby_->runAction(eng::MoveTo::create(1.5f, eng::designPoint(kInWaterAt.x, kInWaterAt.y)));
    unschedule(&swim_view::set_babycharacter);
    unschedule(&swim_view::set_babycharacter_sad);
    stopIdleSounds();
    baby_->clearTrack(kTrack);
    baby_->setSlotsToSetupPose();
    baby_->setAnimation(kTrack, "seting to eanter water", false);
    baby_->setTimeScale(1);
    scheduleUpdate();
    scheduleOnce(&swim_view::call_standing_idel_Animation, 1.0f);
    // Without a stroke the happy pose starts after 1 s and gives way to the sad one at 10 s.
    scheduleOnce(&swim_view::call_standing_idel_Animation_sad, kSadAfter);
    stop(startVoice_);
    stop(tapVoice_);
    play(kSplash);
    play(kCareful);
    scheduleOnce(&swim_view::slide_baby, 2.0f);
}

void swim_view::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        if (!strokeAllowed_) continue;
        Vec2 point = touchPoint(*this, touch);
        // Each block runs once per stroke, at its first move.
        if (forwardGuardOpen_) {
            // Closed at once, so further moves of the same finger neither restart the swim nor
            // test the wall again; the scenery simply keeps sliding until the finger lifts.
            forwardGuardOpen_ = false;
            if (!turned_) forwardStroke(point);
        }
        if (returnGuardOpen_) {
            returnGuardOpen_ = false;
            if (phase_ == Phase::SwimmingBack) returnStroke(point);
        }
    }
}

void swim_view::forwardStroke(Vec2 point) {
    if (phase_ == Phase::Seated) {
        firstStroke();
    } else {
        swimOutStroke();
    }
    // Tested after the stroke has been handled, because turnAbout ends the stroke and so pauses
    // the scenery that the stroke has just resumed.
    if (onWall(farMarker_, point)) turnAbout();
}

void swim_view::firstStroke() {
    phase_ = Phase::SwimmingOut;
    // The first stroke only prepares the moves, which are created paused 0.1 s later; the
    // scrolling itself starts with the next stroke.
    scheduleOnce(&swim_view::baby_move_swim, kMovesDelay);
    schedule(&swim_view::Get_baby_position, kStandingCheckEvery);
    scheduleOnce(&swim_view::animation_last_end, kDiveEnds);
    unschedule(&swim_view::swiming_Animation);
    cancelStandingIdles();
}

void swim_view::swimOutStroke() {
    // A stroke quicker than the first one's 0.1 s start would otherwise cancel
    // the moves for good: start them now so this stroke already scrolls.
    if (isScheduled(&swim_view::baby_move_swim)) {
        unschedule(&swim_view::baby_move_swim);
        baby_move_swim();
    }
    // Has to come after the early start above, since startSceneryMoves finishes by pausing
    // everything. The second strip joins the way out only in a 640 by 960 window.
    resumeScenery(isTallPhoneWindow());
    cancelStandingIdles();
    cancelIdleSoundRepeats();
    startSwimmingLoop();
}

void swim_view::startSwimmingLoop() {
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    baby_->setPositionY(kStandingY * eng::fy());
    // Timed from the stroke's start and not cancelled by a lift, so the praise can be heard after
    // the finger is gone.
    scheduleOnce(&swim_view::random_appriciation_sound, kComplimentDelay);
    // Repeats one short clip every 0.7 s for as long as the finger stays down; onTouchesEnded
    // unschedules it.
    schedule(&swim_view::swiming_Animation, kStrokeEvery);
}

void swim_view::turnAbout() {
    setTouchEnabled(false);
    phase_ = Phase::Turning;
    unschedule(&swim_view::baby_move_swim);
    unschedule(&swim_view::swiming_Animation);
    // Swims to the wall, mirrors the baby with a negative x scale so it faces back, then settles
    // at the return spot: 1.5 + 0.2 + 1.0 = 2.7 s in all.
    baby_->runAction(eng::Sequence::create(
        {eng::MoveTo::create(1.5f, eng::designPoint(kTurnFarAt.x, kTurnFarAt.y)),
         eng::ScaleTo::create(0.2f, -kBabyScale * eng::fx(), 0.35f * eng::fy()),
         eng::MoveTo::create(1.0f, eng::designPoint(kSwimBackAt.x, kSwimBackAt.y))}));
    scheduleOnce(&swim_view::animation_last_end, kTurnSettles);
    // In this order: the phase is set before touches come back.
    scheduleOnce(&swim_view::delay_action, kTurnLock);
    scheduleOnce(&swim_view::touch_enable, kTurnLock);
    // Keeps forwardStroke from running on the way back, where the forward guard still opens with
    // each touch.
    turned_ = true;
    // Touches are off, so this stroke's lift never arrives: end it here.
    endStroke();
}

void swim_view::returnStroke(Vec2 point) {
    if (backSwimStarted_) {
        resumeScenery(true);
        unschedule(&swim_view::swiming_Animation);
        farSign_->runAction(
            eng::Sequence::create({eng::DelayTime::create(0.1f), eng::Hide::create()}));
        startSwimmingLoop();
        cancelIdleSoundRepeats();
    } else {
        // As on the way out, the first return stroke only sets up the paused moves; later ones
        // resume them.
        backSwimStarted_ = true;
        scheduleOnce(&swim_view::baby_back_swim, kMovesDelay);
    }
    if (onWall(startMarker_, point)) complete();
}

bool swim_view::onWall(const eng::Sprite* marker, Vec2 worldPoint) {
    eng::Size size = marker->getContentSize();
    // Converting the point into the marker's own space takes care of the world's scroll and
    // stretch, so the plain content size can be used.
    return eng::Rect(0, 0, size.width, size.height)
        .containsPoint(marker->convertToNodeSpace(worldPoint));
}

void swim_view::onTouchesEnded(const std::vector<eng::Touch*>&) {
    // Done for any lifted finger, before the check for a touch on the baby, so the scenery cannot
    // keep sliding after a lift.
    pauseScenery();
    unschedule(&swim_view::swiming_Animation);
    stop(swimSound_);
    if (!touchOnBaby_) return;
    touchOnBaby_ = false;
    // Set by Get_baby_position 2.5 s after the first stroke. From then on a lift brings back the
    // happy standing mood and restarts the 10 s countdown to the sad one.
    if (standingCheck_) {
        unschedule(&swim_view::call_standing_idel_Animation);
        unschedule(&swim_view::standing_idel_Animation);
        call_standing_idel_Animation();
        scheduleOnce(&swim_view::call_standing_idel_Animation_sad, kSadAfter);
    }
    strokeAllowed_ = false;
    forwardGuardOpen_ = false;
    returnGuardOpen_ = false;
}

void swim_view::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    // Treated as a lift; otherwise the scenery would go on scrolling with no finger down.
    onTouchesEnded(touches);
}

void swim_view::endStroke() {
    // Clears the same stroke state as a lift but starts no standing mood, because turnAbout has
    // already scheduled the pose that follows.
    pauseScenery();
    stop(swimSound_);
    strokeAllowed_ = false;
    touchOnBaby_ = false;
    forwardGuardOpen_ = false;
    returnGuardOpen_ = false;
}

// --- the swim ----------------------------------------------------------------

void swim_view::pauseScenery() {
    // A paused move keeps its progress, so the next stroke continues from the same place instead
    // of starting over.
    world_->pause();
    water1_->pause();
    water2_->pause();
    hiddenStrip_->pause();
}

void swim_view::resumeScenery(bool withWater2) {
    world_->resume();
    water1_->resume();
    if (withWater2) water2_->resume();
    hiddenStrip_->resume();
}

void swim_view::startSceneryMoves(float worldX, float water1X, float water2X) {
    // Started paused: they advance only while a stroke resumes them, and each
    // replaces the last from wherever its node stands.
    world_->runAction(eng::MoveTo::create(kSwimTime, {worldX, kWorldAt.y * eng::fy()}));
    water1_->runAction(eng::MoveTo::create(kSwimTime, eng::designPoint(water1X, 200)));
    water2_->runAction(eng::MoveTo::create(kSwimTime, eng::designPoint(water2X, 200)));
    pauseScenery();
}

void swim_view::baby_move_swim(float) {
    if (phase_ != Phase::SwimmingOut) return;
    // Both strips have 2048 to travel, from 1024 to -1024 and from 3072 to 1024, which matches the
    // spacing between them.
    startSceneryMoves(kWorldEndX, -1024, 1024);
    cancelStandingIdles();
    baby_->clearTrack(kTrack);
    baby_->setSlotsToSetupPose();
    baby_->setTimeScale(0.5f);
    baby_->setAnimation(kTrack, "standing_water_to_swimming", false);
}

void swim_view::baby_back_swim(float) {
    if (!backSwimStarted_) return;
    // Sends the scenery back to where buildWorld and the piece table placed it, the resting point
    // on which startWallX is based.
    startSceneryMoves(kWorldAt.x * eng::fx(), 1024, 3072);
}

void swim_view::swiming_Animation(float) {
    // Each tick also clears leftover idle sounds, seated moods and standing poses, since any of
    // their callbacks would replace the swimming clip.
    stopIdleSounds();
    unschedule(&swim_view::set_babycharacter);
    unschedule(&swim_view::set_babycharacter_sad);
    cancelStandingIdles();
    unschedule(&swim_view::animation_last_end);
    baby_->clearTrack(kTrack);
    baby_->setAnimation(kTrack, randomBit() ? kSwimming : kSwimmingBlink, false);
    baby_->setTimeScale(1);
    baby_->setPositionY(kStandingY * eng::fy());
    swimSound_ = play(kSwimSound);
}

void swim_view::update(float) {
    // The draw is made only while the plain clip plays. One frame in fifty queues a blink on
    // average, followed by the plain clip as a loop.
    if (baby_->currentAnimationName(kTrack) == kSwimming &&
        eng::random().next() % kBlinkOdds == kBlinkDraw) {
        baby_->addAnimation(kTrack, kSwimmingBlink, false);
        baby_->addAnimation(kTrack, kSwimming, true);
    }
    // The flag makes this happen once per swim. Early on the way back, at -3350 say, the world is
    // still past the limit, and without the flag the sign would reappear right after returnStroke
    // hides it.
    if (world_->getPositionX() <= kFarSignX && !farSignShown_) {
        farSignShown_ = true;
        farSign_->setVisible(true);
    }
}

void swim_view::Get_baby_position(float) {
    standingCheck_ = true;
}

void swim_view::delay_action(float) {
    // Opens the return half: until this value is set, a stroke's move does not reach returnStroke.
    phase_ = Phase::SwimmingBack;
    play(kTurnVoice);
}

void swim_view::touch_enable(float) {
    setTouchEnabled(true);
}

// --- completion ----------------------------------------------------------------

void swim_view::complete() {
    setTouchEnabled(false);
    // Undoes the mirroring from turnAbout, so the seated baby faces its first direction again.
    baby_->setScaleX(kBabyScale * eng::fx());
    baby_->setPosition(eng::designPoint(kSeatedAt.x, kSeatedAt.y));
    baby_->setRotation(0);
    standingCheck_ = false;
    kit::resetBaby(baby_, kSeatedHappy);
    baby_->setTimeScale(1);
    stopAllActions();
    // Drops every pending mood, voice and swim callback at once. The two timers below must be
    // scheduled after this or they would be lost with the rest.
    unscheduleAllCallbacks();
    backSwimStarted_ = false;
    strokeAllowed_ = false;
    turned_ = false;
    farSignShown_ = false;
    endPost_->setVisible(false);
    inWater_ = false;
    baby_->stopAllActions();
    // Gives the reward and plans the exit once per entry into the water; enterWater clears the
    // flag.
    if (!completedOnce_) {
        completedOnce_ = true;
        particle_->resetSystem();
        settingPannel_->tabtool();
        completeLevel(kLevel);
        play(kGoodJob);
        scheduleOnce(&swim_view::swim_jump_level, kLeaveDelay);
    }
    scheduleOnce(&swim_view::touch_enable, kLeaveDelay);
}

void swim_view::swim_jump_level(float) {
    eng::director().replaceScene(levelscreen::scene());
}
