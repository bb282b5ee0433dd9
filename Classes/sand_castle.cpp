/*
 * Lets a child build two sand castles in turn, each from two scoops of soil carried to a pot, a
 * heap dragged to the centre and three taps that grow it. A single step_ drives play: touch
 * handlers act in their own step and often leave it to p9_show_hint or p9_vocal_sound to move
 * step_ on and point at the next object. Beside it runs the baby's expression loop, whose
 * callbacks schedule one another and share cycle_. The two meet at touches, which wake the baby,
 * and at the finished castle, which makes it clap.
 */
#include "Classes/sand_castle.h"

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

#include <cstdio>
#include <string>

SettingPannel* p9_setting_sand = nullptr;
// The sand burst of the latest dig, published by p9_display_particle; null until the first one.
eng::ParticleNode* sand_particle = nullptr;

namespace {

using eng::Vec2;

constexpr int kLevel = 9;

// Steps of the castle (the values the design's step table uses).
enum Step {
    // The values give no order and are compared for equality alone. In play they run 0, 1, 100, 2,
    // 3, 40, 4, back to 1 for the second scoop, then from the second 4 on to 50, 5, 6, 7, 8, 9,
    // 10, 11, 12 and 13. The second castle has 14 in place of 13.
    kWaitVoice = 0,
    kDig = 1,
    kPickShovel = 2,
    kDragShovel = 3,
    kPour = 4,
    kAfterDrop = 40,
    kTurnPot = 50,
    kLiftPot = 5,
    kHeapLifted = 6,
    kPickPot = 7,
    kDragPot = 8,
    kHeapDropped = 9,
    kHeapTap1 = 10,
    kHeapTap1Done = 11,
    kHeapTap2 = 12,
    kGrowPot1 = 13,
    kGrowPot2 = 14,
    kDigging = 100,
};

// Places (design points) and local points on the shovel (unscaled).
constexpr Vec2 kShovelHome{117, 481};
constexpr Vec2 kShovelDigLow{117, 450};
// The soil is a child of the shovel, so these three points are local to it: the soil rides along
// when the shovel moves, and the points must not go through designPoint.
constexpr Vec2 kLoadHome{173, 39};
constexpr Vec2 kLoadDug{157, 61};
constexpr Vec2 kLoadPoured{157, 31};
constexpr Vec2 kPotHome{606, 436};
constexpr Vec2 kMarkerHome{599, 558};
constexpr Vec2 kBabyAt{366, 375};
constexpr Vec2 kShovelOnPot{545, 648};
constexpr Vec2 kShovelPouring{545, 600};
constexpr Vec2 kPotTarget{573, 547};
constexpr Vec2 kCentre{359, 484};
constexpr Vec2 kHeapAtCentre{359, 470};
constexpr Vec2 kHeapMark1{421, 515};
constexpr Vec2 kHeapMark2{357, 550};
constexpr Vec2 kCastleAt{357, 328};
constexpr Vec2 kPotMark{357, 408};
constexpr Vec2 kGrowMark{356, 316};
constexpr Vec2 kSandParticleAt{160, 50};
constexpr Vec2 kFullScreenParticleAt{325, 1019};
// The target box is tiny, but the drop test takes the whole bounding box of the dragged sprite, so
// touching the target with an edge is enough.
constexpr float kTargetSize = 5;
// Where a dragged object sits relative to the finger (design units).
constexpr Vec2 kShovelGrip{30, -130};
// Added to the finger's y alone. With fx and fy at 1, a finger at (359, 414) puts the pot at (359,
// 484), which is kCentre; for the shovel, a finger at (400, 600) gives (430, 470).
constexpr float kPotGrip = 70;

// Used twice in a row: the sad face comes 26 s after the last touch ends and the cry 26 s after
// that, so 52 s in all.
constexpr int kPatience = 26;  // seconds without a touch before the sad face, and to the cry
// At this speed a 2.2 s wait in the callbacks covers 1.32 s of animation. Changing it shifts the
// animations against those fixed waits.
constexpr float kTimeScale = 0.6f;
constexpr float kClapTimeScale = 0.8f;
// One short of full opacity: the shovel looks the same but fails the test for exactly 255 in
// onShovel, so this works as a lock. p9_set_initial_item undoes it for the second castle.
constexpr std::uint8_t kShovelDimmed = 254;

constexpr const char* kCompliments[] = {"look you made it .mp3", "look so great .mp3",
                                        "amazing .mp3",
                                        "aw you made the castle it looks so good .mp3"};
constexpr const char* kDropTap = "put tap  button.mp3";
constexpr const char* kHeapTapSound = "heap tap.mp3";

// The happy and sad steps, which a wake-up and a clap cancel.
constexpr sand_castle::Callback kExpressionSteps[] = {
    &sand_castle::p9_idle_expression,        &sand_castle::p9_idle_blink_expression,
    &sand_castle::p9_eyeball_rotate_sad,     &sand_castle::p9_happy_expression,
    &sand_castle::p9_happy_blink_expression, &sand_castle::p9_eyeball_rotate_happy};
// The cycle's other callbacks: with the steps, all the long cry may cancel.
constexpr sand_castle::Callback kCycleRest[] = {
    &sand_castle::p9_long_idle, &sand_castle::p9_happy_aftr_sad,
    &sand_castle::p9_clapping_expression, &sand_castle::p9_unschedule_char_sound};

eng::Ptr<eng::Sprite> placed(const char* image, Vec2 at, float scale, int opacity = 255) {
    auto sprite = eng::Sprite::create(image);
    sprite->setPosition(eng::designPoint(at));
    sprite->setScale(scale);
    sprite->setOpacity(static_cast<std::uint8_t>(opacity));
    return sprite;
}

unsigned playEffect(const char* file, bool loop = false) {
    return eng::audio().playEffect(file, loop);
}

// The castle designs' stage images: design 1-5, stage 1-3.
std::string stageImage(int design, int stage) {
    // A name such as "phase9_step3_Send2.png" takes 22 characters and the terminator, so 40 leaves
    // room; snprintf would cut a longer one short.
    char name[40];
    std::snprintf(name, sizeof name, "phase9_step%d_Send%d.png", design, stage);
    return name;
}

}  // namespace

eng::Ptr<eng::Scene> sand_castle::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<sand_castle> sand_castle::create() {
    return eng::createBuilt<sand_castle>();
}

bool sand_castle::init() {
    // Has to come before any sprite of this level is created, so that only earlier textures are
    // dropped.
    eng::textureCache().removeAll();
    manage_lavel = true;
    go_to_page1 = false;
    kit::showCarrying(this, [this] { return carried_ != Carried::Nothing; });
    setTouchEnabled(true);

    auto panel = SettingPannel::create();
    // Gives up before any piece is built or timer set. The drag handlers use settingPannel_
    // without a null check, so the level cannot run without it.
    if (!panel) return false;
    settingPannel_ = panel.get();
    kit::publish(p9_setting_sand, settingPannel_);
    addChild(panel, 10);
    playEffect("let's make castle for baby.mp3");
    buildPieces();
    buildBabies();

    // Starts two separate chains: the baby's happy loop with its patience timer, and the castle's
    // steps, which p9_vocal_sound opens by moving step_ from kWaitVoice to kDig.
    scheduleOnce(&sand_castle::p9_happy_blink_expression, 4.2f);
    scheduleOnce(&sand_castle::p9_idle_expression, kPatience);
    scheduleOnce(&sand_castle::p9_vocal_sound, 1.5f);
    return true;
}

void sand_castle::buildPieces() {
    eng::Size win = eng::director().winSize();
    auto background = eng::Sprite::create("phase9_Background.png");
    background->setPosition(win.width / 2, win.height / 2);
    background->setScale(eng::fx(), eng::fy());
    addChild(background, 0);

    float m = eng::fm();
    auto shovel = placed("phase9_Send-picker.png", kShovelHome, m);
    shovel_ = shovel.get();
    addChild(shovel, 3);
    auto load = eng::Sprite::create("phase9_Send-picker-ssnd.png");
    load->setPosition(kLoadHome);
    // The soil starts out of sight by opacity, not by setVisible, because tryDig brings it in with
    // a FadeIn.
    load->runAction(eng::FadeOut::create(0.1f));
    load_ = load.get();
    shovel_->addChild(load, 2);

    for (std::size_t i = 0; i < pots_.size(); ++i) {
        // Every pot starts invisible and waits for p9_next_item to show it. The pots after the
        // first also have scale 0 until p9_set_initial_item gives pot(2) its size.
        auto pot = placed("phase9_Pot-1.png", kPotHome, i == 0 ? m : 0);
        pot->setVisible(false);
        pots_[i] = pot.get();
        addChild(pot, 3);
    }
    // Scale 0 is the marker's hidden state; starting a pulse is what makes it appear.
    auto marker = placed("phase6_Indication.png", kMarkerHome, 0);
    marker_ = marker.get();
    addChild(marker, 100);
}

void sand_castle::buildBabies() {
    const struct {
        eng::SkeletonNode** node;
        const char* json;
        const char* atlas;
        float timeScale;
        const char* animation;
        bool visible;
    } babies[] = {
        {&baby_, "sand_castle.json", "sand_castle.atlas", kTimeScale, "final_happy", true},
        {&cryingBaby_, "happy-birthday.json", "happy-birthday.atlas", kTimeScale, "crying_ani",
         false},
        {&clappingBaby_, "happy-birthday.json", "happy-birthday.atlas", kClapTimeScale,
         "clapping_ani", false},
    };
    for (const auto& b : babies) {
        auto node = eng::SkeletonNode::create(b.json, b.atlas);
        node->setPosition(eng::designPoint(kBabyAt));
        node->setScale(0.5f * eng::fx(), 0.5f * eng::fy());
        node->setTimeScale(b.timeScale);
        // All three loop from the start, shown or not, so switching babies later is a matter of
        // visibility.
        node->setAnimation(0, b.animation, true);
        node->setVisible(b.visible);
        *b.node = node.get();
        addChild(node, 3);
    }
}

// --- pulses and the marker ---------------------------------------------------

void sand_castle::objectPulse(eng::Node* node) {
    // Swells the node to 1.05 times its normal scale fm, as a sign that it wants a tap. The
    // handlers that move the shovel or the pot stop its actions first.
    node->runAction(kit::pulse(1.05f, 0.5f, eng::fm()));
}

// Without a pulse only the position changes: a marker at scale 0 is then put in place unseen,
// ready for a later pulse.
void sand_castle::markerTo(float x, float y, bool pulse) {
    marker_->setPosition(eng::designPoint(x, y));
    // The marker pulses between the plain scales 0.8 and 0.4.
    if (pulse) marker_->runAction(kit::pulse(2, 1, 0.4f));
}

// Both calls are needed: a pulse left running would bring the scale back from 0.
void sand_castle::stopMarker() {
    marker_->stopAllActions();
    marker_->setScale(0);
}

void sand_castle::shovelHome() {
    shovel_->setPosition(eng::designPoint(kShovelHome));
    load_->setPosition(kLoadHome);
}

// --- voices and hints: each acts by the step at the moment it runs -------------

void sand_castle::p9_vocal_sound(float) {
    // Most cases first wait for a voice line to be heard and then open the step in which a tap
    // counts. Until this runs, the tap handlers still see the old step and ignore the next object.
    switch (step_) {
        case kWaitVoice:
            step_ = kDig;
            playEffect("dig the soil .mp3");
            scheduleOnce(&sand_castle::p9_show_hint, 1.5f);
            break;
        case kAfterDrop:
            step_ = kPour;
            objectPulse(shovel_);
            break;
        case kPour:
            objectPulse(currentPot());
            step_ = kTurnPot;
            break;
        case kTurnPot:
            objectPulse(currentPot());
            step_ = kLiftPot;
            break;
        case kHeapLifted:
            step_ = kPickPot;
            objectPulse(currentPot());
            break;
        default:
            break;
    }
}

void sand_castle::p9_show_hint(float) {
    switch (step_) {
        case kDig:
            shovelHome();
            objectPulse(shovel_);
            break;
        case kPour:
            // Reached after the second scoop only, since tryPour sets step_ back to kDig after the
            // first. The shovel is locked by then, and the pulse moves on to the pot.
            shovelHome();
            playEffect("put the pot up side down.mp3");
            scheduleOnce(&sand_castle::p9_vocal_sound, 1.5f);
            break;
        case kTurnPot:
            // step_ is still kTurnPot here; p9_vocal_sound turns it into kLiftPot a second later,
            // when the pot can be tapped again.
            currentPot()->setTexture("phase9-Send-pot.png");
            playEffect("tap on the pot .mp3");
            scheduleOnce(&sand_castle::p9_vocal_sound, 1);
            break;
        case kHeapLifted:
            // Places the marker while it is still at scale 0. tryPickPot starts its pulse, so the
            // goal shows up once the pot is in hand.
            markerTo(kCentre.x, kCentre.y, false);
            scheduleOnce(&sand_castle::p9_vocal_sound, 1);
            break;
        case kHeapDropped:
            // The step changes together with the marker, so a heap tap cannot count before there
            // is a mark to hit.
            step_ = kHeapTap1;
            markerTo(kHeapMark1.x, kHeapMark1.y, true);
            break;
        case kHeapTap1Done:
            step_ = kHeapTap2;
            markerTo(kHeapMark2.x, kHeapMark2.y, true);
            break;
        default:
            break;
    }
}

void sand_castle::p9_next_item(float) {
    // Ends the dig. The 2.2 s delay set in tryDig lets the 2 s bobbing finish, so the pulse and
    // the pick-up start with the shovel at rest.
    if (step_ != kDigging) return;
    step_ = kPickShovel;
    currentPot()->setVisible(true);
    objectPulse(shovel_);
}

// --- touches ---------------------------------------------------------------------

void sand_castle::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        touchPoint_ = touch->location();
        // cycle_.woken stays true until p9_idle_expression clears it, so a run of quick taps wakes
        // the baby once instead of restarting its happy face each time.
        if (!cycle_.woken) wakeUp();
        tapStep(touchPoint_, touch->id);
    }
}

void sand_castle::tapStep(eng::Vec2 point, int finger) {
    // While one finger drags, other fingers cannot start a step.
    if (carried_ != Carried::Nothing) return;
    // The first handler that accepts the tap ends the chain. This matters because handlers change
    // step_: the second heap tap sets the grow step, and without the short circuit tryGrowTap
    // could take the same tap as the first growth.
    tryDig(point) || tryPickShovel(point, finger) || tryPour(point) || tryTurnPot(point) ||
        tryLiftPot(point) || tryPickPot(point, finger) || tryHeapTap(point) || tryGrowTap(point);
}

bool sand_castle::onShovel(eng::Vec2 point) const {
    // Asks for exactly 255, so the shovel dimmed to 254 after the last scoop no longer reacts even
    // though it is still on screen.
    return shovel_->getOpacity() == 255 && shovel_->boundingBox().containsPoint(point);
}

bool sand_castle::tryDig(eng::Vec2 point) {
    if (step_ != kDig || !onShovel(point)) return false;
    shovel_->stopAllActions();
    step_ = kDigging;
    // Down and up take 0.5 s each, and two rounds make 2 s, the same time the soil needs to fade
    // in.
    auto bob = eng::Sequence::create({eng::MoveTo::create(0.5f, eng::designPoint(kShovelDigLow)),
                                      eng::MoveTo::create(0.5f, eng::designPoint(kShovelHome))});
    shovel_->runAction(eng::Repeat::create(bob, 2));
    load_->runAction(eng::MoveTo::create(1, kLoadDug));
    load_->runAction(eng::FadeIn::create(2));
    playEffect("shovel.mp3");
    // Must fire while step_ is still kDigging, because p9_display_particle picks the burst by
    // step: 0.8 s falls well before the change at 2.2 s.
    scheduleOnce(&sand_castle::p9_display_particle, 0.8f);
    scheduleOnce(&sand_castle::p9_next_item, 2.2f);
    return true;
}

bool sand_castle::tryPickShovel(eng::Vec2 point, int finger) {
    if (step_ != kPickShovel || !onShovel(point)) return false;
    // Lifts the shovel above the pots and babies, which sit at 3; both the drop and an early
    // release put it back.
    shovel_->setLocalZOrder(5);
    step_ = kDragShovel;
    settingPannel_->tabtool();
    shovel_->stopAllActions();
    marker_->runAction(kit::pulse(2, 1, 0.4f));
    carried_ = Carried::Shovel;
    carryingFinger_ = finger;
    return true;
}

bool sand_castle::tryPour(eng::Vec2 point) {
    if (step_ != kPour || !onShovel(point)) return false;
    shovel_->stopAllActions();
    playEffect("put in pot.mp3");
    shovel_->runAction(eng::MoveTo::create(1, eng::designPoint(kShovelPouring)));
    // The soil vanishes at the end of its 1 s move, just as the shovel reaches the pouring point.
    // The hint at 1.2 s then brings the shovel home.
    load_->runAction(
        eng::Sequence::create({eng::MoveTo::create(1, kLoadPoured), eng::FadeOut::create(0)}));
    // The first pour goes back to kDig for another scoop. The second leaves step_ at kPour, which
    // leads p9_show_hint on to the pot, and locks the shovel so that it cannot pour again.
    if (scoops_ == 1) {
        scoops_ = 2;
        step_ = kDig;
    } else {
        shovel_->setOpacity(kShovelDimmed);
    }
    scheduleOnce(&sand_castle::p9_show_hint, 1.2f);
    return true;
}

bool sand_castle::tryTurnPot(eng::Vec2 point) {
    if (step_ != kTurnPot || !currentPot()->boundingBox().containsPoint(point)) return false;
    playEffect("pot tap.mp3");
    scheduleOnce(&sand_castle::p9_show_hint, 0);
    return true;
}

bool sand_castle::tryLiftPot(eng::Vec2 point) {
    if (step_ != kLiftPot || !currentPot()->boundingBox().containsPoint(point)) return false;
    step_ = kHeapLifted;
    if (castle_ == 1) playEffect("pot tap.mp3");
    currentPot()->setTexture("phase9_Send.png");
    scheduleOnce(&sand_castle::p9_show_hint, 0.5f);
    return true;
}

bool sand_castle::tryPickPot(eng::Vec2 point, int finger) {
    if (step_ != kPickPot || !currentPot()->boundingBox().containsPoint(point)) return false;
    currentPot()->stopAllActions();
    settingPannel_->tabtool();
    // A pot let go too early is picked up through here again, so the flag keeps the voice to once
    // per castle. The id lets movePot cut it short on the first castle.
    if (!heapVoicePlayed_) {
        heapVoicePlayed_ = true;
        heapVoiceId_ = playEffect("bring the heap in the centre .mp3");
    }
    step_ = kDragPot;
    marker_->runAction(kit::pulse(2, 1, 0.4f));
    carried_ = Carried::Pot;
    carryingFinger_ = finger;
    return true;
}

bool sand_castle::tryHeapTap(eng::Vec2 point) {
    if (step_ != kHeapTap1 && step_ != kHeapTap2) return false;
    // The marker is itself the touch target, so the area that counts grows and shrinks with its
    // pulse.
    if (!marker_->boundingBox().containsPoint(point)) return false;
    playEffect(kHeapTapSound);
    if (step_ == kHeapTap1) {
        step_ = kHeapTap1Done;
        scheduleOnce(&sand_castle::p9_show_hint, 0);
        return true;
    }
    stopMarker();
    // After the second tap the pot sprite goes on as the castle: from here on p9_sand_animation
    // only swaps its texture.
    currentPot()->setTexture("phase9_Send0.png");
    currentPot()->setPosition(eng::designPoint(kCastleAt));
    step_ = castle_ == 1 ? kGrowPot1 : kGrowPot2;
    markerTo(kPotMark.x, kPotMark.y, true);
    return true;
}

bool sand_castle::tryGrowTap(eng::Vec2 point) {
    int growStep = castle_ == 1 ? kGrowPot1 : kGrowPot2;
    if (step_ != growStep || !currentPot()->boundingBox().containsPoint(point)) return false;
    playEffect(kHeapTapSound);
    stopMarker();
    // No tap handler accepts this step, so further taps do nothing until p9_start_tap_animaiton
    // opens the grow step again.
    step_ = kWaitVoice;
    // The first of the three growth taps goes through the draw of a design; the later two keep
    // that design and show its next stage.
    if (stage_ == 1) {
        scheduleOnce(&sand_castle::p9_random_sand, 1);
    } else {
        scheduleOnce(&sand_castle::p9_sand_animation, 0);
    }
    return true;
}

void sand_castle::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        // Other fingers may move freely during a drag; only the one that picked the object up
        // steers it.
        if (touch->id != carryingFinger_) continue;
        touchPoint_ = touch->location();
        if (carried_ == Carried::Shovel) moveShovel(touchPoint_);
        if (carried_ == Carried::Pot) movePot(touchPoint_);
    }
}

void sand_castle::moveShovel(eng::Vec2 point) {
    shovel_->setPosition(point.x + kShovelGrip.x * eng::fx(), point.y + kShovelGrip.y * eng::fy());
    if (!shovel_->boundingBox().intersectsRect(
            kit::designRect(kPotTarget, kTargetSize, kTargetSize))) {
        return;
    }
    // The drop happens during the move, while the finger is still down. Clearing the finger id
    // keeps the later touch end from calling release and sending the shovel home.
    carried_ = Carried::Nothing;
    carryingFinger_ = -1;
    shovel_->setLocalZOrder(3);
    for (eng::Sprite* pot : pots_) pot->setLocalZOrder(3);
    stopMarker();
    settingPannel_->viewPannel();
    shovel_->setPosition(eng::designPoint(kShovelOnPot));
    playEffect(kDropTap);
    playEffect("put the soil in the pot.mp3");
    scheduleOnce(&sand_castle::p9_vocal_sound, 2.5f);
    step_ = kAfterDrop;
}

void sand_castle::movePot(eng::Vec2 point) {
    eng::Sprite* pot = currentPot();
    pot->setPosition(point.x, point.y + kPotGrip * eng::fy());
    if (!pot->boundingBox().intersectsRect(kit::designRect(kCentre, kTargetSize, kTargetSize))) {
        return;
    }
    carried_ = Carried::Nothing;
    carryingFinger_ = -1;
    settingPannel_->viewPannel();
    step_ = kHeapDropped;
    stopMarker();
    pot->setPosition(eng::designPoint(kHeapAtCentre));
    if (castle_ == 1) eng::audio().stopEffect(heapVoiceId_);
    playEffect(kDropTap);
    playEffect("tap on the heap .mp3");
    scheduleOnce(&sand_castle::p9_show_hint, 1.5f);
}

void sand_castle::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        // Any finger lifted starts the 26 s again, whether or not it carried something.
        restartPatience();
        if (touch->id == carryingFinger_) release();
    }
}

void sand_castle::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    onTouchesEnded(touches);
}

void sand_castle::restartPatience() {
    unschedule(&sand_castle::p9_idle_expression);
    scheduleOnce(&sand_castle::p9_idle_expression, kPatience);
}

// A drag let go short of its target: the object goes home and the step asks again.
void sand_castle::release() {
    Carried carried = carried_;
    carried_ = Carried::Nothing;
    carryingFinger_ = -1;
    settingPannel_->viewPannel();
    stopMarker();
    if (carried == Carried::Shovel) {
        // Goes back to the pick-up step and not to kDig: the soil is already on the shovel and
        // need not be dug again.
        step_ = kPickShovel;
        shovel_->setLocalZOrder(3);
        for (eng::Sprite* pot : pots_) pot->setLocalZOrder(3);
        shovel_->setPosition(eng::designPoint(kShovelHome));
        objectPulse(shovel_);
    } else if (carried == Carried::Pot) {
        // Rejoins the chain at the hint, which sets the marker and lets p9_vocal_sound open
        // kPickPot about a second later.
        step_ = kHeapLifted;
        currentPot()->setPosition(eng::designPoint(kPotHome));
        scheduleOnce(&sand_castle::p9_show_hint, 0);
    }
}

// --- the castle grows --------------------------------------------------------------

void sand_castle::p9_random_sand(float) {
    step_ = kWaitVoice;
    int k = static_cast<int>(eng::random().next() % 5) + 1;
    // Draws again on the next run until the design differs, so the second castle never repeats the
    // first. The draw modulo 5 gives 0 to 4, hence designs 1 to 5.
    if (k == lastDesign_) {
        scheduleOnce(&sand_castle::p9_random_sand, 0);
        return;
    }
    design_ = lastDesign_ = k;
    scheduleOnce(&sand_castle::p9_sand_animation, 0);
}

void sand_castle::p9_sand_animation(float) {
    step_ = kWaitVoice;
    currentPot()->setTexture(stageImage(design_, stage_));
    // stage_ names the picture to show next. The three taps show stages 1, 2 and 3, and the third
    // leaves it at 4, which means the castle is done.
    ++stage_;
    if (stage_ == 4) {
        scheduleOnce(&sand_castle::p9_clapping_expression, 0.2f);
        scheduleOnce(&sand_castle::p9_appreciation_sound, 0.2f);
        scheduleOnce(&sand_castle::p9_display_particle, 0.2f);
        // Comes 1.1 s after the clap starts, so the castle and its sparkle are seen before the
        // pieces are reset.
        scheduleOnce(&sand_castle::p9_set_initial_item, 1.3f);
        return;
    }
    scheduleOnce(&sand_castle::p9_start_tap_animaiton, 1);
}

void sand_castle::p9_start_tap_animaiton(float) {
    markerTo(kGrowMark.x, kGrowMark.y, true);
    step_ = castle_ == 1 ? kGrowPot1 : kGrowPot2;
}

void sand_castle::p9_display_particle(float) {
    playEffect("particle.mp3");
    // Serves both the dig and the finished castle. While digging, the burst is a child of the
    // shovel, so its position is local and it bobs along.
    if (step_ == kDigging) {
        auto sand = eng::ParticleNode::create("Sand_Particle.plist");
        sand->setPosition(kSandParticleAt);
        shovel_->addChild(sand, 100);
        kit::publish(sand_particle, sand.get());
        return;
    }
    auto done = eng::ParticleNode::create("Sand_Done_Particle.plist");
    done->setPosition(eng::designPoint(kCastleAt));
    done->setScale(eng::fm());
    addChild(done, 100);
}

void sand_castle::p9_appreciation_sound(float) {
    int i = static_cast<int>(eng::random().next() % std::size(kCompliments));
    // A repeated draw stays silent instead of being drawn again. The stored value is the index
    // plus one: playing index 2 stores 3, and the next draw of 2 is skipped.
    if (i + 1 == lastCompliment_) return;
    playEffect(kCompliments[i]);
    lastCompliment_ = i + 1;
}

void sand_castle::p9_set_initial_item(float) {
    // After the second castle step_ rests at kWaitVoice, so castle taps have no effect during the
    // 4 s before the scene changes.
    if (castle_ == 2) {
        settingPannel_->tabtool();
        auto particle = eng::ParticleNode::create("Full_Screen_Particle.plist");
        particle->setPosition(eng::designPoint(kFullScreenParticleAt));
        particle->setScale(eng::fm());
        addChild(particle, 100);
        completeLevel(kLevel);
        scheduleOnce(&sand_castle::p9_jump_level_screen, 4);
        return;
    }
    playEffect("let's make the castle again .mp3");
    // Everything the first castle used up is set back here: the voice flag, the scoop and stage
    // counters, the shovel's opacity and the marker's place. A new counter or flag that belongs to
    // one castle has to be reset here too.
    heapVoicePlayed_ = false;
    castle_ = 2;
    scoops_ = 1;
    stage_ = 1;
    step_ = kDig;
    // The first pot now carries the finished castle's picture, so it is put away and the second
    // sprite takes over. That one still has to be made visible, which p9_next_item does after the
    // dig.
    pot(1)->setScale(0);
    kit::park(pot(1));
    pot(2)->setScale(eng::fm());
    shovel_->setOpacity(255);
    marker_->setScale(0);
    marker_->setPosition(eng::designPoint(kMarkerHome));
    scheduleOnce(&sand_castle::p9_show_hint, 0);
}

void sand_castle::p9_jump_level_screen(float) {
    // Pending callbacks go first, so that none can start a new sound after the effects are
    // stopped.
    unscheduleAllCallbacks();
    eng::audio().stopAllEffects();
    eng::director().replaceScene(levelscreen::scene());
}

// --- the baby ------------------------------------------------------------------------

void sand_castle::cancel(std::span<const Callback> callbacks) {
    for (Callback callback : callbacks) unschedule(callback);
}

void sand_castle::showOnly(eng::SkeletonNode* baby) {
    ExpressionCycle::showOnly(baby, {baby_, cryingBaby_, clappingBaby_});
}

void sand_castle::clearBaby() {
    baby_->clearTrack(0);
}

void sand_castle::wakeUp() {
    cycle_.woken = true;
    // This also drops the patience timer, which restartPatience sets again when the touch ends.
    // The cry timer is not in the list; p9_happy_aftr_sad takes it away 0.3 s later.
    cancel(kExpressionSteps);
    scheduleOnce(&sand_castle::p9_happy_aftr_sad, 0.3f);
}

void sand_castle::p9_unschedule_char_sound(float) {
    cycle_.stopCharacterSounds();
}

void sand_castle::p9_idle_expression(float) {
    // The sad loop comes through here again and again, but the cry is armed on the first pass
    // only; otherwise each round would push it back by another 26 s. Clearing woken lets the next
    // touch wake the baby.
    if (!cycle_.longIdleArmed) {
        cycle_.longIdleArmed = true;
        cycle_.woken = false;
        scheduleOnce(&sand_castle::p9_long_idle, kPatience);
    }
    p9_unschedule_char_sound();
    clearBaby();
    baby_->setToSetupPose();
    // On the way into sadness the happy callbacks must go, or both loops would run at once and
    // overwrite each other's animation.
    if (!cycle_.sadMode) {
        cycle_.sadMode = true;
        cancel(std::array{&sand_castle::p9_happy_expression,
                          &sand_castle::p9_happy_blink_expression,
                          &sand_castle::p9_eyeball_rotate_happy});
        baby_->setTimeScale(kTimeScale);
    }
    baby_->setAnimation(0, "Sad_idle 2", true);
    scheduleOnce(&sand_castle::p9_idle_blink_expression, 4.4f);
}

void sand_castle::p9_idle_blink_expression(float) {
    int k = ExpressionCycle::drawPick();
    clearBaby();
    baby_->setTimeScale(kTimeScale);
    // Either the eyes roll or the blink plays, and both lead back to p9_idle_expression, after 4.4
    // s or 2.2 s. The roll first silences every effect, voice lines included.
    if (cycle_.decideSad(k, EyeRollRule::None)) {
        eng::audio().stopAllEffects();
        scheduleOnce(&sand_castle::p9_eyeball_rotate_sad, 0);
        return;
    }
    baby_->setAnimation(0, "Sad_idle_eyeblink", true);
    scheduleOnce(&sand_castle::p9_idle_expression, 2.2f);
}

void sand_castle::p9_eyeball_rotate_sad(float) {
    p9_unschedule_char_sound();
    clearBaby();
    baby_->setTimeScale(kTimeScale);
    cycle_.pickCounter = 0;
    cycle_.playCharacterSound(CharacterSound::SadRoll, "eyeball_rotation_sad.mp3", true);
    baby_->setAnimation(0, "eyeball_rotation_sad", true);
    scheduleOnce(&sand_castle::p9_idle_expression, 4.4f);
}

void sand_castle::p9_happy_expression(float) {
    p9_unschedule_char_sound();
    clearBaby();
    baby_->setTimeScale(kTimeScale);
    baby_->setAnimation(0, "final_happy", true);
    scheduleOnce(&sand_castle::p9_happy_blink_expression, 2.2f);
}

void sand_castle::p9_happy_blink_expression(float) {
    clearBaby();
    // The first blink after a clap also ends it: the normal baby returns and the clapping sounds
    // stop before the happy loop goes on.
    if (cycle_.clapping) {
        cycle_.clapping = false;
        showOnly(baby_);
        p9_unschedule_char_sound();
        baby_->setToSetupPose();
    }
    int k = ExpressionCycle::drawPick();
    if (cycle_.decideHappy(k, EyeRollRule::None)) {
        scheduleOnce(&sand_castle::p9_eyeball_rotate_happy, 0);
        return;
    }
    baby_->setAnimation(0, "happy_idle_eyeblink", true);
    baby_->setTimeScale(kTimeScale);
    scheduleOnce(&sand_castle::p9_happy_expression, 2.2f);
}

void sand_castle::p9_eyeball_rotate_happy(float) {
    p9_unschedule_char_sound();
    clearBaby();
    baby_->setTimeScale(kTimeScale);
    cycle_.pickCounter = 0;
    cycle_.playCharacterSound(CharacterSound::HappyRoll, "eyeball_rotation_happy.mp3", true);
    baby_->setAnimation(0, "eyeball_rotation_happy", true);
    scheduleOnce(&sand_castle::p9_happy_expression, 4.4f);
}

void sand_castle::p9_long_idle(float) {
    // A child who touched in the last moments is not left with a cry nothing can stop.
    if (cycle_.woken) {
        cycle_.longIdleArmed = false;
        return;
    }
    p9_unschedule_char_sound();
    cycle_.longIdleArmed = false;
    cycle_.playCharacterSound(CharacterSound::LongCry, "crying ani.mp3", true);
    showOnly(cryingBaby_);
    // Only the cycle stops: the castle's own steps must go on after the cry.
    cancel(kExpressionSteps);
    // With the patience timer cancelled as well, nothing in the cycle ends the cry by itself. The
    // next touch does, since woken is still false and leads to wakeUp.
    cancel(kCycleRest);
}

void sand_castle::p9_happy_aftr_sad(float) {
    if (cycle_.clapping) {
        // The clap's own blink brings the baby back; here only the sadness ends.
        cryingBaby_->setVisible(false);
        cycle_.longIdleArmed = false;
        unschedule(&sand_castle::p9_long_idle);
        if (cycle_.sadMode) {
            cycle_.sadMode = false;
            cancel(std::array{&sand_castle::p9_idle_expression,
                              &sand_castle::p9_idle_blink_expression,
                              &sand_castle::p9_eyeball_rotate_sad});
        }
        return;
    }
    // Armed means sad but not yet crying. After a cry the flag is already down, and the crying
    // sound is stopped in the sadMode branch below, so sadMode has to stay set throughout the cry.
    if (cycle_.longIdleArmed) {
        p9_unschedule_char_sound();
        cycle_.longIdleArmed = false;
        showOnly(baby_);
        eng::audio().stopAllEffects();
        unschedule(&sand_castle::p9_long_idle);
    }
    showOnly(baby_);
    clearBaby();
    if (cycle_.sadMode) {
        cycle_.sadMode = false;
        p9_unschedule_char_sound();
        // p9_idle_expression is left out on purpose: if the finger has already lifted, it is the
        // fresh 26 s patience timer, and cancelling it would lose the wait.
        cancel(std::array{&sand_castle::p9_idle_blink_expression,
                          &sand_castle::p9_eyeball_rotate_sad, &sand_castle::p9_happy_expression,
                          &sand_castle::p9_happy_blink_expression,
                          &sand_castle::p9_eyeball_rotate_happy});
    }
    baby_->setAnimation(0, "final_happy", true);
    scheduleOnce(&sand_castle::p9_happy_blink_expression, 4.2f);
}

void sand_castle::p9_clapping_expression(float) {
    p9_unschedule_char_sound();
    cycle_.playCharacterSound(CharacterSound::ClapSmile, "BABY clapping AMILE ani.mp3", true);
    cycle_.playCharacterSound(CharacterSound::Clap, "BABY clapping ani.mp3", true);
    clearBaby();
    cycle_.clapping = true;
    // Must come before the blink is scheduled below: the blink is one of these steps, and
    // cancelling it would leave the baby clapping.
    cancel(kExpressionSteps);
    baby_->setTimeScale(kClapTimeScale);
    showOnly(clappingBaby_);
    scheduleOnce(&sand_castle::p9_happy_blink_expression, 1.5f);
}
