/*
 * Runs the hugs level in two phases driven by touches and timers. First, counted upward steps of
 * one finger raise a picture number that swaps the texture of a sprite standing in for the hidden
 * skeleton; lifting early rewinds it. At the last picture the sprite grows, then
 * ShowCharacterAnimated brings the skeleton back large and opens the hit zones. From then on taps
 * on the face are kisses that raise the percentage until celebrate schedules the exit. standing_
 * separates the phases, stroke_ names the finger in control, and a touch stops the idle timer
 * while a lift starts it again.
 */
#include "Classes/Hugs_view.h"

#include "Classes/GameGlobals.h"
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
#include <cmath>
#include <cstdio>
#include <string>

SettingPannel* spHug = nullptr;

namespace {

using eng::Vec2;

constexpr int kLevel = 7;
constexpr int kTrack = 0;

// Timers, in seconds.
constexpr float kIdleEvery = 5.0f;
constexpr float kIdleAfterTouch = 6.0f;
constexpr float kBlinkEvery = 5.0f;
constexpr float kFaceTapPromptAt = 4.5f;
constexpr float kIdleVoiceAfter = 9.0f;
constexpr float kVoiceAfter = 1.0f;
constexpr float kAppreciationAfter = 0.1f;
constexpr float kAppreciationGap = 2.0f;
constexpr float kTouchesBackAfterRewind = 1.0f;
constexpr float kGrowSeconds = 3.0f;
constexpr float kLeaveAfter = 5.0f;
constexpr float kFrameSeconds = 0.1f;

// The stroke: a step counts when it is this much higher than the last point
// (vertical factor) and no farther sideways (horizontal factor).
constexpr float kStepUp = 10;
constexpr float kStepSideways = 15;

// Layout in design points.
constexpr Vec2 kArrowAt{529, 405};
constexpr Vec2 kArrowTop{549, 600};
constexpr Vec2 kArrowFoot{529, 205};
constexpr float kSeatedY = -20;
constexpr float kStandingY = -628;
constexpr float kGrowRise = 400;
constexpr float kHeartMoveLimit = 588;
constexpr Vec2 kParticleAt{384, 1100};
constexpr int kParticleZ = 5025300;

// The text has to match the image file names exactly, spelling included; the number runs from 0 to
// kLastFrame.
constexpr const char* kPictureFormat = "huge view-drag to stnad animation%d.png";
constexpr const char* kKissMark = "hugs_view_pink-kiss-mark-hi.png";
constexpr const char* kFinalHappy = "final_happy";

// Where the heart sits along the bar at each filled percent; at 95 it stays.
struct HeartStop {
    int percent;
    float x;
};
constexpr HeartStop kHeartStops[] = {
    {5, 208},  {10, 212}, {15, 233}, {20, 260}, {25, 286},  {30, 311}, {35, 330},
    {40, 355}, {45, 382}, {50, 407}, {55, 431}, {60, 454},  {65, 480}, {70, 504},
    {75, 530}, {80, 556}, {85, 579}, {90, 582}, {100, 585},
};

// A kiss mark turns by one of these, drawn at random.
constexpr float kKissTurns[] = {0, 180, 450, 20, 50};

constexpr const char* kFacePrompts[] = {"tap on the chicks .mp3", "tap on the fore head .mp3",
                                        "tap on the face .mp3"};

// The idle voice drawn 9 s after the prompt, by random % 3.
using Voice = void (Hugs_view::*)(float);
constexpr Voice kIdleVoices[] = {&Hugs_view::waiting_sound, &Hugs_view::where_r_u_sound,
                                 &Hugs_view::baby_wantstoplay_sound};

// The idle expressions, by random & 7: an eye roll loops its sound and its
// animation; the others blink once and then idle.
struct Expression {
    const char* loopSound;  // null: silent
    const char* first;
    const char* then;  // null: `first` loops
};
constexpr Expression kSad{nullptr, "Sad_idle_eyeblink", "Sad_idle"};
constexpr Expression kHappy{nullptr, "happy_idle_eyeblink", "happy_idle"};
constexpr Expression kRollSad{"eyeball_rotation_sad.mp3", "eyeball_rotation_sad", nullptr};
constexpr Expression kRollHappy{"eyeball_rotation_happy.mp3", "eyeball_rotation_happy", nullptr};
// The mask in idel_animation needs exactly eight rows here. Sad and happy fill three each and the
// two eye rolls one each, so a roll comes up in two of eight draws.
constexpr Expression kExpressions[] = {kSad, kHappy, kRollSad, kRollHappy,
                                       kSad, kHappy, kSad,     kHappy};

bool soundOn() {
    return sound_flag == 1;
}

void voice(const char* file) {
    if (soundOn()) eng::audio().playEffect(file);
}

std::string pictureName(int frame) {
    // The longest name, with a two-digit number, takes 39 characters and the terminator, so 64 is
    // enough.
    char name[64];
    std::snprintf(name, sizeof name, kPictureFormat, frame);
    return name;
}

eng::Ptr<eng::Sprite> onCanvas(const char* image, Vec2 at) {
    auto sprite = eng::Sprite::create(image);
    sprite->setPosition(eng::designPoint(at.x, at.y));
    sprite->setScale(eng::fx(), eng::fy());
    return sprite;
}

// A hit zone of zero size (before the baby stands) holds no point, although
// the engine's rectangles include their edges.
bool zoneHolds(const eng::Node* zone, Vec2 point) {
    eng::Rect box = zone->boundingBox();
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(point);
}

// Pictures `from` down to 0, one every 0.1 s.
eng::Animation descending(int from) {
    eng::Animation animation;
    animation.delayPerFrame = kFrameSeconds;
    for (int frame = from; frame >= 0; --frame) animation.frames.push_back(pictureName(frame));
    return animation;
}

}  // namespace

eng::Ptr<eng::Scene> Hugs_view::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<Hugs_view> Hugs_view::create() {
    return eng::createBuilt<Hugs_view>();
}

bool Hugs_view::init() {
    eng::textureCache().removeAll();
    manage_lavel = true;
    go_to_page1 = false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    voice("MOVE THE FINGER ON THE ARROW.mp3");
    demoClass::ORBPromotion_HideMoreButton();
    // First link of the idle voice chain, which a stroke begun in the meantime silences.
    scheduleOnce(&Hugs_view::before_facetap_sound, kFaceTapPromptAt);

    buildScenery();
    auto panel = SettingPannel::create();
    if (!panel) return false;
    // celebrate() reaches the panel through this global, so it must be set before touches can fill
    // the heart.
    kit::publish(spHug, panel.get());
    addChild(panel, 250);
    buildHeartBar();
    buildArrow();
    buildBaby();
    buildZones();
    buildStandUpPicture();

    schedule(&Hugs_view::idel_animation, kIdleEvery);
    schedule(&Hugs_view::EyeBlink, kBlinkEvery);
    return true;
}

void Hugs_view::buildScenery() {
    addChild(onCanvas("Background_Standing_ipad.png", {384, 512}), 0);
    addChild(onCanvas("carpets.png", {379, 146}), 0);
}

void Hugs_view::buildHeartBar() {
    auto back = onCanvas("hugs_view_progress_bar_back.png", {161, 933});
    // Anchored at its left middle, so the design point is the bar's left end rather than its
    // centre.
    back->setAnchorPoint({0, 0.5f});
    auto bar = eng::ProgressBar::create("hugs_view_progress_bar_fill.png");
    bar->setMidpoint({0, 0});
    // Change along x only, from a midpoint at the left, makes the fill grow sideways at full
    // height.
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 0);
    bar->setPercentage(0);
    bar_ = bar.get();
    back->addChild(bar, 10);
    addChild(back, 1000);

    auto heart = onCanvas("hugs_view_Heart-(2).png", {200, 930});
    heart_ = heart.get();
    addChild(heart, 10000);
}

void Hugs_view::buildArrow() {
    auto arrow = onCanvas("hugs_view_jiantou4.png", kArrowAt);
    arrow_ = arrow.get();
    addChild(arrow, 1000);
    // One round takes 1.7 s: a 1 s climb, a 0.5 s fade, a jump to the foot and a 0.2 s fade in.
    // The first climb starts at kArrowAt, later ones from the lower kArrowFoot.
    arrow_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveTo::create(1.0f, eng::designPoint(kArrowTop.x, kArrowTop.y)),
         eng::FadeOut::create(0.5f),
         eng::Place::create(eng::designPoint(kArrowFoot.x, kArrowFoot.y)),
         eng::FadeIn::create(0.2f)})));
}

void Hugs_view::buildBaby() {
    auto baby = eng::SkeletonNode::create("Hugs view.json", "Hugs view.atlas");
    baby_ = baby.get();
    baby_->addAnimation(kTrack, "Normal_idel_EB", false);
    baby_->setPosition(eng::director().winSize().width / 2, kSeatedY * eng::fy());
    baby_->setScale(eng::fm() * 0.7f);
    addChild(baby, 10);
}

void Hugs_view::buildZones() {
    struct ZoneRow {
        // The member pointer lets one loop create the three sprites and store each in its own
        // field.
        eng::Sprite* Hugs_view::*member;
        const char* image;
        Vec2 at;
        int z;
    };
    static constexpr ZoneRow kZones[] = {
        {&Hugs_view::faceZone_, "dumy.png", {408, 400}, 2000},
        {&Hugs_view::leftZone_, "left_dumy.png", {217, 418}, 20001},
        {&Hugs_view::rightZone_, "right_dumy.png", {593, 428}, 20001}};
    for (const ZoneRow& row : kZones) {
        auto zone = onCanvas(row.image, row.at);
        // Zero scale keeps zoneHolds() false until ShowCharacterAnimated() gives the zones a size.
        // They stay invisible even then; just their boxes are used.
        zone->setScale(0);
        zone->setVisible(false);
        this->*row.member = zone.get();
        addChild(zone, row.z);
    }
}

void Hugs_view::buildStandUpPicture() {
    auto picture = eng::Sprite::create(pictureName(0));
    eng::Size win = eng::director().winSize();
    picture->setPosition(win.width / 2, win.height / 2);
    picture->setScale(eng::fm() * 1.4f);
    picture->setVisible(false);
    // standUp() measures its growth movement from this resting place.
    pictureHome_ = picture->getPosition();
    picture_ = picture.get();
    addChild(picture, 200);
}

// ---- touches -------------------------------------------------------------------------------

void Hugs_view::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        Vec2 point = convertToNodeSpace(touch->location());
        // The stroke's own last point belongs to its finger.
        if (!stroke_) lastPoint_ = point;
        // No idle may replace the baby's animation while a finger is at work; restartIdle() brings
        // the timer back on lift.
        unschedule(&Hugs_view::idel_animation);
        // A kiss is tried first, and the two exclude each other through standing_: before the
        // stand-up a tap can only start a stroke, afterwards only kiss.
        if (!tryKiss(point)) tryStartStroke(*touch, point);
    }
}

bool Hugs_view::tryKiss(Vec2 point) {
    // standing_ is already true during the 3 s growth, but the zones still have no size then, so
    // taps in that time do nothing.
    if (!standing_ || !zoneHolds(faceZone_, point)) return false;
    // The side zones are cut out of the face zone: a point in both the face and a side zone is no
    // kiss.
    if (zoneHolds(leftZone_, point) || zoneHolds(rightZone_, point)) return false;
    kissedOnce_ = true;
    // The lock limits the spoken praise, not the kisses. With kisses at 0, 1 and 2.5 s, the first
    // and third schedule a voice, and the second still fills the heart.
    if (!appreciationLock_) {
        scheduleOnce(&Hugs_view::appreciation_on_kiss, kAppreciationAfter);
        appreciationLock_ = true;
        scheduleOnce(&Hugs_view::appreciation_sound_variable, kAppreciationGap);
    }
    voice("kiss_fx.mp3");
    kit::resetBaby(baby_, kFinalHappy);
    kissMark(point);
    fillHeart();
    // completed_ matters when several fingers land in one batch: the loop in onTouchesBegan() goes
    // on after celebrate(), and a further kiss must not celebrate again.
    if (percent_ >= 100 && !completed_) celebrate();
    return true;
}

bool Hugs_view::tryStartStroke(const eng::Touch& touch, Vec2 point) {
    // One finger at a time: while stroke_ is set, a second finger on the baby is ignored.
    if (standing_ || stroke_ || !baby_->boundingBox().containsPoint(point)) return false;
    // A rewind may outlast the second in which touches are off. From frame 12 it plays 13 pictures
    // in about 1.3 s, and a stroke begun before its end would have its pictures overwritten.
    if (picture_->getNumberOfRunningActions() > 0) return false;
    stroke_ = touch.id;
    return true;
}

void Hugs_view::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        // stroke_ is tested again for each touch because advance() can end the stroke in the
        // middle of a batch.
        if (!stroke_ || touch->id != *stroke_) continue;
        Vec2 point = convertToNodeSpace(touch->location());
        // lastPoint_ moves on only with a counted step, so slow movement adds up: with fy at 1,
        // three moves of 4 points reach 12 on the third and count once. A single jump of 50 points
        // also counts once.
        bool higher = point.y - lastPoint_.y > kStepUp * eng::fy();
        // Drift is measured from the last counted point too. A finger farther aside than the limit
        // makes no progress until it comes back within it.
        bool near = std::abs(point.x - lastPoint_.x) <= kStepSideways * eng::fx();
        if (higher && near) advance(point);
    }
}

void Hugs_view::advance(Vec2 point) {
    picture_->setVisible(true);
    baby_->setVisible(false);
    // Stays set for the rest of the level, even after a rewind, and keeps the waiting voices
    // quiet.
    strokeStarted_ = true;
    lastPoint_ = point;
    showFrame(++frame_);
    // Counting starts at picture 0, so 39 counted steps reach the last one.
    if (frame_ == kLastFrame) standUp();
}

void Hugs_view::standUp() {
    unschedule(&Hugs_view::idel_animation);
    arrow_->setVisible(false);
    standing_ = true;
    // Releasing the finger here keeps its later lift from rewinding the finished stand-up.
    stroke_.reset();
    // y grows upward, so the subtraction lowers the picture's centre by 400 design points while it
    // swells from scale 1.4 to 2.4.
    Vec2 top{pictureHome_.x, pictureHome_.y - kGrowRise * eng::fy()};
    picture_->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kGrowSeconds, top),
                             eng::ScaleTo::create(kGrowSeconds, eng::fm() * 2.4f)}),
         eng::CallFunc::create([this] { ShowCharacterAnimated(); })}));
}

void Hugs_view::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        if (stroke_ && touch->id == *stroke_) rewind();
        // Any lifted finger restarts the wait, not just the stroke's. The next idle comes 6 s
        // after the latest lift, and later ones keep that interval instead of the first 5 s.
        restartIdle(kIdleAfterTouch);
    }
}

void Hugs_view::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    onTouchesEnded(touches);
}

// The stroke ended before the last picture: the baby sinks back to the first.
void Hugs_view::rewind() {
    // Touches stay off until animated_baby_display() runs. A tap on the baby without a counted
    // step passes through here as well and costs the same second.
    setTouchEnabled(false);
    // Must be built before frame_ is cleared below, because the rewind starts from the picture
    // reached.
    auto back = eng::EaseBackInOut::create(eng::Animate::create(descending(frame_)));
    // A picture still blinking is left as it is.
    if (picture_->getNumberOfRunningActions() == 0) picture_->runAction(back);
    frame_ = 0;
    stroke_.reset();
    scheduleOnce(&Hugs_view::animated_baby_display, kTouchesBackAfterRewind);
}

void Hugs_view::animated_baby_display(float) {
    setTouchEnabled(true);
    picture_->setVisible(false);
    baby_->setVisible(true);
}

void Hugs_view::restartIdle(float interval) {
    // Removing the old timer first lets the new interval take its place.
    unschedule(&Hugs_view::idel_animation);
    schedule(&Hugs_view::idel_animation, interval);
}

void Hugs_view::showFrame(int frame) {
    picture_->setTexture(pictureName(frame));
}

// ---- kisses --------------------------------------------------------------------------------

void Hugs_view::kissMark(Vec2 point) {
    auto mark = eng::Sprite::create(kKissMark);
    mark->setPosition(point);
    mark->setScale(eng::fx() * 0.2f, eng::fy() * 0.2f);
    mark->setRotation(kKissTurns[eng::random().next() % std::size(kKissTurns)]);
    mark->runAction(eng::FadeOut::create(2.0f));
    addChild(mark, 2000);
}

void Hugs_view::fillHeart() {
    if (percent_ <= 99) {
        percent_ += kPercentPerKiss;
        bar_->setPercentage(static_cast<float>(percent_));
    }
    if (heart_->getPositionX() >= kHeartMoveLimit * eng::fx()) return;
    // Needs an exact match, so the table and kPercentPerKiss belong together: at 4 percent a kiss,
    // only 20, 40, 60, 80 and 100 would move the heart.
    for (const HeartStop& stop : kHeartStops) {
        if (stop.percent != percent_) continue;
        // At 0.01 s the move is practically a jump; the height stays as it is.
        heart_->runAction(eng::MoveTo::create(0.01f, {stop.x * eng::fx(), heart_->getPositionY()}));
    }
}

void Hugs_view::celebrate() {
    voice("particle.mp3");
    completed_ = true;
    auto particle = eng::ParticleNode::create("Full_Screen_Particle.plist");
    particle->setScale(eng::fx(), eng::fy());
    particle->setPosition(eng::designPoint(kParticleAt.x, kParticleAt.y));
    addChild(particle, kParticleZ);
    spHug->tabtool();
    // No more kisses during the 5 s of celebration before the level screen.
    setTouchEnabled(false);
    scheduleOnce(&Hugs_view::hug_jump_level, kLeaveAfter);
    baby_->setAnimation(kTrack, kFinalHappy, true);
    completeLevel(kLevel);
}

void Hugs_view::hug_jump_level(float) {
    // Timers go first, so no idle can start a new loop after the effects are stopped.
    unscheduleAllCallbacks();
    // An eye-roll loop started by the idle would otherwise play on over the level screen.
    eng::audio().stopAllEffects();
    eng::director().replaceScene(levelscreen::scene());
}

// ---- the stand-up done ---------------------------------------------------------------------

void Hugs_view::ShowCharacterAnimated(float) {
    faceZone_->setScale(eng::fx() * 0.7f, eng::fy() * 0.9f);
    leftZone_->setScale(eng::fx(), eng::fy());
    rightZone_->setScale(eng::fx(), eng::fy());
    // The stroke's finger has usually been lifted during the growth, which scheduled the idle
    // again.
    unschedule(&Hugs_view::idel_animation);
    picture_->setVisible(false);
    // Twice the seated scale of 0.7, with the origin far below the screen's lower edge so that the
    // upper body fills the view.
    baby_->setScale(eng::fm() * 1.4f);
    baby_->setPosition(eng::director().winSize().width / 2, kStandingY * eng::fy());
    baby_->setVisible(true);
    if (!soundOn() || kissedOnce_) return;
    eng::audio().playEffect(kFacePrompts[eng::random().next() % std::size(kFacePrompts)]);
}

// ---- idle ----------------------------------------------------------------------------------

void Hugs_view::idel_animation(float) {
    // Emptying the track makes the animations added below start now instead of queuing behind a
    // looping one.
    kit::resetBaby(baby_);
    // Ends the looping sound of an earlier eye roll, and cuts off any voice still playing.
    eng::audio().stopAllEffects();
    const Expression& e = kExpressions[eng::random().next() & 7];
    // The eye-roll loops play whatever the sound switch says.
    if (e.loopSound) eng::audio().playEffect(e.loopSound, true);
    // Without a follow-up the first animation loops itself; otherwise it plays once and the second
    // loops after it.
    baby_->addAnimation(kTrack, e.first, e.then == nullptr);
    if (e.then) baby_->addAnimation(kTrack, e.then, true);
}

void Hugs_view::EyeBlink(float) {
    eng::Animation blink;
    blink.delayPerFrame = kFrameSeconds;
    // Both entries are the current picture, so this holds it for 0.2 s. Meanwhile the picture
    // counts as busy for tryStartStroke() and rewind().
    blink.frames = {pictureName(frame_), pictureName(frame_)};
    picture_->runAction(eng::Animate::create(std::move(blink)));
}

// Called 4.5 s after the start. If nothing has moved by then, idel_sound follows 9 s later and the
// drawn voice 1 s after that, 14.5 s in. The voice checks strokeStarted_ again, since the stroke
// may begin during the wait.
void Hugs_view::before_facetap_sound(float) {
    if (!strokeStarted_ && soundOn()) scheduleOnce(&Hugs_view::idel_sound, kIdleVoiceAfter);
}

void Hugs_view::idel_sound(float) {
    scheduleOnce(kIdleVoices[eng::random().next() % std::size(kIdleVoices)], kVoiceAfter);
}

void Hugs_view::where_r_u_sound(float) {
    if (!strokeStarted_) voice("hey where are you .mp3");
}

void Hugs_view::baby_wantstoplay_sound(float) {
    if (!strokeStarted_) voice("where are you baby wants to play with you.mp3");
}

void Hugs_view::waiting_sound(float) {
    if (!strokeStarted_) voice("baby is waiting.mp3");
}

void Hugs_view::appreciation_on_kiss(float) {
    if (!soundOn()) return;
    eng::audio().playEffect(eng::random().next() % 2 == 1 ? "the baby is happy .mp3"
                                                          : "baby is liking it .mp3");
}

void Hugs_view::appreciation_sound_variable(float) {
    // Lets the next kiss schedule praise again.
    appreciationLock_ = false;
}
