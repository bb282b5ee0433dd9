/*
 * Plays the gift level, where the child drags a packet to the drop point, taps the box open and
 * gets a toy while the baby claps. Two state machines run side by side on one-shot timers. The
 * gift play moves through drag_, unwrapping_, unwrapStage_ and chosen_, the baby's moods through
 * cycle_, and a touch can feed both. A delivery sets touchBlocked_, which refuses new packets
 * until touch_enable, so chosen_ stays fixed while the timers in between read it. Opening the
 * sixth gift completes the level.
 */
#include "Classes/gift_view.h"

#include "Classes/GameGlobals.h"
#include "Classes/LevelKit.h"
#include "Classes/SettingPannel.h"
#include "Classes/levelscreen.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleNode.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"

#include <cstdio>
#include <span>
#include <string>

SettingPannel* p6_setting1 = nullptr;

namespace {

using eng::Vec2;
using Drag = gift_view::Drag;
using Step = gift_view::Step;

constexpr int kLevel = 6;
constexpr int kTrack = 0;

// ---- the gift play -------------------------------------------------------------------------

struct PacketPlace {
    // Where a dropped packet returns to. Packets 4 to 6 reuse the homes of 1 to 3, which are empty
    // by the time they slide in.
    Vec2 home;
    int z;
    Vec2 waiting;  // where it lies until the third gift is unwrapped
};
// Packets 4-6 wait off-screen to the right, so three are in sight at a time.
constexpr PacketPlace kPackets[gift_view::kGiftCount] = {
    {{620, 347}, 2, {620, 347}},  {{747, 373}, 1, {747, 373}},  {{736, 291}, 3, {736, 291}},
    {{620, 347}, 2, {1620, 347}}, {{747, 373}, 1, {1747, 373}}, {{736, 291}, 3, {1736, 291}},
};
constexpr int kOnScreenAtOnce = 3;

constexpr Vec2 kBoxAt{309, 270};
constexpr Vec2 kFirstLidAt{308, 272};
constexpr Vec2 kLidFlightTo{34, 142};
constexpr Vec2 kToyFrom{324, 286};
constexpr Vec2 kToyTo{327, 412};
constexpr Vec2 kMarkerAt{309, 195};
// A packet is delivered when its box covers this 1 x 1 point rectangle.
constexpr Vec2 kDeliveryAt{289, 190};
// The dragged packet rides this far above the finger (design units, vertical factor).
constexpr float kLift = 50;
// Pieces that are done fly off to this x (design units, horizontal factor).
constexpr float kGoneX = -50000;

// unwrapStage_ is the number of the wrapping image the next tap will show, so it runs from 2 to 5
// while the box is closed.
constexpr int kFirstWrapping = 2;
constexpr int kOpened = 6;  // the stage after the fourth tap (images -2 to -5)

constexpr const char* kPacketImage = "phase6_small_Object_%d.png";
constexpr const char* kBoxImage = "phase6_gift%d_Object-1.png";
constexpr const char* kWrappingImage = "phase6_gift%d_Object-%d.png";
constexpr const char* kLidImage = "phase6_gift%d_Object-6.png";
constexpr const char* kOpenBoxImage = "phase6_gift%d_Object-7.png";
constexpr const char* kToyImage = "phase6_Toys%d.png";

constexpr const char* kCompliments[gift_view::kGiftCount] = {
    "amazing .mp3",           "it's good .mp3", "nice gift .mp3",
    "oh wonderful gift .mp3", "beautiful .mp3", "baby likes the gift .mp3"};
constexpr const char* kPutSound = "put tap  button.mp3";
constexpr const char* kShortCry = "crying ani.mp3";
constexpr const char* kLongCry = "crying ani.mo3";

// ---- the baby ------------------------------------------------------------------------------

constexpr Vec2 kBabyAt{322, 195};
constexpr float kBabyShrink = 1.8f;  // both skeletons are scaled (fx, fy) / 1.8
constexpr float kTimeScale = 0.6f;
constexpr float kClapTimeScale = 0.8f;

constexpr const char* kFinalHappy = "final_happy";
constexpr const char* kHappyBlink = "happy_idle_eyeblink";
constexpr const char* kHappyRoll = "eyeball_rotation_happy";
constexpr const char* kSadIdle = "Sad_idle 2";
constexpr const char* kSadBlink = "Sad_idle_eyeblink";
constexpr const char* kSadRoll = "eyeball_rotation_sad";
constexpr const char* kClapping = "clapping_ani";
constexpr const char* kCrying = "crying_ani";

constexpr float kFirstBlink = 4.2f;  // after the start and after a wake-up
constexpr float kHappyStep = 2.2f;   // "final_happy", "happy_idle_eyeblink", sad blink
constexpr float kRollTime = 4.4f;    // either eye roll
constexpr float kSadFace = 4.5f;     // "Sad_idle 2"
constexpr float kClapTime = 1.5f;    // "clapping_ani"
constexpr float kPatience = 20;      // without a touch until the sad face
// Left untouched from the start, the baby turns sad after 20 s and begins the long cry after 20 +
// 26 = 46 s.
constexpr float kCryAfter = 26;      // from the first sad face to the long cry
constexpr float kWakeDelay = 0.3f;   // a touch brings "final_happy" back this much later
constexpr float kPatienceAgain = 3;  // after a wake-up or a clap the patience restarts

constexpr EyeRollRule kRule = EyeRollRule::CompareOnRoll;

// The happy and sad cycles keep themselves going by scheduling their next step. A change of mood
// therefore has to cancel the pending step, or both cycles would run on the same skeleton.
constexpr Step kHappySteps[] = {&gift_view::p6_happy_expression,
                                &gift_view::p6_happy_blink_expression,
                                &gift_view::p6_eyeball_rotate_happy};
// p6_idle_expression is left out because it also serves as the patience timer; wakeUp and the clap
// unschedule it separately.
constexpr Step kSadBlinks[] = {&gift_view::p6_idle_blink_expression,
                               &gift_view::p6_eyeball_rotate_sad};
// Every step of the baby's cycle and reactions; the long cry stops these and
// leaves the gift play's own timers running, so no box stays shut.
constexpr Step kExpressionCallbacks[] = {&gift_view::p6_happy_expression,
                                         &gift_view::p6_happy_blink_expression,
                                         &gift_view::p6_eyeball_rotate_happy,
                                         &gift_view::p6_idle_expression,
                                         &gift_view::p6_idle_blink_expression,
                                         &gift_view::p6_eyeball_rotate_sad,
                                         &gift_view::p6_long_idle,
                                         &gift_view::p6_happy_aftr_sad,
                                         &gift_view::p6_start_touch_ani,
                                         &gift_view::p6_clapping_expression,
                                         &gift_view::p6_cry_animation,
                                         &gift_view::p6_unschedule_char_sound};

// ---- helpers -------------------------------------------------------------------------------

std::string named(const char* format, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

void playEffect(const char* file, bool loop = false) {
    eng::audio().playEffect(file, loop);
}

void stopAllEffects() {
    eng::audio().stopAllEffects();
}

eng::Ptr<eng::Sprite> sprite(const std::string& image, Vec2 designPoint) {
    auto s = eng::Sprite::create(image);
    s->setPosition(eng::designPoint(designPoint));
    s->setScale(eng::fm());
    return s;
}

}  // namespace

eng::Ptr<eng::Scene> gift_view::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<gift_view> gift_view::create() {
    return eng::createBuilt<gift_view>();
}

// Gifts are numbered from 1. Gift 0, which release stores for no choice, and a list that is not
// filled yet both give null. The subtraction wraps for 0, but the gift >= 1 test keeps that index
// from being used.
eng::Sprite* gift_view::at(const std::vector<eng::Sprite*>& pieces, int gift) {
    const auto i = static_cast<std::size_t>(gift - 1);
    return gift >= 1 && i < pieces.size() ? pieces[i] : nullptr;
}

bool gift_view::init() {
    touchBlocked_ = false;
    // Done before the level creates its first sprite, so none of its own images are dropped from
    // the cache.
    eng::textureCache().removeAll();
    manage_lavel = true;
    go_to_page1 = true;
    kit::showCarrying(this, [this] { return drag_ == Drag::Dragging; });

    auto pannel = SettingPannel::create();
    // Picking, delivering and completing use settingPannel_ without a null test, so the level does
    // not start without it.
    if (!pannel) return false;
    settingPannel_ = pannel.get();
    kit::publish(p6_setting1, settingPannel_);
    addChild(pannel, 10);
    setTouchEnabled(true);

    playEffect("it's baby's birthday let's open the gift.mp3");
    buildBackground();
    buildBabies();
    buildDropMarker();
    startTimers();
    return true;
}

void gift_view::buildBackground() {
    auto background = eng::Sprite::create("phase6_backgrounds_ipad.png");
    const eng::Size window = eng::director().winSize();
    background->setPosition(window.width / 2, window.height / 2);
    background->setScale(eng::fx(), eng::fy());
    addChild(background, 0);
}

// Both skeletons stand on the same spot at the same size and have their animations set from the
// start. A cry then needs just a swap of which one is visible.
void gift_view::buildBabies() {
    struct {
        eng::SkeletonNode** node;
        const char* json;
        const char* atlas;
        const char* animation;
        bool visible;
    } const babies[] = {
        {&baby_, "sand_castle.json", "sand_castle.atlas", kFinalHappy, true},
        {&cryingBaby_, "happy-birthday.json", "happy-birthday.atlas", kCrying, false},
    };
    for (const auto& b : babies) {
        auto node = eng::SkeletonNode::create(b.json, b.atlas);
        node->setPosition(eng::designPoint(kBabyAt));
        node->setScale(eng::fx() / kBabyShrink, eng::fy() / kBabyShrink);
        node->setTimeScale(kTimeScale);
        node->setAnimation(kTrack, b.animation, true);
        node->setVisible(b.visible);
        *b.node = node.get();
        addChild(node, 1);
    }
}

void gift_view::buildDropMarker() {
    auto marker = eng::Sprite::create("phase6_Indication.png");
    marker->setPosition(eng::designPoint(kMarkerAt));
    // The marker is hidden by scale 0, not by visibility; p6_start_hint pulses it into view and
    // stopDropMarker puts it back to 0.
    marker->setScale(0);
    marker_ = marker.get();
    addChild(marker, 100);
}

void gift_view::startTimers() {
    scheduleOnce(&gift_view::p6_happy_blink_expression, kFirstBlink);
    scheduleOnce(&gift_view::p6_idle_expression, kPatience);
    // Until these run there is nothing to pick or unwrap; a touch finds nothing.
    scheduleOnce(&gift_view::p6_create_dumy_gift, 0);
    scheduleOnce(&gift_view::p6_show_gift_packet, 0);
    // The hint uses the packets directly, so it has to run after p6_show_gift_packet has created
    // them.
    scheduleOnce(&gift_view::p6_show_tap_hint, 3);
}

// Builds the boxes and lids hidden, in gift order. at() relies on that order, with gift g stored
// at index g - 1.
void gift_view::p6_create_dumy_gift(float) {
    for (int g = 1; g <= kGiftCount; ++g) {
        auto box = sprite(named(kBoxImage, g), kBoxAt);
        box->setVisible(false);
        boxes_.push_back(box.get());
        addChild(box, 2);
        auto lid = sprite(named(kLidImage, g), g == 1 ? kFirstLidAt : kBoxAt);
        lid->setVisible(false);
        lids_.push_back(lid.get());
        addChild(lid, 2);
    }
}

void gift_view::p6_show_gift_packet(float) {
    for (int g = 1; g <= kGiftCount; ++g) {
        const PacketPlace& place = kPackets[g - 1];
        auto p = sprite(named(kPacketImage, g), place.waiting);
        packets_.push_back(p.get());
        addChild(p, place.z);
    }
}

eng::Vec2 gift_view::touchPoint(const eng::Touch* touch) const {
    return convertToNodeSpace(touch->location());
}

// ---- touches -------------------------------------------------------------------------------

void gift_view::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        // woken is cleared when a sad face arms the long cry, so later touches do not restart the
        // wake-up until the baby has turned sad again.
        if (!cycle_.woken) wakeUp();
        // Another finger while a packet is dragged only wakes the baby.
        if (drag_ == Drag::Dragging) continue;
        // This also overwrites Delivered. After a delivery it is touchBlocked_, not drag_, that
        // refuses another packet.
        drag_ = Drag::Ready;
        const eng::Vec2 point = touchPoint(touch);
        // The short circuit matters: while a box is being unwrapped tryUnwrap returns true even
        // for a tap beside it, so that tap cannot pick a packet.
        tryUnwrap(point) || tryPick(point, touch->id);
    }
}

bool gift_view::tryUnwrap(eng::Vec2 point) {
    if (!unwrapping_) return false;
    eng::Sprite* chosenBox = box(chosen_);
    if (chosenBox->isVisible() && chosenBox->boundingBox().containsPoint(point)) tearWrapping();
    if (unwrapStage_ == kOpened) {
        // Clearing the flag makes this branch run once per gift.
        unwrapping_ = false;
        if (delivered_ == kOnScreenAtOnce) scheduleOnce(&gift_view::p6_show_new_gift, 0);
        // Counted from the last tap, the toy appears at 1 s, p6_start_touch runs at 6 s, the
        // pieces fly off at 6.9 s and the next hint comes at 7.1 s. Picking opens after all of
        // these, at 7.3 s.
        scheduleOnce(&gift_view::touch_enable, 7.3f);
        scheduleOnce(&gift_view::p6_show_gift_item, 1);
    }
    return true;
}

void gift_view::tearWrapping() {
    eng::Sprite* chosenBox = box(chosen_);
    playEffect("raper open.mp3");
    chosenBox->setTexture(named(kWrappingImage, chosen_, unwrapStage_));
    // The image is chosen before the count goes up. The first tap shows image 2 and leaves 3; the
    // fourth shows image 5 and leaves 6, which is kOpened.
    ++unwrapStage_;
    if (unwrapStage_ != kOpened) return;
    if (chosen_ == 1) playEffect("box open.mp3");
    // The hint pulse may be stopped in mid-swing, so the scale is put back to its resting value.
    chosenBox->stopAllActions();
    chosenBox->setScale(eng::fm());
    eng::Sprite* chosenLid = lid(chosen_);
    chosenLid->setVisible(true);
    chosenLid->runAction(eng::MoveTo::create(1, eng::designPoint(kLidFlightTo)));
}

bool gift_view::tryPick(eng::Vec2 point, int finger) {
    if (touchBlocked_) return false;
    // The list is empty until its timer has run, so an early touch finds no packet. Where packets
    // overlap, the lowest gift number wins, whatever its z-order.
    for (int g = 1; g <= static_cast<int>(packets_.size()); ++g) {
        eng::Sprite* p = packet(g);
        if (used_[g - 1] || !p->boundingBox().containsPoint(point)) continue;
        // The corner menu stays hidden during the drag; deliver and release both bring it back.
        settingPannel_->tabtool();
        chosen_ = g;
        drag_ = Drag::Dragging;
        dragFinger_ = finger;
        p->setLocalZOrder(10);
        p->setTexture(named(kBoxImage, g));
        // Ends the hint pulse on whichever packet had it. The slide-in of packets 4 to 6 is not
        // cut short, since it takes 1 s and picking is blocked for 7.3 s.
        for (eng::Sprite* each : packets_) each->stopAllActions();
        scheduleOnce(&gift_view::p6_start_hint, 0);
        return true;
    }
    return false;
}

void gift_view::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        // Other fingers are ignored, so a second touch cannot pull the packet away from the one
        // that picked it.
        if (drag_ == Drag::Dragging && touch->id == dragFinger_) moveDragged(touchPoint(touch));
    }
}

void gift_view::moveDragged(eng::Vec2 point) {
    eng::Sprite* p = packet(chosen_);
    p->setPosition(point.x, point.y + kLift * eng::fy());
    // Marks that the packet has moved since the last short cry. After a cry, a packet that is
    // pressed and let go without moving causes no new one.
    settled_ = false;
    // The packet's own box is tested, not the finger, and the delivery happens during the move
    // without waiting for the finger to lift.
    if (p->boundingBox().intersectsRect(kit::designRect(kDeliveryAt, 1, 1))) deliver();
}

void gift_view::deliver() {
    // Leaving Dragging here keeps the later lift of the finger from reaching release, which would
    // send the packet home.
    drag_ = Drag::Delivered;
    touchBlocked_ = true;
    settingPannel_->viewPannel();
    // Counted at the drop, so the later tests against 3 and 6 already include the gift being
    // unwrapped.
    ++delivered_;
    used_[chosen_ - 1] = true;
    kit::park(packet(chosen_));
    stopDropMarker();
    if (delivered_ == 1) playEffect("tap on the gift to open it.mp3");
    playEffect(kPutSound);
    box(chosen_)->setVisible(true);
    // Taps on the box count only once this timer has set unwrapping_, 1.9 s after the drop.
    scheduleOnce(&gift_view::p6_gift_tap_hint, 1.9f);
}

void gift_view::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        // Any lifted finger schedules the sad face for 20 s later, whether or not it was dragging.
        scheduleOnce(&gift_view::p6_idle_expression, kPatience);
        if (drag_ == Drag::Dragging && touch->id == dragFinger_) release();
    }
}

void gift_view::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    onTouchesEnded(touches);
}

// Runs only while a packet is dragged, so chosen_ is a valid gift number here. It is reset to 0
// after the last use of it as an index.
void gift_view::release() {
    playEffect(kPutSound);
    settingPannel_->viewPannel();
    drag_ = Drag::Ready;
    stopDropMarker();
    const PacketPlace& place = kPackets[chosen_ - 1];
    eng::Sprite* p = packet(chosen_);
    // Uses home, not waiting, which for packets 4 to 6 would be off-screen.
    p->setPosition(eng::designPoint(place.home));
    p->setLocalZOrder(place.z);
    p->setTexture(named(kPacketImage, chosen_));
    if (!settled_) shortCry();
    chosen_ = 0;
    // drag_ is already Ready at this point; during a drag the hint would return without doing
    // anything.
    scheduleOnce(&gift_view::p6_show_tap_hint, 0);
}

void gift_view::shortCry() {
    settled_ = true;
    stopAllEffects();
    playEffect(kShortCry, true);
    ExpressionCycle::showOnly(cryingBaby_, {baby_, cryingBaby_});
    touchBlocked_ = false;
    // The cry is started as a loop, so this timer has to end it and bring the normal baby back.
    scheduleOnce(&gift_view::p6_cry_animation, 1);
}

void gift_view::stopDropMarker() {
    marker_->stopAllActions();
    marker_->setScale(0);
}

// ---- the gift play's timers ----------------------------------------------------------------

void gift_view::p6_show_tap_hint(float) {
    // A hint falling into a drag would drop the packet from its finger; the
    // release schedules the hint again.
    if (drag_ == Drag::Dragging) return;
    drag_ = Drag::Ready;
    // Pulses just the first packet in gift order that is not delivered yet; with all six used
    // nothing happens.
    for (int g = 1; g <= kGiftCount; ++g) {
        if (used_[g - 1]) continue;
        packet(g)->runAction(kit::pulse(1.05f, 0.5f, eng::fm()));
        return;
    }
}

void gift_view::p6_start_hint(float) {
    // The drag can be over before this timer runs, and a pulse started then would leave the marker
    // showing.
    if (drag_ != Drag::Dragging) return;
    marker_->runAction(kit::pulse(2, 1, 0.4f));
}

void gift_view::p6_gift_tap_hint(float) {
    eng::Sprite* chosenBox = box(chosen_);
    if (!chosenBox->isVisible()) return;
    chosenBox->runAction(kit::pulse(1.05f, 0.5f, eng::fm()));
    unwrapping_ = true;
}

void gift_view::p6_show_new_gift(float) {
    for (int g = kOnScreenAtOnce + 1; g <= kGiftCount; ++g) {
        packet(g)->runAction(eng::MoveTo::create(1, eng::designPoint(kPackets[g - 1].home)));
    }
}

void gift_view::p6_show_gift_item(float) {
    unschedule(&gift_view::p6_start_touch_ani);
    // With woken set, a long cry that is already scheduled gives up when its time comes.
    cycle_.woken = true;

    auto toy = sprite(named(kToyImage, chosen_), kToyFrom);
    toy->setScale(0);
    toy_ = toy.get();
    addChild(toy, 2);
    // The two actions run together, so the toy grows while it rises from y 286 to y 412 within the
    // same second.
    toy_->runAction(eng::ScaleTo::create(1, eng::fm()));
    toy_->runAction(eng::MoveTo::create(1, eng::designPoint(kToyTo)));

    auto openBox = sprite(named(kOpenBoxImage, chosen_), kBoxAt);
    openBox_ = openBox.get();
    addChild(openBox, 2);

    scheduleOnce(&gift_view::p6_clapping_expression, 1.5f);
    scheduleOnce(&gift_view::p6_show_particle, 1);
    scheduleOnce(&gift_view::p6_appreciation, 0.2f);
    scheduleOnce(&gift_view::p6_start_touch, 5);
}

void gift_view::p6_appreciation(float) {
    // Goes by the order of opening, not by gift number: if packet 3 is unwrapped first, it gets
    // the first compliment. Six entries for six gifts mean that none is repeated.
    for (int i = 0; i < kGiftCount; ++i) {
        if (complimentPlayed_[i]) continue;
        complimentPlayed_[i] = true;
        playEffect(kCompliments[i]);
        return;
    }
}

void gift_view::p6_show_particle(float) {
    playEffect("particle.mp3");
    if (delivered_ == kGiftCount) {
        completeGifts();
        return;
    }
    addParticle("Main_Tap_Particle.plist", {325, 407});
}

void gift_view::addParticle(const char* file, eng::Vec2 designPoint) {
    auto particle = eng::ParticleNode::create(file);
    particle->setPosition(eng::designPoint(designPoint));
    particle->setScale(eng::fm());
    addChild(particle, 100);
}

void gift_view::p6_start_touch(float) {
    scheduleOnce(&gift_view::p6_show_tap_hint, 1.1f);
    drag_ = Drag::Ready;
    const Vec2 at = toy_->getPosition();
    const float fx = eng::fx();
    // The stops are absolute points worked out from the toy's present place: 50 to the right, 70
    // to the left, 20 to the right. These take 0.9 s, the same delay sendOff gives the other
    // pieces, so everything leaves together.
    toy_->runAction(eng::Sequence::create({
        eng::MoveTo::create(0.3f, {at.x + 50 * fx, at.y}),
        eng::MoveTo::create(0.3f, {at.x - 70 * fx, at.y}),
        eng::MoveTo::create(0.3f, {at.x + 20 * fx, at.y}),
        eng::MoveTo::create(5, {kGoneX * fx, at.y}),
    }));
    for (eng::Sprite* piece : {openBox_, box(chosen_), lid(chosen_)}) sendOff(piece, 0.9f);
    // Prepares the count for the next gift, whose first tap shows image 2 again.
    unwrapStage_ = kFirstWrapping;
}

void gift_view::sendOff(eng::Node* piece, float delay) {
    piece->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::MoveTo::create(5, {kGoneX * eng::fx(), piece->getPositionY()})}));
}

void gift_view::touch_enable(float) {
    touchBlocked_ = false;
}

void gift_view::completeGifts() {
    // Hides the menu for the 4 s until the scene changes, so its buttons take no taps meanwhile.
    settingPannel_->tabtool();
    addParticle("Gift_View_Done_Particle.plist", {325, 1019});
    completeLevel(kLevel);
    scheduleOnce(&gift_view::p6_jump_levelscreen, 4);
}

void gift_view::p6_jump_levelscreen(float) {
    // The layer's own timers; the corner menu keeps its.
    unscheduleAllCallbacks();
    stopAllEffects();
    eng::director().replaceScene(levelscreen::scene());
}

// ---- the baby ------------------------------------------------------------------------------

void gift_view::cancel(std::span<const Step> steps) {
    for (Step step : steps) unschedule(step);
}

void gift_view::p6_unschedule_char_sound(float) {
    cycle_.stopCharacterSounds();
}

// One step of the happy cycle. The face holds for 2.2 s, then p6_happy_blink_expression either
// blinks for another 2.2 s or hands over to a 4.4 s eye roll, and both lead back here.
void gift_view::p6_happy_expression(float) {
    p6_unschedule_char_sound();
    baby_->clearTrack(kTrack);
    baby_->setTimeScale(kTimeScale);
    baby_->setAnimation(kTrack, kFinalHappy, true);
    scheduleOnce(&gift_view::p6_happy_blink_expression, kHappyStep);
}

void gift_view::p6_happy_blink_expression(float) {
    baby_->clearTrack(kTrack);
    // This step also ends a clap, whose sounds loop until they are stopped here. Patience restarts
    // 3 s later, so without a touch the sad face follows 3 + 20 = 23 s after the clap.
    if (cycle_.clapping) {
        p6_unschedule_char_sound();
        cycle_.clapping = false;
        baby_->setToSetupPose();
        scheduleOnce(&gift_view::p6_start_touch_ani, kPatienceAgain);
    }
    if (cycle_.decideHappy(ExpressionCycle::drawPick(), kRule)) {
        scheduleOnce(&gift_view::p6_eyeball_rotate_happy, 0);
        return;
    }
    baby_->setAnimation(kTrack, kHappyBlink, true);
    baby_->setTimeScale(kTimeScale);
    scheduleOnce(&gift_view::p6_happy_expression, kHappyStep);
}

void gift_view::p6_eyeball_rotate_happy(float) {
    rollEyes(CharacterSound::HappyRoll, "eyeball_rotation_happy.mp3", kHappyRoll,
             &gift_view::p6_happy_expression);
}

// Both eye rolls: the sound loops under its own id until the next step stops it.
void gift_view::rollEyes(CharacterSound sound, const char* file, const char* animation, Step next) {
    p6_unschedule_char_sound();
    baby_->clearTrack(kTrack);
    baby_->setTimeScale(kTimeScale);
    cycle_.pickCounter = 0;
    cycle_.playCharacterSound(sound, file, true);
    baby_->setAnimation(kTrack, animation, true);
    scheduleOnce(next, kRollTime);
}

void gift_view::p6_idle_expression(float) {
    p6_unschedule_char_sound();
    // The sad cycle comes back here every 6.7 s when it blinks (4.5 + 2.2). The flag lets just the
    // first pass schedule the long cry, so the 26 s count from the first sad face.
    if (!cycle_.longIdleArmed) {
        cycle_.longIdleArmed = true;
        cycle_.woken = false;
        scheduleOnce(&gift_view::p6_long_idle, kCryAfter);
    }
    baby_->clearTrack(kTrack);
    // Runs on entering the sad mood and not on later rounds: the happy steps still pending are
    // dropped and the skeleton returns to its setup pose.
    if (!cycle_.sadMode) {
        cycle_.sadMode = true;
        cancel(kHappySteps);
        baby_->setToSetupPose();
        baby_->setTimeScale(kTimeScale);
    }
    baby_->setAnimation(kTrack, kSadIdle, true);
    scheduleOnce(&gift_view::p6_idle_blink_expression, kSadFace);
}

// Sad counterpart of the happy blink: a blink returns to the sad face after 2.2 s, an eye roll
// after 4.4 s.
void gift_view::p6_idle_blink_expression(float) {
    const int k = ExpressionCycle::drawPick();
    baby_->clearTrack(kTrack);
    baby_->setTimeScale(kTimeScale);
    if (cycle_.decideSad(k, kRule)) {
        scheduleOnce(&gift_view::p6_eyeball_rotate_sad, 0);
        return;
    }
    baby_->setAnimation(kTrack, kSadBlink, true);
    scheduleOnce(&gift_view::p6_idle_expression, kHappyStep);
}

void gift_view::p6_eyeball_rotate_sad(float) {
    rollEyes(CharacterSound::SadRoll, "eyeball_rotation_sad.mp3", kSadRoll,
             &gift_view::p6_idle_expression);
}

void gift_view::p6_long_idle(float) {
    // A baby cheered up since the sad face (a toy came out) does not cry: no
    // touch could wake it, and the cry would loop until the child leaves.
    if (cycle_.woken) {
        cycle_.longIdleArmed = false;
        return;
    }
    p6_unschedule_char_sound();
    // Disarmed so that a later sad face can schedule the next long cry.
    cycle_.longIdleArmed = false;
    stopAllEffects();
    playEffect(kLongCry, true);
    ExpressionCycle::showOnly(cryingBaby_, {baby_, cryingBaby_});
    // With the whole cycle cancelled, no expression timer interrupts the crying. woken is false
    // here, so the next touch calls wakeUp, which schedules the way back to the happy face.
    cancel(kExpressionCallbacks);
}

// Drops the pending steps of both moods at once but changes the face 0.3 s later in
// p6_happy_aftr_sad. The patience timer starts again after 3 s, which puts the next sad face 23 s
// after the touch if nothing else schedules one.
void gift_view::wakeUp() {
    cycle_.woken = true;
    unschedule(&gift_view::p6_idle_expression);
    cancel(kSadBlinks);
    cancel(kHappySteps);
    scheduleOnce(&gift_view::p6_happy_aftr_sad, kWakeDelay);
    scheduleOnce(&gift_view::p6_start_touch_ani, kPatienceAgain);
}

void gift_view::p6_happy_aftr_sad(float) {
    p6_unschedule_char_sound();
    if (cycle_.longIdleArmed) {
        stopAllEffects();
        cycle_.longIdleArmed = false;
    }
    // The long cry is played directly and not through cycle_, so stopping the character sounds
    // does not end its loop.
    stopAllEffects();
    ExpressionCycle::showOnly(baby_, {baby_, cryingBaby_});
    // Without this, a cry armed by the earlier sad face could still start while the baby is happy
    // again.
    unschedule(&gift_view::p6_long_idle);
    baby_->clearTrack(kTrack);
    cycle_.pickCounter = 0;
    if (cycle_.sadMode) {
        cycle_.sadMode = false;
        cancel(kSadBlinks);
        cancel(kHappySteps);
    }
    baby_->setAnimation(kTrack, kFinalHappy, true);
    // Restarts the happy cycle at its blink step, which then schedules the rest.
    scheduleOnce(&gift_view::p6_happy_blink_expression, kFirstBlink);
}

void gift_view::p6_start_touch_ani(float) {
    // The old timer is removed first, so the full 20 s count from now.
    unschedule(&gift_view::p6_idle_expression);
    scheduleOnce(&gift_view::p6_idle_expression, kPatience);
}

void gift_view::p6_clapping_expression(float) {
    p6_unschedule_char_sound();
    // Both clap sounds loop together under separate ids. The clapping flag tells
    // p6_happy_blink_expression, scheduled below for 1.5 s later, to stop them.
    cycle_.playCharacterSound(CharacterSound::ClapSmile, "BABY clapping AMILE ani.mp3", true);
    cycle_.playCharacterSound(CharacterSound::Clap, "BABY clapping ani.mp3", true);
    baby_->clearTrack(kTrack);
    cycle_.clapping = true;
    unschedule(&gift_view::p6_idle_expression);
    cancel(kSadBlinks);
    cancel(kHappySteps);
    // The clap ends the sad cycle too; left on, the next sad face would not
    // stop the happy steps and both cycles would run at once.
    cycle_.sadMode = false;
    baby_->setTimeScale(kClapTimeScale);
    baby_->setAnimation(kTrack, kClapping, true);
    scheduleOnce(&gift_view::p6_happy_blink_expression, kClapTime);
}

// Ends the short cry that a dropped packet set off; the expression cycle's own timers are left as
// they are.
void gift_view::p6_cry_animation(float) {
    ExpressionCycle::showOnly(baby_, {baby_, cryingBaby_});
    stopAllEffects();
}
