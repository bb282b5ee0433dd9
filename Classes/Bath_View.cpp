/*
 * Plays the bath level: the child runs the taps, colours the water and washes, rinses and dries
 * the baby with tools carried by finger. A press picks up a tool and sets its grab marker and
 * held_, moves carry it and raise the counter of whatever it touches, and a lift sends home each
 * tool whose marker is still 1. The tables in BathRules say at which counts something changes, and
 * finished tasks are noted in marks_, which ends the level once complete. Timers reopen sound
 * gates, end touch locks and drive the baby's idle, blinking and crying.
 */
#include "Classes/Bath_View.h"

#include "Classes/BathRules.h"

#include "Classes/BoneSprite.h"
#include "Classes/GameGlobals.h"
#include "Classes/LevelKit.h"
#include "Classes/ParticleCommon.h"
#include "Classes/SettingPannel.h"
#include "Classes/demoClass.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/particles/ParticleNode.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"

#include <cstdint>

// Filled in by buildPanels through kit::publish. Pick-ups call tabtool on it and releases call
// viewPannel.
SettingPannel* setting = nullptr;

namespace {

using eng::Vec2;
using Rules = BathRules;

constexpr int kLevel = 2;
// The baby's animations all share this one track, so starting one replaces whatever was playing.
// That is why competing timers are cancelled before a new animation starts.
constexpr int kTrack = 0;

// A carried tool sits this far above the finger (design units, vertical factor).
constexpr float kLift = 100;
// The shower head is held by its upper part only, and cannot go further right.
constexpr float kShowerGripAbove = 360;
constexpr float kShowerMaxX = 700;

constexpr Vec2 kShampooOnHead{560, 890};

// Where the colour bottles pour: strictly inside, in design units.
constexpr float kPourMinX = 30, kPourMaxX = 600, kPourMinY = 230, kPourMaxY = 470;

// The left and right scrub zones go here once their leg is clean.
constexpr Vec2 kScrubZoneGone{1000, 10000};

constexpr const char* kBurst = "Bath_Tool_completed.plist";
constexpr const char* kParticleSound = "particle.mp3";
constexpr const char* kToolSound = "ui_Other button.mp3";
constexpr const char* kDropSound = "color Drop.mp3";
constexpr const char* kPourSound = "water pour in bath tub.mp3";
constexpr const char* kCryingSound = "crying ani.mp3";
constexpr const char* kScrubSound = "sponge scrub.mp3";

// Animations of the baby.
constexpr const char* kHappyIdle = "happy_idle";
constexpr const char* kSadIdle = "Sad_idle_2";

// Drops the sound's id, so it cannot be stopped on its own later; sounds that may be cut short go
// through playKept.
void play(const char* file, bool loop = false) {
    eng::audio().playEffect(file, loop);
}
unsigned playKept(const char* file, bool loop = false) {
    return eng::audio().playEffect(file, loop);
}
void stop(unsigned id) {
    eng::audio().stopEffect(id);
}
// An instruction voice plays once per visit; its id is kept to stop it early.
void playFirstTime(bool& firstTime, unsigned& id, const char* voice) {
    // On later calls the id is left as it was, so callers may pass it to stop on each release.
    if (!firstTime) return;
    firstTime = false;
    id = playKept(voice);
}

// Keeps the low eight bits only, so the values in the rule tables have to stay within 0 to 255.
std::uint8_t opacity(int value) {
    return static_cast<std::uint8_t>(value);
}

eng::Ptr<eng::FiniteTimeAction> scaleUp() {
    return eng::ScaleTo::create(0.5f, 1.1f * eng::fx(), 1.1f * eng::fy());
}
eng::Ptr<eng::FiniteTimeAction> scaleBack() {
    return eng::ScaleTo::create(0.5f, eng::fx(), eng::fy());
}
// With no duration it makes the hand jump back to its starting point each time the loop in
// showHand repeats.
eng::Ptr<eng::FiniteTimeAction> moveNow(Vec2 designPoint) {
    return eng::MoveTo::create(0, eng::designPoint(designPoint.x, designPoint.y));
}
// The hand over a screen point: there at once, then a pulse.
std::vector<eng::Ptr<eng::FiniteTimeAction>> pointAt(Vec2 screen) {
    return {eng::MoveTo::create(0, screen), scaleUp(), scaleBack()};
}

// A tap turns twice: `degrees` in 0.6 s, then back to 0 at once.
eng::Ptr<eng::Action> tapTurn(float degrees) {
    // Returning to 0 after each turn lets the next one start from the same angle. Both turns
    // together take 1.2 s.
    return eng::Repeat::create(
        eng::Sequence::create({eng::RotateBy::create(0.6f, degrees), eng::RotateTo::create(0, 0)}),
        2);
}

constexpr int kColourPromptAt = 5;
constexpr const char* kColourPrompt = "BathView_add liquid to the water.mp3";

Bath_View::Colour other(Bath_View::Colour c) {
    return c == Bath_View::Pink ? Bath_View::Green : Bath_View::Pink;
}

}  // namespace

eng::Ptr<eng::Scene> Bath_View::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<Bath_View> Bath_View::create() {
    return eng::createBuilt<Bath_View>();
}

bool Bath_View::init() {
    // Comes before anything is built, so the pictures this level is about to load are not among
    // those dropped.
    eng::textureCache().removeAll();
    manage_lavel = true;
    go_to_page1 = true;
    // Marker 1 is carried (2 is the shampoo placed on the head).
    kit::showCarrying(this, [this] {
        // Reads the markers rather than held_. A new tool that can be carried needs its marker
        // added here as well as in releaseCarried.
        const Grabs& g = grabs_;
        return g.shampoo == 1 || g.sponge == 1 || g.soap == 1 || g.shower == 1 || g.towel == 1 ||
               bottles_[Pink].grab == 1 || bottles_[Green].grab == 1;
    });

    // Has to run before the lines below, which copy sprite pointers out of layout_ that are null
    // until then.
    layout_.build(*this);
    bottles_[Pink].sprite = layout_.pink;
    bottles_[Pink].water = layout_.pinkWater;
    bottles_[Green].sprite = layout_.green;
    bottles_[Green].water = layout_.greenWater;
    legs_[0].zone = layout_.leftScrubZone;
    legs_[0].dirt = layout_.legImages[2];
    legs_[1].zone = layout_.rightScrubZone;
    legs_[1].dirt = layout_.legImages[3];
    buildBaby();
    buildPanels();
    demoClass::ORBPromotion_HideMoreButton();
    demoClass::ORBPromotion_HideMoreButton();

    play("BathView_the baby needs to bath can you help me.mp3");
    // Touch stays off for the first 6 s, while the opening voice and, at 4 s, the prompt to fill
    // the tub are played.
    setTouchEnabled(false);
    scheduleOnce(&Bath_View::open_Cool_Water, 4.0f);
    scheduleOnce(&Bath_View::set_touch_true_this, 6.0f);
    startExpressions();
    return true;
}

void Bath_View::buildBaby() {
    auto baby = eng::SkeletonNode::create("Bath view.json", "Bath view.atlas", 1.0f);
    baby_ = baby.get();
    placeAt(baby_, {401, 238});
    // Mirrored: the baby faces the taps.
    baby_->setScale(-0.7f * eng::fx(), 0.7f * eng::fy());
    baby_->setTimeScale(1);
    addChild(baby, 2);
    // Last, because the bone sprites attach to the skeleton that has just been created.
    bones_.build(baby_);
}

void Bath_View::buildPanels() {
    auto panel = SettingPannel::create();
    if (panel) {
        kit::publish(setting, panel.get());
        addChild(panel, 100000);
    }
    // Added for the shared effects; the bath calls none of them.
    addChild(ParticleCommon::create(), 2000);
}

// Starts the idle chain and two repeating timers. Left alone, the baby rolls its eyes at 20 s,
// returns to idle at 22.7 s and starts to cry at 25 s, which goes on until a touch reaches
// calmBaby.
void Bath_View::startExpressions() {
    p2_random_idal();
    schedule(&Bath_View::p2_crynig_animation, 25.0f);
    schedule(&Bath_View::p2_happy_eye_rotation, 20.0f);
}

// ---- helpers -------------------------------------------------------------------------------

void Bath_View::placeAt(eng::Node* node, Vec2 designPoint) const {
    node->setPosition(eng::designPoint(designPoint.x, designPoint.y));
}

// Raises the tool so the finger does not cover it: with fy = 1 a finger at y = 300 carries the
// tool at y = 400.
Vec2 Bath_View::lifted(Vec2 point) const {
    return {point.x, point.y + kLift * eng::fy()};
}

// Follows only the first finger of the event. The list must not be empty, which the handlers check
// before calling.
Vec2 Bath_View::touchPoint(const std::vector<eng::Touch*>& touches) const {
    return convertToNodeSpace(touches.front()->location());
}

// Repeats the given steps until hideHand. The old loop is stopped first, as otherwise two loops
// would pull the hand to different places.
void Bath_View::showHand(std::vector<eng::Ptr<eng::FiniteTimeAction>> loop) {
    layout_.hand->stopAllActions();
    layout_.hand->setVisible(true);
    layout_.hand->runAction(eng::RepeatForever::create(eng::Sequence::create(std::move(loop))));
}

void Bath_View::hideHand() {
    layout_.hand->setVisible(false);
    layout_.hand->stopAllActions();
}

// Only blocks and fades the towel; it does not send a held one home. check_towel or a finished
// shampoo rinse enables it again.
void Bath_View::disableTowel() {
    towelEnabled_ = false;
    layout_.towel->setOpacity(50);
}

void Bath_View::burst(Vec2 designPoint, float scale) {
    auto particle = eng::ParticleNode::create(kBurst);
    placeAt(particle.get(), designPoint);
    particle->setScale(scale);
    addChild(particle, 50);
    play(kParticleSound);
}

// The tasks may be done in any order. Within a round only faceWiped is taken back, when faceShower
// puts new drops on the face.
bool Bath_View::Marks::all() const {
    return waterUsed && pinkDone && shampooPlaced && shampooRinsed && soapApplied && soapRinsed &&
           leftLegScrubbed && rightLegScrubbed && leftBodyRinsed && rightBodyRinsed && towelMoved &&
           faceWiped;
}

// ---- touch began -----------------------------------------------------------------------------

void Bath_View::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    if (touches.empty()) return;
    Vec2 point = touchPoint(touches);
    // Runs before the taps so that what it schedules for the baby can still be cancelled by
    // openHot within the same press.
    calmBaby(false);
    tryOctopus(point);
    tryHeadRubZone(point);
    tryTap(point, layout_.coldTap, taps_.coldEnabled, taps_.coldMayOpen, &Bath_View::openCold,
           &Bath_View::closeCold);
    // Tested after the cold tap has had its turn: opening one blocks the other.
    tryTap(point, layout_.hotTap, taps_.hotEnabled, taps_.hotMayOpen, &Bath_View::openHot,
           &Bath_View::closeHot);
    tryPickUp(point);
}

void Bath_View::tryOctopus(Vec2 point) {
    if (!layout_.octopus->boundingBox().containsPoint(point)) return;
    auto bubbles = eng::ParticleNode::create("Bubble_From_Toy_Particle.plist");
    placeAt(bubbles.get(), {709, 529});
    bubbles->setScale(eng::fx(), eng::fy());
    addChild(bubbles);
    play("toy bubble.mp3");
}

// Only arms the rub: headRub also needs shampoo on the head. The marker outlives a lift, so
// rubbing can go on with a new stroke.
void Bath_View::tryHeadRubZone(Vec2 point) {
    if (layout_.headRubZone->boundingBox().containsPoint(point)) headRubMarker_ = true;
}

// A tap that is enabled but may not open is already running, so the same press closes it.
void Bath_View::tryTap(Vec2 point, const eng::Sprite* tap, bool enabled, bool mayOpen,
                       void (Bath_View::*open)(), void (Bath_View::*close)()) {
    if (!enabled || !tap->boundingBox().containsPoint(point)) return;
    (this->*(mayOpen ? open : close))();
}

void Bath_View::openCold() {
    marks_.waterUsed = true;
    taps_.coldMayOpen = false;
    // Blocks the other tap while this one runs; both closing methods set all four flags again.
    taps_.hotEnabled = false;
    layout_.coldTap->runAction(tapTurn(360));
    layout_.stream->setVisible(true);
    layout_.tubBubbles->setVisible(true);
    layout_.hotTap->setOpacity(150);
    setTouchEnabled(false);
    scheduleOnce(&Bath_View::set_Touch_True, 2.0f);
    play("Tap_On.mp3");
    ids_.pour = playKept(kPourSound);
    // The pour sound is not looped but started anew every 7 s. Each start overwrites ids_.pour, so
    // water_Off stops the latest one.
    schedule(&Bath_View::water_pour_sound, 7.0f);
}

void Bath_View::closeCold() {
    // Ends an opening turn that may still be running, so it cannot work against the turn back.
    layout_.coldTap->stopAllActions();
    layout_.coldTap->runAction(tapTurn(-360));
    layout_.stream->setVisible(false);
    layout_.tubBubbles->setVisible(false);
    setTouchEnabled(false);
    scheduleOnce(&Bath_View::set_Touch_True, 1.0f);
    taps_.coldMayOpen = taps_.hotMayOpen = taps_.hotEnabled = taps_.coldEnabled = true;
    layout_.hotTap->setOpacity(255);
    play("Tap_Off.mp3");
    scheduleOnce(&Bath_View::water_Off, 0.2f);
    unschedule(&Bath_View::water_pour_sound);
    // The first time the cold tap is closed, a voice suggests the hot one; closeHot does the same
    // the other way round.
    if (firstTime_.openHot) {
        firstTime_.openHot = false;
        scheduleOnce(&Bath_View::open_hot_water, 0.5f);
    }
}

// Besides running the water this takes the baby out of its normal life: calm_ goes off, the idle
// chain and both expression timers are cancelled, and a hot-water animation starts, with a second
// one and crying 1 s later.
void Bath_View::openHot() {
    calm_ = false;
    taps_.hotRunning = true;
    marks_.waterUsed = true;
    play("Tap_On.mp3");
    ids_.pour = playKept(kPourSound);
    schedule(&Bath_View::water_pour_sound, 7.0f);
    layout_.tubBubbles->setVisible(true);
    setTouchEnabled(false);
    scheduleOnce(&Bath_View::set_Touch_True, 1.4f);
    taps_.hotMayOpen = false;
    taps_.coldEnabled = false;
    // calmBaby may have scheduled the idle and both expressions earlier in this same press; left
    // running, they would replace the hot-water animation.
    cancelIdle();
    unschedule(&Bath_View::p2_happy_eye_rotation);
    unschedule(&Bath_View::p2_crynig_animation);
    Hot_Water_Click();
    scheduleOnce(&Bath_View::Hot_Water_Click_1, 1.0f);
    layout_.hotTap->runAction(tapTurn(360));
    layout_.stream->setVisible(true);
    layout_.coldTap->setOpacity(150);
}

void Bath_View::closeHot() {
    stop(ids_.crying);
    unschedule(&Bath_View::crying_sound_char);
    unschedule(&Bath_View::water_pour_sound);
    // Must be off before the idle scheduled below fires in 1 s, because p2_random_idal returns at
    // once while the hot water runs and the chain would not start again.
    taps_.hotRunning = false;
    layout_.hotTap->runAction(tapTurn(-360));
    layout_.stream->setVisible(false);
    layout_.tubBubbles->setVisible(false);
    unschedule(&Bath_View::Hot_Water_Click_1);
    Hot_Water_Click_2();
    scheduleOnce(&Bath_View::p2_random_idal, 1.0f);
    taps_.coldMayOpen = taps_.hotMayOpen = taps_.coldEnabled = taps_.hotEnabled = true;
    layout_.coldTap->setOpacity(255);
    setTouchEnabled(false);
    scheduleOnce(&Bath_View::set_Touch_True, 1.4f);
    play("Tap_Off.mp3");
    scheduleOnce(&Bath_View::water_Off, 0.2f);
    if (firstTime_.openCold) {
        firstTime_.openCold = false;
        scheduleOnce(&Bath_View::open_cold_water, 0.5f);
    }
}

// Tries the tools in a fixed order and takes the first that accepts the press, so where boxes
// overlap the earlier one wins and one press picks up one tool.
bool Bath_View::tryPickUp(Vec2 point) {
    if (pickShampoo(point) || pickBottle(point, Pink) || pickBottle(point, Green) ||
        pickSponge(point) || pickSoap(point)) {
        return true;
    }
    // Three answers: 1 is taken, 0 is the hose and -1 a miss. The last two both pass the press on
    // to the towel.
    int shower = pickShower(point);
    if (shower >= 0) return shower == 1 || pickTowel(point);
    return pickTowel(point);
}

// Marker 1 means carried by the finger. shampooEnabled_ is off from the moment the bottle is
// placed on the head until the foam is rinsed or the face is wiped.
bool Bath_View::pickShampoo(Vec2 point) {
    if (!shampooEnabled_ || !layout_.shampoo->boundingBox().containsPoint(point)) return false;
    grabs_.shampoo = 1;
    showHand({moveNow(BathLayout::kShampooDropZoneAt), scaleUp(), scaleBack()});
    setting->tabtool();
    play(kToolSound);
    playFirstTime(firstTime_.shampoo, ids_.shampooPrompt, "BathView_now apply the shampoo.mp3");
    layout_.shampoo->setLocalZOrder(5);
    held_ = Tool::Shampoo;
    return true;
}

bool Bath_View::pickBottle(Vec2 point, Colour c) {
    Bottle& bottle = bottles_[c];
    if (!bottle.sprite->boundingBox().containsPoint(point)) return false;
    bottle.grab = 1;
    // The hand shows the stroke from x = 580 to 221 at y = 370, a path that lies inside the
    // pouring rectangle of 30 to 600 by 230 to 470.
    showHand({moveNow({580, 370}), eng::MoveTo::create(1.0f, eng::designPoint(221, 370)), scaleUp(),
              scaleBack()});
    play(kToolSound);
    playFirstTime(bottle.firstPickUp, ids_.colourPrompt, kColourPrompt);
    bottle.sprite->setLocalZOrder(5);
    held_ = c == Pink ? Tool::Pink : Tool::Green;
    setting->tabtool();
    return true;
}

bool Bath_View::pickSponge(Vec2 point) {
    if (!layout_.sponge->boundingBox().containsPoint(point)) return false;
    // The voice and the pointing hand are left out once both legs have been cleaned; the sponge
    // itself can still be carried.
    if (!spongeDone_) {
        playFirstTime(firstTime_.sponge, ids_.scrubPrompt, "BathView_use a scruber.mp3");
        Vec2 right = legs_[1].dirt->getPosition();
        Vec2 left = legs_[0].dirt->getPosition();
        showHand({eng::MoveTo::create(0.4f, {right.x + 20 * eng::fx(), right.y + 80 * eng::fy()}),
                  scaleUp(), scaleBack(),
                  eng::MoveTo::create(0.5f, {left.x, left.y + 80 * eng::fy()})});
    }
    grabs_.sponge = 1;
    setting->tabtool();
    play(kToolSound);
    layout_.sponge->setLocalZOrder(5);
    held_ = Tool::Sponge;
    // The legs show only around sponge work: this grows them from 0, and releaseSponge or
    // soap_sacle shrinks them again.
    for (eng::Sprite* image : layout_.legImages)
        image->runAction(eng::ScaleTo::create(0.1f, eng::fm()));
    return true;
}

bool Bath_View::pickSoap(Vec2 point) {
    if (!layout_.soap->boundingBox().containsPoint(point)) return false;
    layout_.soap->setTexture("phase2_soap.png");
    grabs_.soap = 1;
    // The dirt's position is in the skeleton's mirrored space and has to be converted before the
    // hand can be placed by it.
    Vec2 dirt = baby_->convertToWorldSpace(bones_.leftDirt()->getPosition());
    showHand(pointAt({dirt.x + 100 * eng::fx(), dirt.y - 50 * eng::fy()}));
    setting->tabtool();
    playFirstTime(firstTime_.soap, ids_.soapPrompt, "BathView_now apply the soap.mp3");
    play(kToolSound);
    layout_.soap->setLocalZOrder(8);
    held_ = Tool::Soap;
    return true;
}

// Returns 1 when the shower is taken, 0 when the press is on its box but too low, and -1 when it
// misses the box. The sound is left to carryShower, which starts it with the first move.
int Bath_View::pickShower(Vec2 point) {
    if (!layout_.shower->boundingBox().containsPoint(point)) return -1;
    // The lower part of the box is the hose: the touch goes on to the towel.
    if (point.y <= kShowerGripAbove * eng::fy()) return 0;
    grabs_.shower = 1;
    layout_.shower->setLocalZOrder(15);
    setting->tabtool();
    layout_.spray->resetSystem();
    held_ = Tool::Shower;
    return 1;
}

bool Bath_View::pickTowel(Vec2 point) {
    // The towel takes presses only after check_towel or a complete shampoo rinse has enabled it.
    if (!towelEnabled_ || !layout_.towel->boundingBox().containsPoint(point)) return false;
    grabs_.towel = 1;
    showHand(pointAt(baby_->convertToWorldSpace(bones_.faceDrops()->getPosition())));
    play(kToolSound);
    setting->tabtool();
    layout_.towel->setLocalZOrder(10);
    held_ = Tool::Towel;
    playFirstTime(firstTime_.towel, ids_.towelPrompt, "BathView_wipe the baby.mp3");
    layout_.towel->setTexture("bathview_towel2.png");
    return true;
}

// ---- touch moved -----------------------------------------------------------------------------

void Bath_View::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    if (touches.empty()) return;
    Vec2 point = touchPoint(touches);
    // The bubbles' positions are in the skeleton's space, so soapRub needs the finger there too,
    // besides its position in the layer.
    Vec2 inBaby = baby_->convertToNodeSpace(touches.front()->location());
    calmBaby(true);
    // The counters below rise by one per move event, not with time: a wipe of 150 means 150 moves
    // on the face. faceShower, shampooRinse and towelWipe come before the carry steps, so they
    // test where the tool stood after the previous move.
    faceShower();
    headRub(point);
    shampooRinse();
    towelWipe();
    carryShampoo(point);
    soapRub(point, inBaby);
    pour(point, Pink);
    pour(point, Green);
    scrub(point);
    carryShower(point);
    carryTowel(point);
    checkCompletion();
}

void Bath_View::faceShower() {
    if (grabs_.shower != 1 || !faceShowerArmed_ ||
        !layout_.shower->boundingBox().intersectsRect(layout_.faceShowerZone->boundingBox())) {
        return;
    }
    int count = ++counters_.faceShower;
    // stepAt matches exact counts only, which works because the counter rises by one at a time.
    // The drops go to opacity 50 at count 5, 150 at 10 and 255 at 20.
    if (const Rules::Step* step = Rules::stepAt(Rules::kFaceShowerSteps, count)) {
        bones_.faceDrops()->setOpacity(opacity(step->opacity));
    }
    if (count != Rules::kFaceShowerLast) return;
    faceDropsShown_ = true;
    // Fresh drops need a fresh wipe, so an earlier one no longer counts towards completion.
    marks_.faceWiped = false;
    scheduleOnce(&Bath_View::check_towel, 1.2f);
    // Stops further counting until Complete_shover_Particle arms it again after the next wipe.
    faceShowerArmed_ = false;
}

void Bath_View::headRub(Vec2 point) {
    if (!layout_.headRubZone->boundingBox().containsPoint(point) || !headRubMarker_ ||
        !shampooOnHead_) {
        return;
    }
    disableTowel();
    // At most one spray sound a second: the gate closes here and shampoo_sound_manage opens it
    // again.
    if (sprayAllowed_) {
        play("shampoo spray.mp3");
        sprayAllowed_ = false;
        scheduleOnce(&Bath_View::shampoo_sound_manage, 1.0f);
    }
    int count = ++counters_.headRub;
    for (const Rules::RubStep& step : Rules::kHeadRubSteps) {
        if (step.count != count) continue;
        bones_.setFoamOpacity(step.foam);
        if (step.blob >= 0) layout_.shampooBlob->setOpacity(opacity(step.blob));
    }
    // New foam has to be rinsed from the beginning, so a rinse left over at, say, 60 goes back to
    // 0 here.
    if (count == Rules::kRubRestartsRinse) counters_.shampooRinse = 0;
    if (count != Rules::kHeadRubLast) return;
    bones_.setFoamOpacity(255);
    // Hides the blob by scale but restores its opacity, ready to grow again with the next shampoo.
    layout_.shampooBlob->setScale(0);
    layout_.shampooBlob->setOpacity(255);
    shampooOnHead_ = false;
    headRubMarker_ = false;
    // Hands over from rubbing to rinsing: headRub now stops at its guard and shampooRinse starts
    // to count.
    foamComplete_ = true;
    scheduleOnce(&Bath_View::set_Touch_True, 3.0f);
    scheduleOnce(&Bath_View::start_Shaver, 1.0f);
    burst({400, 850}, eng::fm());
}

void Bath_View::shampooRinse() {
    if (!foamComplete_ || grabs_.shower != 1 ||
        !layout_.shower->boundingBox().intersectsRect(layout_.shampooRinseZone->boundingBox())) {
        return;
    }
    // Every rinsing move blocks the towel; only the hundredth, further down, enables it again, so
    // this must come first.
    disableTowel();
    int count = ++counters_.shampooRinse;
    if (const Rules::Step* step = Rules::stepAt(Rules::kShampooRinseSteps, count))
        bones_.setFoamOpacity(step->opacity);
    if (count != Rules::kShampooRinseLast) return;
    shampooEnabled_ = true;
    layout_.shampoo->setOpacity(255);
    // Lets the next shampoo run through the rub steps from 1 again.
    counters_.headRub = 0;
    towelEnabled_ = true;
    marks_.shampooRinsed = true;
    scheduleOnce(&Bath_View::Complete_shempoo_Particle, 1.0f);
    foamComplete_ = false;
    // The rinse water runs down the face; only the face shower counts it as shown.
    BoneSprite* drops = bones_.faceDrops();
    drops->setVisible(true);
    drops->runAction(
        eng::Sequence::create({eng::DelayTime::create(2.0f), eng::FadeIn::create(1.0f)}));
    shampooOnHead_ = false;
    headRubMarker_ = false;
    scheduleOnce(&Bath_View::p2_random_idal, 5.0f);
    // Without drops from the face shower this call is skipped: the towel is enabled but keeps its
    // faded look until onTouchesEnded restores it.
    if (faceDropsShown_) scheduleOnce(&Bath_View::check_towel, 1.2f);
}

void Bath_View::towelWipe() {
    if (!towelEnabled_ || grabs_.towel != 1) return;
    // Both boxes in world points: the drops' box is in the mirrored skeleton's space.
    eng::Rect drops = baby_->nodeToWorldTransform().applyToRect(bones_.faceDrops()->boundingBox());
    eng::Rect towel = nodeToWorldTransform().applyToRect(layout_.towel->boundingBox());
    if (!towel.intersectsRect(drops)) return;
    hideHand();
    int count = ++counters_.towelWipe;
    schedule(&Bath_View::Towel_Sound, 0.5f, 7, 0.5f);
    if (const Rules::Step* step = Rules::stepAt(Rules::kTowelWipeSteps, count)) {
        bones_.faceDrops()->setOpacity(opacity(step->opacity));
    }
    // Equality makes the finish happen once, although more moves may raise the count in the 0.5 s
    // before Complete_shover_Particle sets it to 0.
    if (count != Rules::kTowelWipeLast) return;
    marks_.faceWiped = true;
    scheduleOnce(&Bath_View::Complete_shover_Particle, 0.5f);
}

void Bath_View::carryShampoo(Vec2 point) {
    // Placing the bottle changes the marker to 2, which ends the carrying here while held_ still
    // names the shampoo.
    if (held_ != Tool::Shampoo || grabs_.shampoo != 1) return;
    layout_.shampoo->setPosition(lifted(point));
    if (layout_.shampoo->boundingBox().intersectsRect(layout_.shampooDropZone->boundingBox()))
        placeShampoo();
}

void Bath_View::placeShampoo() {
    disableTowel();
    shampooOnHead_ = true;
    headRubMarker_ = true;
    // releaseCarried acts on marker 1 only, so lifting the finger leaves the bottle on the head.
    // shampoo_on_Head_Done sends it home 3 s later.
    grabs_.shampoo = 2;
    placeAt(layout_.shampoo, kShampooOnHead);
    setTouchEnabled(false);
    scheduleOnce(&Bath_View::set_Touch_True, 3.0f);
    placeAt(layout_.hand, {460, 850});
    showHand({eng::MoveTo::create(1.0f, eng::designPoint(390, 850)),
              eng::MoveTo::create(1.0f, eng::designPoint(460, 850))});
    marks_.shampooPlaced = true;
    layout_.shampoo->runAction(
        eng::Sequence::create({eng::FlipX::create(false), eng::RotateTo::create(0.5f, -50)}));
    // Drips every 0.8 s, so at about 0.8, 1.6 and 2.4 s, before shampoo_on_Head_Done cancels it at
    // 3 s.
    schedule(&Bath_View::shampoo_on_Head, 0.8f);
    scheduleOnce(&Bath_View::shampoo_on_Head_Done, 3.0f);
    shampooEnabled_ = false;
}

void Bath_View::soapRub(Vec2 point, Vec2 inBaby) {
    if (held_ != Tool::Soap || grabs_.soap != 1) return;
    layout_.soap->setPosition(lifted(point));
    // Origin at the finger in the baby's (mirrored) space: on screen the
    // rectangle lies above and to the left of the finger.
    eng::Rect reach{inBaby.x, inBaby.y, 150, 150};
    const auto& bubbles = bones_.soapBubbles();
    for (BoneSprite* bubble : bubbles) bubble->setVisible(true);
    // One move can reach several bubbles. All eighteen have to be reached in a single stroke,
    // since a lift clears the visits.
    for (int i = 0; i < BathBoneSprites::kSoapBubbles; ++i) {
        if (reach.containsPoint(bubbles[i]->getPosition())) reachBubble(i);
    }
    if (bubble_visited_counter == BathBoneSprites::kSoapBubbles && !soapDone_) finishSoaping();
}

void Bath_View::reachBubble(int i) {
    disableTowel();
    hideHand();
    // A bubble counts once per stroke. bubble_visited_counter therefore equals the number of set
    // entries in visited_, and the two must be reset together.
    if (visited_[i]) return;
    visited_[i] = true;
    ++bubble_visited_counter;
    BoneSprite* bubble = bones_.soapBubble(i);
    bubble->setOpacity(255);
    bubble->setLocalZOrder(50);
    soapRinseFinished_ = false;
    marks_.soapApplied = true;
    // From the first bubble on the shower may rinse; the soaping does not have to be complete.
    rinseAllowed_ = true;
    // The rubbing sound starts at most every 1.5 s, when check_shop1_sound_pink opens the gate
    // again.
    if (!rubGateOpen_) return;
    rubGateOpen_ = false;
    ids_.soapRub = playKept("soap rub.mp3");
    schedule(&Bath_View::check_shop1_sound_pink, 1.5f);
}

// Takes the soap out of the child's hand and home, with touch off for 2 s. The bubbles keep their
// opacity of 255 for the shower; only the visits are cleared.
void Bath_View::finishSoaping() {
    setting->viewPannel();
    stop(ids_.soapRub);
    scheduleOnce(&Bath_View::Random_Appreciation_Sound, 3.0f);
    burst({400, 550}, eng::fm());
    setTouchEnabled(false);
    // With the marker at 0 the later lift skips releaseSoap, so everything needed to put the soap
    // away is done here.
    grabs_.soap = 0;
    layout_.soap->setTexture("phase2_soapFoam.png");
    placeAt(layout_.soap, BathLayout::kSoapHome);
    scheduleOnce(&Bath_View::set_touch_true_this, 2.0f);
    visited_.fill(false);
    soapDone_ = false;
    bubble_visited_counter = 0;
}

void Bath_View::pour(Vec2 point, Colour c) {
    Bottle& bottle = bottles_[c];
    const Rules::ColourRow& row = Rules::kColours[c];
    if (held_ != (c == Pink ? Tool::Pink : Tool::Green) || bottle.grab != 1) return;
    bottle.sprite->setPosition(lifted(point));
    // Tests the finger, not the bottle, which hangs 100 units higher. The edges themselves do not
    // count as inside.
    bool inside = point.x > kPourMinX * eng::fx() && point.x < kPourMaxX * eng::fx() &&
                  point.y > kPourMinY * eng::fy() && point.y < kPourMaxY * eng::fy();
    if (!inside) {
        // Leaving the area stops the drops but keeps the count, so pouring goes on from there on
        // the way back in.
        unschedule(row.drops);
        return;
    }
    hideHand();
    bottle.sprite->setFlippedX(true);
    bottle.sprite->setRotation(50);
    schedule(row.drops, 0.5f);
    // For pink the water layer goes to 80 at count 20, 120 at 40, 170 at 60 and 200 at 80, and the
    // colour is finished at 120.
    int count = ++bottle.pours;
    for (const Rules::Step& step : row.steps) {
        if (step.count == count) tintWater(c, step.opacity);
    }
    if (count == kColourPromptAt) hideHand();
    if (count == row.last) finishColour(c);
}

// Shows colour c at the given opacity and wipes out the other one. The other bottle's count goes
// back to 0, so changing colours means pouring again from the start.
void Bath_View::tintWater(Colour c, int value) {
    const Rules::ColourRow& row = Rules::kColours[c];
    Bottle& poured = bottles_[other(c)];
    poured.pours = 0;
    layout_.plainWater->setOpacity(0);
    poured.water->setOpacity(0);
    bottles_[c].water->setOpacity(opacity(value));
    layout_.legImages[4]->setTexture(row.leftWater);
    layout_.legImages[5]->setTexture(row.rightWater);
}

// Puts the bottle home and locks touch for 1 s. The count is not reset here, so more of the same
// colour cannot finish again until the other colour's tintWater has cleared it.
void Bath_View::finishColour(Colour c) {
    const Rules::ColourRow& row = Rules::kColours[c];
    Bottle& bottle = bottles_[c];
    bottle.grab = 0;
    // The mark comes from the row: pink sets pinkDone, green sets shampooPlaced.
    marks_.*row.lastMark = true;
    tintWater(c, 250);
    burst({400, 300}, eng::fm());
    setTouchEnabled(false);
    stop(ids_.colourPrompt);
    bottle.sprite->setFlippedX(false);
    bottle.sprite->setRotation(0);
    placeAt(bottle.sprite, row.home);
    (this->*row.homeZ)(0);
    unschedule(row.drops);
    scheduleOnce(&Bath_View::set_Touch_True, 1.0f);
    setting->viewPannel();
    if (row.clapsAtEnd) clapWhenHappy();
}

void Bath_View::colourDrop(Colour c) {
    const Rules::ColourRow& row = Rules::kColours[c];
    auto drops = eng::ParticleNode::create(row.particle);
    drops->setPosition(row.dropAt);
    // Cancels the 50 degrees by which pour tilts the bottle, since the drops are its child and
    // turn with it.
    drops->setRotation(-50);
    bottles_[c].sprite->addChild(drops);
    play(kDropSound);
}

void Bath_View::scrub(Vec2 point) {
    if (held_ != Tool::Sponge || grabs_.sponge != 1) return;
    layout_.sponge->setPosition(lifted(point));
    for (int side : {0, 1}) {
        if (layout_.sponge->boundingBox().intersectsRect(legs_[side].zone->boundingBox()))
            scrubLeg(side);
    }
    // newlyClean is set per leg by finishLeg and cleared in finishSponge, so this fires once per
    // pair of cleaned legs, in whichever order they were done.
    if (legs_[0].newlyClean && legs_[1].newlyClean) finishSponge();
}

void Bath_View::scrubLeg(int side) {
    Leg& leg = legs_[side];
    const Rules::LegRow& row = Rules::kLegRows[side];
    hideHand();
    // Each leg has a gate of its own that lets the scrubbing sound start again after 0.5 s.
    if (leg.soundGateOpen) {
        leg.soundGateOpen = false;
        leg.soundId = playKept(kScrubSound);
        schedule(row.reopen, 0.5f);
    }
    if (!leg.dirty) return;
    int count = ++leg.scrubs;
    if (const Rules::Step* step = Rules::stepAt(Rules::kScrubSteps, count)) {
        leg.dirt->setOpacity(opacity(step->opacity));
        auto puff = eng::ParticleNode::create("Leg_Dirt_Particle.plist");
        placeAt(puff.get(), row.puffAt);
        puff->setScale(0.7f * eng::fm());
        // Remembered so the leg's finish method can stop and hide the puffs.
        leg.puffs.push_back(puff.get());
        addChild(puff, 4);
    }
    // With one count per move the dirt fades at 10, 20 and 30 and disappears at 35.
    if (count == Rules::kScrubLast) finishLeg(side);
}

void Bath_View::finishLeg(int side) {
    Leg& leg = legs_[side];
    const Rules::LegRow& row = Rules::kLegRows[side];
    leg.dirt->setOpacity(0);
    leg.dirty = false;
    leg.newlyClean = true;
    stop(leg.soundId);
    // Moved far off the canvas, so the sponge no longer hits it.
    placeAt(leg.zone, kScrubZoneGone);
    scheduleOnce(row.finish, 0.2f);
    marks_.*row.scrubbed = true;
}

// Does what releaseSponge would do, because clearing the marker makes the later lift skip it. The
// legs stay in view for 2 s before soap_sacle hides them, so the child can see them clean.
void Bath_View::finishSponge() {
    legs_[0].newlyClean = legs_[1].newlyClean = false;
    spongeDone_ = true;
    grabs_.sponge = 0;
    scheduleOnce(&Bath_View::Random_Appreciation_Sound, 4.0f);
    setTouchEnabled(false);
    stop(ids_.scrubPrompt);
    unschedule(&Bath_View::leg_soap_sound);
    placeAt(layout_.sponge, BathLayout::kSpongeHome);
    setzorder_soap_2();
    scheduleOnce(&Bath_View::soap_sacle, 2.0f);
    scheduleOnce(&Bath_View::set_Touch_True, 2.0f);
    clapWhenHappy();
    setting->viewPannel();
}

void Bath_View::carryShower(Vec2 point) {
    if (held_ != Tool::Shower || grabs_.shower != 1) return;
    // The shower sound starts again once a second for as long as the shower is moved.
    if (showerGateOpen_) {
        showerGateOpen_ = false;
        scheduleOnce(&Bath_View::shwr_on_sound, 1.0f);
        ids_.shower = playKept("shower.mp3");
    }
    // Unlike the other tools the shower is not lifted above the finger; only its x is limited.
    layout_.shower->setPosition(std::min(point.x, kShowerMaxX * eng::fx()), point.y);
    if (rinseAllowed_ &&
        layout_.shower->boundingBox().intersectsRect(layout_.soapRinseZone->boundingBox())) {
        soapRinse();
    }
    // From here on the baby may use its happy idle and clap, provided calm_ is set as well.
    if (marks_.leftBodyRinsed && marks_.rightBodyRinsed) happy_ = true;
    // Passes only after a rinse that reached count 50, then resets the count and the flag so the
    // celebration is scheduled once per rinse.
    if (!soapRinseFinished_ || counters_.soapRinse <= Rules::kSoapRinseLast - 1) return;
    counters_.soapRinse = 0;
    soapRinseFinished_ = false;
    scheduleOnce(&Bath_View::Show_Particle, 2.0f);
    scheduleOnce(&Bath_View::Random_Appreciation_Sound, 5.0f);
    if (faceDropsShown_) scheduleOnce(&Bath_View::check_towel, 1.2f);
}

void Bath_View::soapRinse() {
    int count = ++counters_.soapRinse;
    if (count % Rules::kSoapRinseEvery != 0 || count > Rules::kSoapRinseLast) return;
    // Count 10 gives step 0 and takes bubbles from 255 to 200; count 50 gives step 4 and takes
    // them from 50 to 0.
    int step = count / Rules::kSoapRinseEvery - 1;
    const auto& bubbles = bones_.soapBubbles();
    for (int i = 0; i < BathBoneSprites::kSoapBubbles; ++i) {
        // Only bubbles that stand exactly at this step's value move on. One that was never soaped
        // stands at 0 and is passed over.
        if (bubbles[i]->getOpacity() != Rules::kSoapRinseSteps[step]) continue;
        bubbles[i]->setOpacity(opacity(Rules::kSoapRinseSteps[step + 1]));
        if (count != Rules::kSoapRinseLast) continue;
        // The last bubbles rinsed from the body dirt take the dirt with them.
        if (i == BathBoneSprites::kLeftDirtBubble) {
            bones_.leftDirt()->setOpacity(0);
            marks_.leftBodyRinsed = true;
        } else if (i == BathBoneSprites::kRightDirtBubble) {
            bones_.rightDirt()->setOpacity(0);
            marks_.rightBodyRinsed = true;
        }
    }
    if (count != Rules::kSoapRinseLast) return;
    marks_.soapRinsed = true;
    rinseAllowed_ = false;
    soapRinseFinished_ = true;
}

void Bath_View::carryTowel(Vec2 point) {
    if (held_ != Tool::Towel || !towelEnabled_) return;
    layout_.towel->setPosition(lifted(point));
    // Any carrying of the enabled towel earns this mark; the wipe itself is marked separately in
    // towelWipe.
    marks_.towelMoved = true;
}

// Called on moves and lifts, so a last mark earned by merely pressing a tap is noticed when the
// finger lifts.
void Bath_View::checkCompletion() {
    if (marks_.all()) scheduleOnce(&Bath_View::Complete_Particle, 1.0f);
}

// ---- touch ended -----------------------------------------------------------------------------

void Bath_View::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    if (touches.empty()) return;
    setting->viewPannel();
    hideHand();
    checkCompletion();
    // Gives full opacity to a towel that shampooRinse enabled without changing its look.
    if (towelEnabled_) layout_.towel->setOpacity(255);
    releaseCarried();
}

// Goes by the markers, not by held_, so it can put back more than one tool. letGoUnheld also calls
// it when a touch lock ends.
void Bath_View::releaseCarried() {
    if (grabs_.shampoo == 1) releaseShampoo();
    if (grabs_.soap == 1) releaseSoap();
    if (grabs_.towel == 1) releaseTowel();
    if (grabs_.shower == 1) releaseShower();
    if (bottles_[Green].grab == 1) releaseBottle(Green);
    if (bottles_[Pink].grab == 1) releaseBottle(Pink);
    if (grabs_.sponge == 1) releaseSponge();
}

void Bath_View::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    onTouchesEnded(touches);
}

// The part common to all releases. Each caller then brings its own tool home and restores its
// z-order, picture and sounds.
void Bath_View::letGo(int& grab) {
    setting->viewPannel();
    grab = 0;
    scheduleOnce(&Bath_View::set_Touch_True, 0.3f);
    held_ = Tool::None;
}

void Bath_View::releaseShampoo() {
    letGo(grabs_.shampoo);
    stop(ids_.shampooPrompt);
    unschedule(&Bath_View::shampoo_on_Head);
    layout_.shampoo->setRotation(0);
    placeAt(layout_.shampoo, BathLayout::kShampooHome);
    setzorder_shampoo();
}

void Bath_View::releaseSoap() {
    letGo(grabs_.soap);
    stop(ids_.soapRub);
    // A stroke is one press: the next one must reach every bubble again.
    visited_.fill(false);
    soapDone_ = false;
    bubble_visited_counter = 0;
    baby_->setLocalZOrder(1);
    placeAt(layout_.shower, BathLayout::kShowerHome);
    stop(ids_.soapPrompt);
    layout_.soap->setTexture("phase2_soapFoam.png");
    placeAt(layout_.soap, BathLayout::kSoapHome);
    setzorder_soap_1();
}

// The wipe count stays, so the child can put the towel down halfway and carry on later.
void Bath_View::releaseTowel() {
    letGo(grabs_.towel);
    unschedule(&Bath_View::Towel_Sound);
    stop(ids_.towelPrompt);
    placeAt(layout_.towel, BathLayout::kTowelHome);
    setzorder_nepkin();
    layout_.towel->setTexture("bathview_towel.png");
}

void Bath_View::releaseShower() {
    letGo(grabs_.shower);
    layout_.shower->setLocalZOrder(2);
    placeAt(layout_.shower, BathLayout::kShowerHome);
    layout_.spray->stopSystem();
    stop(ids_.shower);
}

// The pour count is kept for the next pick-up. row.homeZ is a timer method called directly, hence
// the 0 for its time argument.
void Bath_View::releaseBottle(Colour c) {
    const Rules::ColourRow& row = Rules::kColours[c];
    Bottle& bottle = bottles_[c];
    letGo(bottle.grab);
    unschedule(row.drops);
    stop(ids_.colourPrompt);
    bottle.sprite->setFlippedX(false);
    bottle.sprite->setRotation(0);
    placeAt(bottle.sprite, row.home);
    (this->*row.homeZ)(0);
}

void Bath_View::releaseSponge() {
    letGo(grabs_.sponge);
    for (Leg& leg : legs_) stop(leg.soundId);
    stop(ids_.scrubPrompt);
    // Both scrub sounds may start again with the next scrub, whenever the
    // sponge was let go.
    unschedule(&Bath_View::leg_soap_sound);
    unschedule(&Bath_View::leg_soap_sound1);
    for (Leg& leg : legs_) leg.soundGateOpen = true;
    // A sponge let go early hides the legs at once, without the 2 s that finishSponge allows.
    for (eng::Sprite* image : layout_.legImages) image->setScale(0);
    placeAt(layout_.sponge, BathLayout::kSpongeHome);
    setzorder_soap_2();
}

// ---- timed steps of play -----------------------------------------------------------------

void Bath_View::set_touch_true_this(float) {
    setTouchEnabled(true);
    letGoUnheld();
}

// Ends a lock like set_touch_true_this, but also cuts off the shampoo instruction.
void Bath_View::set_Touch_True(float) {
    setTouchEnabled(true);
    stop(ids_.shampooPrompt);
    letGoUnheld();
}

void Bath_View::letGoUnheld() {
    // A lock swallows the lift of every finger that left meanwhile; with none
    // left on the glass nothing stays carried (a pouring bottle would drip on).
    if (eng::touchDispatcher().heldFingers().empty()) releaseCarried();
}

void Bath_View::water_pour_sound(float) {
    ids_.pour = playKept(kPourSound);
}

void Bath_View::water_Off(float) {
    stop(ids_.pour);
}

void Bath_View::open_Cool_Water(float) {
    play("BathView_fill the tub with water .mp3");
}

void Bath_View::open_hot_water(float) {
    play("BathView_open the hot water tap .mp3");
}

void Bath_View::open_cold_water(float) {
    play("BathView_open the cold water .mp3");
}

void Bath_View::start_Shaver(float) {
    play("BathView_add shower gel to the water.mp3");
}

// Serves the pink bottle in spite of its name, as the first row of kColours shows; orange_Water
// serves the green one.
void Bath_View::blue_Water(float) {
    colourDrop(Pink);
}

void Bath_View::orange_Water(float) {
    colourDrop(Green);
}

void Bath_View::shampoo_on_Head(float) {
    auto drops = eng::ParticleNode::create("Shampoo_Particle.plist");
    drops->setPosition(5, 160);
    drops->setRotation(60);
    layout_.shampoo->addChild(drops);
    play(kDropSound);
    // The first drip falls at 0.8 s, so the blob is fully grown at 0.8 + 1.2 + 1.0 = 3 s. Later
    // drips repeat the growth to the same absolute size.
    layout_.shampooBlob->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.2f), eng::ScaleTo::create(1.0f, eng::fx(), eng::fy())}));
}

// Ends the dripping and sends the bottle home, in place of releaseShampoo, which skips a bottle
// with marker 2. Opacity 160 shows that it cannot be used for now.
void Bath_View::shampoo_on_Head_Done(float) {
    setting->tabtool();
    unschedule(&Bath_View::shampoo_on_Head);
    held_ = Tool::None;
    layout_.shampoo->setOpacity(160);
    layout_.shampoo->setFlippedX(false);
    layout_.shampoo->setLocalZOrder(2);
    layout_.shampoo->runAction(eng::Sequence::create(
        {eng::MoveTo::create(
             0.3f, eng::designPoint(BathLayout::kShampooHome.x, BathLayout::kShampooHome.y)),
         eng::RotateTo::create(0.2f, 0)}));
    hideHand();
    setting->viewPannel();
}

void Bath_View::shampoo_sound_manage(float) {
    sprayAllowed_ = true;
}

void Bath_View::check_shop1_sound_pink(float) {
    rubGateOpen_ = true;
}

// Opens the left leg's gate although its name carries the 1; leg_soap_sound opens the right one's.
// kLegRows pairs them this way.
void Bath_View::leg_soap_sound1(float) {
    legs_[0].soundGateOpen = true;
}

void Bath_View::leg_soap_sound(float) {
    legs_[1].soundGateOpen = true;
}

void Bath_View::shwr_on_sound(float) {
    showerGateOpen_ = true;
}

void Bath_View::Towel_Sound(float) {
    play("towel drag.mp3");
}

// Makes the towel usable after a face shower or rinse, and sets the shower count to 0 so the next
// face shower starts from the beginning.
void Bath_View::check_towel(float) {
    counters_.faceShower = 0;
    towelEnabled_ = true;
    layout_.towel->setOpacity(255);
}

void Bath_View::soap_sacle(float) {
    for (eng::Sprite* image : layout_.legImages) image->setScale(0);
}

// This and the next five methods undo the raised z-order of a carried tool. Their numbers have to
// agree with the tool table in BathLayout::buildTools.
void Bath_View::setzorder_shampoo(float) {
    layout_.shampoo->setLocalZOrder(2);
}

void Bath_View::setzorder_color_1(float) {
    bottles_[Pink].sprite->setLocalZOrder(4);
}

void Bath_View::setzorder_color_2(float) {
    bottles_[Green].sprite->setLocalZOrder(4);
}

void Bath_View::setzorder_soap_1(float) {
    layout_.soap->setLocalZOrder(1);
}

// Despite its name this restores the sponge; setzorder_soap_1 is the one for the soap.
void Bath_View::setzorder_soap_2(float) {
    layout_.sponge->setLocalZOrder(1);
}

void Bath_View::setzorder_nepkin(float) {
    layout_.towel->setLocalZOrder(1);
}

// Clears away the puffs that scrubLeg collected before it shows the burst. The second leg has the
// same method with index 1.
void Bath_View::leg_1_partical(float) {
    for (eng::ParticleNode* puff : legs_[0].puffs) {
        puff->stopSystem();
        puff->setVisible(false);
    }
    burst(Rules::kLegRows[0].burstAt, 1.1f * eng::fm());
}

void Bath_View::leg_2_partical(float) {
    for (eng::ParticleNode* puff : legs_[1].puffs) {
        puff->stopSystem();
        puff->setVisible(false);
    }
    burst(Rules::kLegRows[1].burstAt, 1.1f * eng::fm());
}

void Bath_View::Complete_shempoo_Particle(float) {
    burst({420, 860}, 1.1f * eng::fm());
}

void Bath_View::Show_Particle(float) {
    burst({410, 560}, eng::fm());
    stop(ids_.shower);
    unschedule(&Bath_View::shwr_on_sound);
    // The gate's only other opener was just cancelled: a shower still in use keeps its sound.
    showerGateOpen_ = true;
}

// Ends a complete wipe and makes the next round possible: shampoo usable, face shower armed, wipe
// count 0, towel blocked until there are new drops.
void Bath_View::Complete_shover_Particle(float) {
    clapWhenHappy();
    setTouchEnabled(false);
    burst({420, 630}, 1.5f * eng::fm());
    shampooEnabled_ = true;
    layout_.shampoo->setOpacity(255);
    // Also stops carryTowel, so a finger still on the towel does not pull against the move home
    // below.
    towelEnabled_ = false;
    layout_.towel->runAction(eng::MoveTo::create(
        0.2f, eng::designPoint(BathLayout::kTowelHome.x, BathLayout::kTowelHome.y)));
    layout_.towel->setTexture("bathview_towel.png");
    layout_.towel->setOpacity(50);
    faceShowerArmed_ = true;
    scheduleOnce(&Bath_View::set_touch_true_this, 2.0f);
    unschedule(&Bath_View::Towel_Sound);
    counters_.towelWipe = 0;
    setting->viewPannel();
}

// Celebrates, reports the level as complete and starts a new round. With the marks cleared,
// checkCompletion stays quiet until the other eleven have been earned again.
void Bath_View::Complete_Particle(float) {
    auto particle = eng::ParticleNode::create("Full_Screen_Particle.plist");
    placeAt(particle.get(), {384, 1100});
    particle->setScale(eng::fm());
    addChild(particle, 50);
    play(kParticleSound);
    setting->AfterComletePhase();
    completeLevel(kLevel);
    // Everything but the colour must be done again; the taps keep their state,
    // so a running tap still excludes the other.
    bool pink = marks_.pinkDone;
    marks_ = Marks{};
    marks_.pinkDone = pink;
    for (Leg& leg : legs_) leg.dirty = true;
    layout_.towel->setOpacity(50);
}

// ---- the baby ----------------------------------------------------------------------------

void Bath_View::poseAndPlay(const char* name, bool loop, bool slotsOnly) {
    // Clearing the track and resetting the pose removes what a cut-off animation left behind. With
    // slotsOnly the bones stay where they are and only the slots are reset, which the idle uses.
    baby_->clearTrack(kTrack);
    if (slotsOnly) {
        baby_->setSlotsToSetupPose();
    } else {
        baby_->setToSetupPose();
    }
    baby_->setTimeScale(1);
    baby_->setAnimation(kTrack, name, loop);
}

void Bath_View::effectsVolumeBack() {
    // Raises the volume only while sound_flag is 1, so any other setting is respected.
    if (sound_flag == 1) eng::audio().setEffectsVolume(1.0f);
}

// Covers the whole idle chain: p2_random_idal schedules one of the two blinks and the blink
// schedules the idle again, so cancelling just one could leave the loop alive.
void Bath_View::cancelIdle() {
    unschedule(&Bath_View::p2_random_idal);
    unschedule(&Bath_View::p2_anim_sad_eyeblink);
    unschedule(&Bath_View::p2_anim_sad_idel_eyeblink);
}

// Does nothing unless the baby is both happy and calm. The idle chain is cancelled so it cannot
// cut in before the clapping, which restarts it afterwards.
void Bath_View::clapWhenHappy() {
    if (!happy_ || !calm_) return;
    cancelIdle();
    scheduleOnce(&Bath_View::After_Shop_Animation, 1.0f);
}

void Bath_View::pause_all_animation_sound() {
    for (unsigned id : {ids_.eyeball, ids_.crying, ids_.clap, ids_.clapSmile}) stop(id);
}

void Bath_View::calmBaby(bool moving) {
    unschedule(&Bath_View::eyeball_rotation);
    stop(ids_.eyeball);
    // Only crying or eye rolling needs calming. Without this exit each move would restart the idle
    // animation.
    if (!cryingMarker_ && !eyeRotationMarker_) return;
    pause_all_animation_sound();
    poseAndPlay(happy_ && calm_ ? kHappyIdle : kSadIdle, false);
    scheduleOnce(&Bath_View::p2_random_idal, 1.0f);
    unschedule(&Bath_View::p2_happy_eye_rotation);
    if (moving) stop(ids_.eyeball);
    unschedule(&Bath_View::p2_crynig_animation);
    cryingMarker_ = eyeRotationMarker_ = false;
    // Both timers were cancelled above, so an interrupted baby waits the full 25 and 20 s again.
    schedule(&Bath_View::p2_crynig_animation, 25.0f);
    schedule(&Bath_View::p2_happy_eye_rotation, 20.0f);
}

void Bath_View::p2_random_idal(float) {
    // Leaves without scheduling anything, so the chain stays stopped until closeHot starts it
    // again.
    if (taps_.hotRunning) return;
    bool cheerful = happy_ && calm_;
    poseAndPlay(cheerful ? kHappyIdle : kSadIdle, true, true);
    if (cheerful) {
        scheduleOnce(&Bath_View::p2_anim_sad_eyeblink, 3.0f);
    } else {
        scheduleOnce(&Bath_View::p2_anim_sad_idel_eyeblink, 3.0f);
    }
    // This is also what ends the looped crying and clapping sounds once the baby returns to idle.
    pause_all_animation_sound();
    effectsVolumeBack();
}

// Blinks for the cheerful idle in spite of its name; the next method serves the sad one.
void Bath_View::p2_anim_sad_eyeblink(float) {
    blink("happy_idle_eyeblink");
}

void Bath_View::p2_anim_sad_idel_eyeblink(float) {
    blink("Sad_idle_eyeblink");
}

// Plays one blink and returns to idle after 1.5 s, so with the 3 s of idle before it the cycle
// repeats every 4.5 s.
void Bath_View::blink(const char* name) {
    unschedule(&Bath_View::p2_random_idal);
    baby_->clearTrack(kTrack);
    baby_->setTimeScale(1);
    baby_->setAnimation(kTrack, name, false);
    scheduleOnce(&Bath_View::p2_random_idal, 1.5f);
}

void Bath_View::p2_crynig_animation(float) {
    cryingMarker_ = true;
    cancelIdle();
    // Keeps the eye rolling from replacing the crying, which loops until a touch reaches calmBaby.
    unschedule(&Bath_View::p2_happy_eye_rotation);
    poseAndPlay("crying_ani", true);
    // The old sounds must be stopped before the next line overwrites ids_.crying: a looped sound
    // whose id is lost could no longer be stopped.
    pause_all_animation_sound();
    ids_.crying = playKept(kCryingSound, true);
    effectsVolumeBack();
}

void Bath_View::p2_happy_eye_rotation(float) {
    eyeRotationMarker_ = true;
    cancelIdle();
    poseAndPlay("eyeball_rotation_sad", false);
    pause_all_animation_sound();
    scheduleOnce(&Bath_View::eyeball_rotation, 0.5f);
    // The idle comes back by itself, but eyeRotationMarker_ stays set, so the next touch still
    // goes through calmBaby.
    scheduleOnce(&Bath_View::p2_random_idal, 2.7f);
}

void Bath_View::eyeball_rotation(float) {
    ids_.eyeball = playKept("eyeball_rotation_sad.mp3");
    effectsVolumeBack();
}

void Bath_View::Hot_Water_Click(float) {
    poseAndPlay("hot_water_1", true);
}

void Bath_View::Hot_Water_Click_1(float) {
    poseAndPlay("hot_water_2", true);
    pause_all_animation_sound();
    // Played without a loop here; crying_sound_char starts it again every 8 s until closeHot
    // cancels that timer.
    ids_.crying = playKept(kCryingSound);
    schedule(&Bath_View::crying_sound_char, 8.0f);
}

void Bath_View::crying_sound_char(float) {
    ids_.crying = playKept(kCryingSound);
    effectsVolumeBack();
}

void Bath_View::Hot_Water_Click_2(float) {
    poseAndPlay("hot_water_3", false);
    // Allows the happy idle and the clapping again, which openHot had ruled out.
    calm_ = true;
}

void Bath_View::After_Shop_Animation(float) {
    baby_->setSlotsToSetupPose();
    baby_->setTimeScale(1);
    baby_->setAnimation(kTrack, "clapping_ani", false);
    pause_all_animation_sound();
    ids_.clap = playKept("BABY clapping ani.mp3", true);
    ids_.clapSmile = playKept("BABY clapping AMILE ani.mp3", true);
    // Both clapping sounds are looped, and the idle that comes after 1.49 s is what silences them.
    scheduleOnce(&Bath_View::p2_random_idal, 1.49f);
    effectsVolumeBack();
}

void Bath_View::Random_Appreciation_Sound(float) {
    play(Rules::kAppreciation[appreciation_ - 1]);
    // Goes through the lines in order in spite of the method's name. appreciation_ counts from 1
    // to 8: 3 becomes 4, and 8 wraps round to 1.
    appreciation_ = appreciation_ % static_cast<int>(std::size(Rules::kAppreciation)) + 1;
}
