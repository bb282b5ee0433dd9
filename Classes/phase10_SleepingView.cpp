/*
 * Plays the bedtime level as a chain of steps: the book is dragged to the bed, read and carried
 * away, then the baby is covered, the lamp goes out and the night ends the level. stage_ says
 * which touch is accepted next and carry_ whether a book is in the hand; the touch handlers
 * advance both, while timers speak the prompts and open the later steps. The baby's expressions
 * run beside this as callbacks that schedule one another, so each change of mood must cancel the
 * former chain first. The marker of p10_particle doubles as the drop target and the lamp's touch
 * area.
 */
#include "Classes/phase10_SleepingView.h"

#include "Classes/GameGlobals.h"
#include "Classes/LevelKit.h"
#include "Classes/ParticleCommon.h"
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
#include <iterator>
#include <string>
#include <utility>

// Filled by buildInterface; the touch steps and the night use it without a null check.
SettingPannel* p10_settingPannel = nullptr;

namespace {

using Piece = phase10_SleepingView::Piece;
using Stage = phase10_SleepingView::Stage;
using Callback = void (phase10_SleepingView::*)(float);
using eng::Vec2;

constexpr int kLevel = 10;
constexpr int kTrack = 0;

// How a piece is scaled: by the canvas factors (fx, fy) or uniformly by fm.
enum class Scaling { Canvas, Mean };

// One row per piece; a row that leaves out the last fields is scaled uniformly, centred on its
// point and fully visible.
struct PieceRow {
    Piece piece;
    const char* image;
    Vec2 at;
    int z;
    Scaling scaling = Scaling::Mean;
    Vec2 anchor = {0.5f, 0.5f};
    std::uint8_t opacity = 255;
};

// In the order they are added: equal z draws later over earlier.
constexpr PieceRow kPieces[] = {
    {Piece::Background, "Phase10_backgrounds_ipad.png", {384, 512}, 0, Scaling::Canvas},
    {Piece::Bed, "Phase10_bed.png", {389, 369}, 0, Scaling::Canvas},
    {Piece::BedFront, "Phase10_up.png", {389, 369}, 5, Scaling::Canvas},
    {Piece::FoldedBlanket, "phase10_blanketClosed.png", {390, 241}, 4},
    {Piece::SpreadBlanket, "phase10_blanketOpen.png", {389, 81}, 4, Scaling::Mean, {0.5f, 0.5f}, 0},
    {Piece::LampStand, "phase10_light_stand.png", {154, 535}, 0},
    {Piece::LampLight, "phase10_lightonn.png", {154, 535}, 5},
    // The closed book waits off screen to the right until it is offered.
    {Piece::ClosedBook, "phase10_handbook1.png", {1200, 525}, 20, Scaling::Mean, {0.5f, 1}},
    {Piece::CarriedBook, "phase10_handbook2.png", {663, 525}, 20, Scaling::Mean, {0.5f, 0}, 0},
    {Piece::OpenBook, "phase10_Ani_book1.png", {380, 318}, 4, Scaling::Mean, {0.5f, 0.5f}, 0},
};
// A new Piece needs a row above. Only the number is compared, so each piece must still be listed
// exactly once.
static_assert(std::size(kPieces) == static_cast<std::size_t>(Piece::Count));

constexpr const char* kLightOff = "phase10_lightoff.png";

// The baby.
constexpr const char* kSkeletonFile = "sleep-view.json";
constexpr const char* kAtlasFile = "sleep-view.atlas";
constexpr Vec2 kBabyAt{384, 188};
// Between the bed at 0 and the blankets at 4, so the baby lies on the bed and under the cover.
constexpr int kBabyZ = 3;

// The mobile swings about its top edge; the lamps hang from it at points of its own picture.
constexpr Vec2 kMobileAt{358, 1080};
constexpr int kMobileZ = 10;
constexpr float kSwingDegrees = 30;
// Used as they are, without eng::designPoint, because the lamps are children of the mobile and
// take its scale and swing.
constexpr Vec2 kLampPoints[phase10_SleepingView::kLampCount] = {
    {231, 251}, {221, 227}, {215, 231}, {232, 227}, {227, 219}};
constexpr int kFrontLamps = 3;  // lamps 1-3 hang in front of lamps 4 and 5
constexpr const char* kLampOff = "phase4_lamp%d_off.png";
constexpr const char* kLampOn = "phase4_lamp%d_on.png";
constexpr float kLampsOnSeconds = 2.0f;
constexpr float kLampsOffSeconds = 1.0f;

// Where the marker shows the next step.
constexpr Vec2 kBedMarker{351, 297};
constexpr Vec2 kOpenBookMarker{395, 336};
constexpr Vec2 kReadingDoneMarker{389, 334};
constexpr Vec2 kPutAwayMarker{605, 417};
constexpr Vec2 kBlanketMarker{387, 278};
constexpr Vec2 kLampMarker{80, 762};

// The books' places.
constexpr Vec2 kBookOffered{663, 525};
constexpr Vec2 kBookGone{1600, 525};
constexpr Vec2 kBookAway{1200, 525};
constexpr float kOffscreenX = 1200;
constexpr Vec2 kDroppedBookReturn{592, 432};
constexpr Vec2 kClosedBookReturn{355, 304};
constexpr float kGrabSize = 200;  // screen points, whatever the window
// The books' way back after a drop elsewhere; a new pick-up stops it.
constexpr int kReturnTag = 1010;
constexpr float kReturnSeconds = 0.25f;

// The reading.
constexpr const char* kBookFrames[] = {"phase10_Ani_book1.png", "phase10_Ani_book2.png",
                                       "phase10_Ani_book3.png", "phase10_Ani_book4.png",
                                       "phase10_Ani_book5.png", "phase10_Ani_book6.png",
                                       "phase10_Ani_book7.png", "phase10_Ani_book8.png"};
constexpr float kPageSeconds = 0.2f;
// This timer ends the reading, not the end of the song, which is started without looping.
constexpr float kReadingSeconds = 116.0f;
constexpr const char* kSong = "the wheels on the bus.mp3";

// The night.
constexpr int kNightZ = 10;
constexpr Vec2 kMoonFrom{-100, 389};
constexpr Vec2 kMoonTo{1500, 600};
constexpr Vec2 kStarsAt{702, 540};
constexpr Vec2 kSleepAt{416, 650};
constexpr float kSnoresBeforeReturn = 10.0f;

// Every queued step of the baby's cycles hands over after this long.
constexpr float kStepSeconds = 1.2f;

// The waiting cycle's times from its start.
constexpr float kReactionAfter = 5.0f;
constexpr float kSadAfter = 16.4f;
constexpr float kCryingAfter = 22.8f;

// Everything the waiting cycle may have pending; a pick-up cancels it all.
constexpr Callback kWaitingCycle[] = {&phase10_SleepingView::p10_IdealAni,
                                      &phase10_SleepingView::p10_eyeBlink,
                                      &phase10_SleepingView::p10_AfterHappyRNDAni,
                                      &phase10_SleepingView::p10_BeforeSadClear,
                                      &phase10_SleepingView::p10_Sad,
                                      &phase10_SleepingView::p10_sadEyeBlink,
                                      &phase10_SleepingView::p10_crayingAnimation};

// The chance reactions, by the low two bits of a random draw; after the
// reading the same animations play without their sounds.
constexpr struct {
    // A null sound means the reaction plays silently. drawReaction yields 0 to 3, so the table
    // must keep four rows unless its mask changes too.
    const char* animation;
    const char* sound;
} kReactions[] = {{"movement_1", "movment_1.mp3"},
                  {"eyeball_rotation_sad", nullptr},
                  {"eyeball_rotation_oopps", "eyeball_rotation_ooppss.mp3"},
                  {"eyeball_rotation_happy", nullptr}};

// The picture of mobile lamp `i` (from 0) in the "%d" series `format`.
std::string lampImage(const char* format, int i) {
    // Pictures are numbered from 1: i = 0 with the "off" series gives "phase4_lamp1_off.png",
    // which fits the 32 characters with room to spare.
    char name[32];
    std::snprintf(name, sizeof name, format, i + 1);
    return name;
}

unsigned drawReaction() {
    return eng::random().next() & 3u;
}

void playEffect(const char* file, bool loop = false) {
    eng::audio().playEffect(file, loop);
}

void stopAllEffects() {
    eng::audio().stopAllEffects();
}

// Starting music always makes it audible, so with the sound switched off it
// is paused again at once.
void playMusic(const char* file, bool loop, float volume) {
    auto& audio = eng::audio();
    audio.playBackgroundMusic(file, loop);
    audio.setBackgroundMusicVolume(volume);
    if (sound_flag == 0) audio.pauseBackgroundMusic();
}

void placeAt(eng::Node* node, Vec2 designPoint) {
    node->setPosition(eng::designPoint(designPoint.x, designPoint.y));
}

// The box in world points, so that nodes with different parents can be compared, such as a book of
// this layer and the marker of p10_particle. A node without a parent gives its own box unchanged.
eng::Rect worldBox(const eng::Node* node) {
    const eng::Node* parent = node->getParent();
    eng::Rect box = node->boundingBox();
    return parent ? parent->nodeToWorldTransform().applyToRect(box) : box;
}

// Stops by tag rather than stopping every action, because the closed book's endless pulse must go
// on. Does nothing when no return is running.
void stopReturn(eng::Node* book) {
    while (book->getActionByTag(kReturnTag)) book->stopActionByTag(kReturnTag);
}

// Runs the given move or wait and then fades to the opacity within 0.01 s. The tag goes on the
// whole sequence, so stopping it also drops the fade that has not started yet.
void runReturn(eng::Node* book, eng::Ptr<eng::FiniteTimeAction> first, std::uint8_t opacity) {
    auto back = eng::Sequence::create({std::move(first), eng::FadeTo::create(0.01f, opacity)});
    back->setTag(kReturnTag);
    book->runAction(back);
}

eng::Ptr<eng::Sprite> sprite(const std::string& image, Vec2 at, float scale) {
    auto s = eng::Sprite::create(image);
    placeAt(s.get(), at);
    s->setScale(scale);
    return s;
}

}  // namespace

eng::Ptr<eng::Scene> phase10_SleepingView::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<phase10_SleepingView> phase10_SleepingView::create() {
    return eng::createBuilt<phase10_SleepingView>();
}

// Builds the scene with touches off and starts the waiting cycle: a blink at 1.2 s, a chance
// reaction at 5 s, sadness at 16.4 s and crying at 22.8 s. The book is offered at 4 s and touches
// open 2 s after that, at 6 s.
bool phase10_SleepingView::init() {
    eng::textureCache().removeAll();
    // levelscreen::choosePage reads these two when the level is left and then shows the page with
    // levels 7-11.
    manage_lavel = true;
    go_to_page1 = false;
    kit::showCarrying(this, [this] { return carry_ != Carry::None; });
    setTouchEnabled(false);

    buildPieces();
    buildBaby();
    buildMobile();
    buildInterface();

    scheduleOnce(&phase10_SleepingView::p10_eyeBlink, kStepSeconds);
    scheduleOnce(&phase10_SleepingView::p10_AfterHappyRNDAni, kReactionAfter);
    scheduleOnce(&phase10_SleepingView::p10_BeforeSadClear, kSadAfter);
    scheduleOnce(&phase10_SleepingView::p10_crayingAnimation, kCryingAfter);
    scheduleOnce(&phase10_SleepingView::ToyOn, 1.0f);
    playEffect("baby wants to sleep let's help the baby.mp3");
    scheduleOnce(&phase10_SleepingView::p10_allVocal, 4.0f);
    return true;
}

void phase10_SleepingView::buildPieces() {
    for (const PieceRow& row : kPieces) {
        auto s = eng::Sprite::create(row.image);
        if (row.scaling == Scaling::Canvas) {
            s->setScale(eng::fx(), eng::fy());
        } else {
            s->setScale(eng::fm());
        }
        placeAt(s.get(), row.at);
        s->setAnchorPoint(row.anchor);
        s->setOpacity(row.opacity);
        pieces_[static_cast<std::size_t>(row.piece)] = s.get();
        addChild(s, row.z);
    }
}

void phase10_SleepingView::buildBaby() {
    auto baby = eng::SkeletonNode::create(kSkeletonFile, kAtlasFile, 1.0f);
    baby_ = baby.get();
    placeAt(baby_, kBabyAt);
    baby_->setScale(eng::fm() * 0.5f);
    baby_->setTimeScale(1);
    baby_->setAnimation(kTrack, "happy_idle", false);
    addChild(baby, kBabyZ);
}

// The mobile hangs from the middle of its top edge, which makes that point the pivot of the swing.
void phase10_SleepingView::buildMobile() {
    auto mobile = sprite("phase4_toys_uppart.png", kMobileAt, eng::fm());
    mobile_ = mobile.get();
    mobile_->setAnchorPoint({0.5f, 1});
    addChild(mobile, kMobileZ);
    // The four turns of +30, -30, -30 and +30 degrees add up to 0, so the mobile is upright again
    // every 4 s and does not drift as the loop repeats.
    mobile_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::RotateBy::create(1.0f, kSwingDegrees), eng::RotateBy::create(1.0f, -kSwingDegrees),
         eng::RotateBy::create(1.0f, -kSwingDegrees),
         eng::RotateBy::create(1.0f, kSwingDegrees)})));
    // Negative z puts the lamps behind the mobile's own picture, the first three at -1 and so in
    // front of the last two at -2.
    for (int i = 0; i < kLampCount; ++i) {
        auto lamp = eng::Sprite::create(lampImage(kLampOff, i));
        lamp->setPosition(kLampPoints[i]);
        lamps_[static_cast<std::size_t>(i)] = lamp.get();
        mobile_->addChild(lamp, i < kFrontLamps ? -1 : -2);
    }
}

// Has to run before any step, since marker() and the prompts go through the particle layer
// published here.
void phase10_SleepingView::buildInterface() {
    auto panel = SettingPannel::create();
    kit::publish(p10_settingPannel, panel.get());
    addChild(panel, 100);
    auto particles = ParticleCommon::create();
    kit::publish(p10_particle, particles.get());
    addChild(particles, 200);
}

eng::Sprite* phase10_SleepingView::marker() const {
    return p10_particle->indicationMarker();
}

// True as soon as the two boxes touch, so the book need not be placed exactly. The marker must
// already stand at the target, which the pick-up sees to.
bool phase10_SleepingView::carriedBookMeetsMarker() const {
    return worldBox(piece(Piece::CarriedBook)).intersectsRect(worldBox(marker()));
}

// ---- the steps -------------------------------------------------------------------------------

void phase10_SleepingView::p10_allVocal(float) {
    // One callback serves all prompts and picks by the stage at the moment it fires, not when it
    // was scheduled. If a quick tap has moved the level on meanwhile, the outdated prompt is
    // dropped or the new stage's branch runs.
    switch (stage_) {
        case Stage::BookNotBrought: {
            eng::Sprite* book = piece(Piece::ClosedBook);
            const float m = eng::fm();
            // The pulse never ends, so it cannot be a step of the sequence; a callback starts it
            // on the book once the move has finished.
            auto pulse = eng::RepeatForever::create(eng::Sequence::create(
                {eng::DelayTime::create(1.5f), eng::ScaleTo::create(1.0f, m * 0.9f),
                 eng::ScaleTo::create(1.0f, m)}));
            book->runAction(eng::Sequence::create(
                {eng::MoveTo::create(1.0f, eng::designPoint(kBookOffered.x, kBookOffered.y)),
                 eng::CallFunc::create([book, pulse] { book->runAction(pulse); })}));
            playEffect("baby wants to read some stories .mp3");
            // Longer than the 1 s move, so the book is at rest before it can be grabbed.
            scheduleOnce(&phase10_SleepingView::p10_setTouch, 2.0f);
            break;
        }
        case Stage::BookOnBed:
            playEffect("turn the pages .mp3");
            p10_particle->Indication(kOpenBookMarker.x, kOpenBookMarker.y);
            break;
        case Stage::BookPutAway:
            p10_particle->Indication(kBlanketMarker.x, kBlanketMarker.y);
            playEffect("cover the baby .mp3");
            break;
        case Stage::NightFalling:
            // Reading is reused here as a stage in which no touch does anything, and so the night
            // runs on undisturbed.
            stage_ = Stage::Reading;
            stopAllEffects();
            playEffect("SNORING.mp3", true);
            break;
        default:
            break;
    }
}

void phase10_SleepingView::p10_setTouch(float) {
    setTouchEnabled(true);
}

// Comes 1.5 s after the book was put away, when its 0.5 s wait and 1 s move are over; until then
// the blanket ignores taps.
void phase10_SleepingView::p10_BanketTime(float) {
    stage_ = Stage::BlanketExpected;
}

// The stage and the marker change together because trySwitchOffLamp tests the touch against the
// marker's box, not the lamp's.
void phase10_SleepingView::p10_lightOff(float) {
    stage_ = Stage::LampExpected;
    p10_particle->Indication(kLampMarker.x, kLampMarker.y);
    playEffect("switch off the lamp .mp3");
}

// Starts the song, the page loop and the clapping chain, and sets the timer that ends them. Eight
// pages of 0.2 s make one round of 1.6 s.
void phase10_SleepingView::BookAnimation(float) {
    playMusic(kSong, false, 1.0f);
    eng::Animation pages;
    pages.frames.assign(std::begin(kBookFrames), std::end(kBookFrames));
    pages.delayPerFrame = kPageSeconds;
    piece(Piece::OpenBook)->runAction(eng::RepeatForever::create(eng::Animate::create(pages)));
    // Ends the blinking chain begun by dropOnBed. It must come before the calls below, which would
    // otherwise be cancelled with it.
    unscheduleAllCallbacks();
    scheduleOnce(&phase10_SleepingView::p10_Claping_Happy, 0);
    scheduleOnce(&phase10_SleepingView::ToyOn, 1.0f);
    scheduleOnce(&phase10_SleepingView::ComplateReading, kReadingSeconds);
    p10_PageTournSound();
}

// Both effects loop until ComplateReading stops all effects.
void phase10_SleepingView::p10_PageTournSound(float) {
    playEffect("page turn.mp3", true);
    playEffect("BABY clapping AMILE ani.mp3", true);
}

// Returns to the title music and opens the step in which the book is taken away. Clearing every
// timer ends the clapping chain, and the drowsy chain is scheduled only afterwards.
void phase10_SleepingView::ComplateReading(float) {
    playMusic(kit::kTitleMusic, true, 0.5f);
    // Stops the page loop; the book keeps the page it has just reached.
    piece(Piece::OpenBook)->stopAllActions();
    p10_particle->Indication(kReadingDoneMarker.x, kReadingDoneMarker.y);
    stage_ = Stage::ReadingDone;
    unscheduleAllCallbacks();
    clearBaby();
    scheduleOnce(&phase10_SleepingView::p10_AfterReadingAni, 0);
    // Ends the looping page and clapping sounds, and so must come before the voice line.
    stopAllEffects();
    playEffect("baby is about to sleep .mp3");
}

// Lays the sky, the moon and two particle effects over the room as one layer. The z values 6 to 8
// order them only within that layer.
void phase10_SleepingView::nightLayer() {
    auto night = eng::Layer::create();
    const float m = eng::fm();
    auto sky = sprite("Phase10_Background night_ipad.png", {384, 512}, 1);
    sky->setScale(eng::fx(), eng::fy());
    night->addChild(sky, 6);

    auto moon = sprite("Phase10_p_moon.png", kMoonFrom, m);
    moon->setColor({230, 230, 250});
    moon->setFlippedX(true);
    moon->setRotation(-60);
    // After 10 s of crossing, the moon is hidden while it jumps back to its start in 0.02 s, so
    // the jump is not seen.
    moon->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveTo::create(10.0f, eng::designPoint(kMoonTo.x, kMoonTo.y)), eng::Hide::create(),
         eng::MoveTo::create(0.02f, eng::designPoint(kMoonFrom.x, kMoonFrom.y)),
         eng::Show::create()})));
    night->addChild(moon, 7);

    for (auto [file, at] : {std::pair{"Sleeping_Star_Particle.plist", kStarsAt},
                            std::pair{"Sleeping_Particle.plist", kSleepAt}}) {
        auto particle = eng::ParticleNode::create(file);
        particle->setScale(m);
        placeAt(particle.get(), at);
        night->addChild(particle, 8);
    }
    // Shares z 10 with the mobile but is added later, so it covers the mobile as well as the room;
    // the setting panel at 100 stays above it.
    addChild(night, kNightZ);
    // Fires in stage NightFalling, where p10_allVocal starts the first snore.
    scheduleOnce(&phase10_SleepingView::p10_allVocal, 0.1f);
    p10_settingPannel->tabtool();
}

// Runs 1.2 s after the lamp tap, well after the 0.1 s callback of nightLayer, so clearing all
// timers does not lose that one. The level then ends 10 s later, about 11.2 s after the tap.
void phase10_SleepingView::p10_afterBlanket(float) {
    unscheduleAllCallbacks();
    clearBaby();
    baby_->addAnimation(kTrack, "sleeping", true);
    playEffect("snoring.mp3", true);
    scheduleOnce(&phase10_SleepingView::NightAreComplate, kSnoresBeforeReturn);
}

void phase10_SleepingView::NightAreComplate(float) {
    unscheduleAllCallbacks();
    // Comes before levelscreen::scene(), because the new level screen reads the stored progress
    // while it is being built.
    completeLevel(kLevel);
    p10_settingPannel->tabtool();
    // Both snores loop until here; the level's exit stops them before the level screen.
    eng::director().replaceScene(levelscreen::scene());
}

void phase10_SleepingView::onExit() {
    // Whatever way the level is left, no loop of it plays on (the level
    // screen and the next level stop no effects).
    stopAllEffects();
    eng::Layer::onExit();
}

// ToyOn and ToyOff schedule each other, 2 s lit and 1 s dark, until unscheduleAllCallbacks breaks
// the chain; it then needs a new ToyOn to go on.
void phase10_SleepingView::ToyOn(float) {
    lightLamps(kLampOn);
    scheduleOnce(&phase10_SleepingView::ToyOff, kLampsOnSeconds);
}

void phase10_SleepingView::ToyOff(float) {
    lightLamps(kLampOff);
    scheduleOnce(&phase10_SleepingView::ToyOn, kLampsOffSeconds);
}

void phase10_SleepingView::lightLamps(const char* format) {
    for (int i = 0; i < kLampCount; ++i) {
        lamps_[static_cast<std::size_t>(i)]->setTexture(lampImage(format, i));
    }
}

// ---- touches -------------------------------------------------------------------------------

void phase10_SleepingView::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    // The tries stop at the first that accepts, so a touch performs one step at most. While a book
    // is in the hand, further touches start nothing.
    for (const eng::Touch* touch : touches) {
        touchPoint_ = touch->location();
        if (carry_ != Carry::None) continue;
        (void)(tryPickUpBook(touchPoint_) || tryStartReading(touchPoint_) ||
               tryTakeBookAway(touchPoint_) || tryCoverBaby(touchPoint_) ||
               trySwitchOffLamp(touchPoint_));
    }
}

bool phase10_SleepingView::tryPickUpBook(eng::Vec2 point) {
    if (stage_ != Stage::BookNotBrought) return false;
    // The grab zone has a fixed size in screen points from the book's lower-left corner.
    const eng::Rect book = piece(Piece::ClosedBook)->boundingBox();
    if (!eng::Rect(book.minX(), book.minY(), kGrabSize, kGrabSize).containsPoint(point)) {
        return false;
    }
    carry_ = Carry::ToBed;
    takeInHand(point);
    piece(Piece::ClosedBook)->setOpacity(0);
    p10_particle->Indication(kBedMarker.x, kBedMarker.y);
    // The crying stops before the tap sounds, so the tap is heard.
    stopAllEffects();
    playEffect("tap button.mp3");
    p10_settingPannel->tabtool();
    // The track is emptied before the holding expression is queued, since a looping cry may be
    // playing. p10_NormalIdel then cancels the timers of the waiting cycle.
    clearBaby();
    p10_NormalIdel();
    return true;
}

bool phase10_SleepingView::tryStartReading(eng::Vec2 point) {
    if (stage_ != Stage::BookOnBed || !piece(Piece::OpenBook)->boundingBox().containsPoint(point)) {
        return false;
    }
    // The stage changes at once although the reading starts 0.1 s later, so a second tap in that
    // gap is refused and a pending "turn the pages" prompt stays silent.
    p10_particle->IndicationHide();
    scheduleOnce(&phase10_SleepingView::BookAnimation, 0.1f);
    stage_ = Stage::Reading;
    return true;
}

bool phase10_SleepingView::tryTakeBookAway(eng::Vec2 point) {
    eng::Sprite* open = piece(Piece::OpenBook);
    if (stage_ != Stage::ReadingDone || !open->boundingBox().containsPoint(point)) return false;
    carry_ = Carry::Away;
    takeInHand(point);
    open->setOpacity(0);
    p10_particle->Indication(kPutAwayMarker.x, kPutAwayMarker.y);
    // The closed book is still invisible from the first pick-up, so it can be moved here unseen;
    // dropAway makes it appear at this place.
    placeAt(piece(Piece::ClosedBook), kBookOffered);
    playEffect("book close.mp3");
    p10_settingPannel->tabtool();
    return true;
}

void phase10_SleepingView::takeInHand(eng::Vec2 point) {
    // A pick-up right after a drop: the way back must not take the book from the hand.
    for (Piece book : {Piece::ClosedBook, Piece::CarriedBook, Piece::OpenBook}) {
        stopReturn(piece(book));
    }
    eng::Sprite* carried = piece(Piece::CarriedBook);
    carried->setOpacity(255);
    carried->setPosition(point);
}

// Swaps the folded blanket for the spread one, which rises from y = 81 to 230 over 1 s. The lamp
// prompt comes after 0.3 s, while it is still moving.
bool phase10_SleepingView::tryCoverBaby(eng::Vec2 point) {
    eng::Sprite* folded = piece(Piece::FoldedBlanket);
    if (stage_ != Stage::BlanketExpected || !folded->boundingBox().containsPoint(point)) {
        return false;
    }
    // Going back to this stage refuses further blanket taps until p10_lightOff moves on. The cover
    // prompt is not repeated, as its callback ran long before.
    stage_ = Stage::BookPutAway;
    folded->setOpacity(0);
    folded->setPositionX(kOffscreenX * eng::fx());
    eng::Sprite* spread = piece(Piece::SpreadBlanket);
    spread->setOpacity(255);
    p10_particle->IndicationHide();
    spread->runAction(eng::MoveTo::create(1.0f, eng::designPoint(389, 230)));
    playEffect("blanket put.mp3");
    scheduleOnce(&phase10_SleepingView::p10_lightOff, 0.3f);
    return true;
}

// Leaving LampExpected first makes the step happen once. The falling-asleep animation gets 1.2 s
// before p10_afterBlanket replaces it with the sleeping loop.
bool phase10_SleepingView::trySwitchOffLamp(eng::Vec2 point) {
    if (stage_ != Stage::LampExpected || !worldBox(marker()).containsPoint(point)) return false;
    stage_ = Stage::NightFalling;
    piece(Piece::LampLight)->setTexture(kLightOff);
    p10_particle->IndicationHide();
    baby_->addAnimation(kTrack, "sleeping_step_1", false);
    nightLayer();
    playEffect("light off.mp3");
    scheduleOnce(&phase10_SleepingView::p10_afterBlanket, kStepSeconds);
    return true;
}

// The drop happens during the move, as soon as the book meets the marker, without waiting for the
// finger to lift. Each carry is followed only in the stage it belongs to.
void phase10_SleepingView::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        touchPoint_ = touch->location();
        if (carry_ == Carry::ToBed && stage_ == Stage::BookNotBrought) {
            carryToBed();
        } else if (carry_ == Carry::Away && stage_ == Stage::ReadingDone) {
            carryAway();
        }
    }
}

void phase10_SleepingView::carryToBed() {
    piece(Piece::CarriedBook)->setPosition(touchPoint_);
    if (carriedBookMeetsMarker()) dropOnBed();
}

// Resets carry_ here, so the later lifting of the finger finds nothing to drop in dropElsewhere.
void phase10_SleepingView::dropOnBed() {
    stopAllEffects();
    piece(Piece::OpenBook)->setOpacity(255);
    stage_ = Stage::BookOnBed;
    carry_ = Carry::None;
    piece(Piece::CarriedBook)->setOpacity(0);
    p10_particle->IndicationHide();
    p10_settingPannel->viewPannel();
    placeAt(piece(Piece::ClosedBook), kBookGone);
    playEffect("BOOK PUT.mp3");
    // Ends the holding expressions and also the lamps' blinking, which BookAnimation takes up
    // again. New timers may be set only after this line.
    unscheduleAllCallbacks();
    clearBaby();
    baby_->addAnimation(kTrack, "happy_idle", false);
    scheduleOnce(&phase10_SleepingView::p10_eyeBlink, kStepSeconds);
    scheduleOnce(&phase10_SleepingView::p10_allVocal, 0.1f);
}

void phase10_SleepingView::carryAway() {
    piece(Piece::CarriedBook)->setPosition(touchPoint_);
    if (carriedBookMeetsMarker()) dropAway();
}

// Shows the closed book where tryTakeBookAway placed it and sends it off screen, while the open
// book is moved out of the way at once.
void phase10_SleepingView::dropAway() {
    eng::Sprite* closed = piece(Piece::ClosedBook);
    closed->setOpacity(255);
    piece(Piece::CarriedBook)->setOpacity(0);
    stage_ = Stage::BookPutAway;
    carry_ = Carry::None;
    p10_settingPannel->viewPannel();
    p10_particle->IndicationHide();
    piece(Piece::OpenBook)->setPositionX(kOffscreenX * eng::fx());
    closed->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5f),
         eng::MoveTo::create(1.0f, eng::designPoint(kBookAway.x, kBookAway.y))}));
    scheduleOnce(&phase10_SleepingView::p10_BanketTime, 1.5f);
    // At 0.1 s the stage is still BookPutAway, so the cover prompt is given; the blanket itself
    // reacts only from 1.5 s on.
    scheduleOnce(&phase10_SleepingView::p10_allVocal, 0.1f);
}

void phase10_SleepingView::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        touchPoint_ = touch->location();
        dropElsewhere();
    }
}

// A touch taken away by the system counts as a lift, so the book goes back and does not stay in
// the hand.
void phase10_SleepingView::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    onTouchesEnded(touches);
}

// Handles a lift before the marker was reached: the stage stays as it was, so the same book can be
// picked up again. Without a carried book it does nothing.
void phase10_SleepingView::dropElsewhere() {
    eng::Sprite* carried = piece(Piece::CarriedBook);
    if (carry_ == Carry::ToBed && stage_ == Stage::BookNotBrought) {
        carry_ = Carry::None;
        p10_settingPannel->viewPannel();
        runReturn(carried,
                  eng::MoveTo::create(kReturnSeconds,
                                      eng::designPoint(kDroppedBookReturn.x, kDroppedBookReturn.y)),
                  0);
        // The closed book is fully visible at 0.24 + 0.01 = 0.25 s and the carried one gone at
        // 0.26 s, so one takes over from the other without a gap.
        runReturn(piece(Piece::ClosedBook), eng::DelayTime::create(0.24f), 255);
        p10_particle->IndicationHide();
        // Both halves of the holding chain are cancelled, as either may be the one pending; a
        // leftover would cancel the waiting cycle started below.
        unschedule(&phase10_SleepingView::p10_NormalIdel);
        unschedule(&phase10_SleepingView::p10_NOrmalIdelEYE);
        // The waiting times count anew from the drop, so the baby cries 22.8 s after it if the
        // book is left alone.
        scheduleOnce(&phase10_SleepingView::p10_IdealAni, kStepSeconds);
        scheduleOnce(&phase10_SleepingView::p10_AfterHappyRNDAni, kReactionAfter);
        scheduleOnce(&phase10_SleepingView::p10_BeforeSadClear, kSadAfter);
        scheduleOnce(&phase10_SleepingView::p10_crayingAnimation, kCryingAfter);
    } else if (carry_ == Carry::Away && stage_ == Stage::ReadingDone) {
        carry_ = Carry::None;
        runReturn(carried,
                  eng::MoveTo::create(kReturnSeconds,
                                      eng::designPoint(kClosedBookReturn.x, kClosedBookReturn.y)),
                  0);
        runReturn(piece(Piece::OpenBook), eng::DelayTime::create(0.24f), 255);
        p10_particle->IndicationHide();
        p10_particle->Indication(kReadingDoneMarker.x, kReadingDoneMarker.y);
        p10_settingPannel->viewPannel();
    }
}

// ---- the baby --------------------------------------------------------------------------------

void phase10_SleepingView::queueThen(const char* animation, Callback next) {
    // Hands over by the clock and not by the end of the animation. The chains below are built from
    // this: each callback queues one animation and names its successor, so unscheduling the
    // pending one ends the chain.
    baby_->addAnimation(kTrack, animation, false);
    scheduleOnce(next, kStepSeconds);
}

// Drops the animation playing and those queued on the track, then resets the slots so that nothing
// of the former expression stays on the face.
void phase10_SleepingView::clearBaby() {
    baby_->clearTrack(kTrack);
    baby_->setSlotsToSetupPose();
}

// Cancels by name rather than clearing all timers, so the mobile's lamps go on blinking.
void phase10_SleepingView::cancelWaitingCycle() {
    for (Callback c : kWaitingCycle) unschedule(c);
}

// Alternates with p10_eyeBlink, one round taking 2.4 s, until a reaction, sadness or a pick-up
// cancels it.
void phase10_SleepingView::p10_IdealAni(float) {
    queueThen("happy_idle", &phase10_SleepingView::p10_eyeBlink);
}

void phase10_SleepingView::p10_eyeBlink(float) {
    queueThen("happy_idle_eyeblink", &phase10_SleepingView::p10_IdealAni);
}

// Plays one random reaction and then rejoins the idle and blink chain after 1.2 s.
void phase10_SleepingView::p10_AfterHappyRNDAni(float) {
    const auto& reaction = kReactions[drawReaction()];
    // Either callback may be pending. Left in place, it would go on beside the chain that this
    // reaction starts again.
    unschedule(&phase10_SleepingView::p10_IdealAni);
    unschedule(&phase10_SleepingView::p10_eyeBlink);
    queueThen(reaction.animation, &phase10_SleepingView::p10_IdealAni);
    if (reaction.sound) playEffect(reaction.sound);
}

// Ends the happy chain and drops its queued animations, so the sad face shows at once and not
// after them.
void phase10_SleepingView::p10_BeforeSadClear(float) {
    unschedule(&phase10_SleepingView::p10_IdealAni);
    unschedule(&phase10_SleepingView::p10_eyeBlink);
    unschedule(&phase10_SleepingView::p10_AfterHappyRNDAni);
    clearBaby();
    p10_Sad();
}

// Alternates with p10_sadEyeBlink from 16.4 s until the crying at 22.8 s, unless a pick-up comes
// first.
void phase10_SleepingView::p10_Sad(float) {
    queueThen("Sad_idle 2", &phase10_SleepingView::p10_sadEyeBlink);
}

void phase10_SleepingView::p10_sadEyeBlink(float) {
    queueThen("Sad_idle_eyeblink", &phase10_SleepingView::p10_Sad);
}

// The last stage of waiting: it loops and schedules nothing, so the baby cries until the book is
// picked up. Other effects are stopped first, so the cry is heard alone.
void phase10_SleepingView::p10_crayingAnimation(float) {
    cancelWaitingCycle();
    clearBaby();
    baby_->addAnimation(kTrack, "crying_ani", true);
    stopAllEffects();
    playEffect("crying ani.mp3", true);
}

// The expression while the book is carried to the bed, alternating with p10_NOrmalIdelEYE. It
// cancels the waiting cycle on each round, so neither sadness nor crying can break in.
void phase10_SleepingView::p10_NormalIdel(float) {
    cancelWaitingCycle();
    queueThen("Normal_idel", &phase10_SleepingView::p10_NOrmalIdelEYE);
}

void phase10_SleepingView::p10_NOrmalIdelEYE(float) {
    queueThen("Normal_idel_EB", &phase10_SleepingView::p10_NormalIdel);
}

void phase10_SleepingView::p10_Claping_Happy(float) {
    // Only the first clap clears the track, to remove what the idle chain left there; later rounds
    // follow the blink without a cut.
    if (!clapStarted_) {
        clapStarted_ = true;
        clearBaby();
    }
    queueThen("clapping_ani", &phase10_SleepingView::p10_AfterClaping_happy);
}

// One of three steps of 1.2 s, clap, idle and blink, which makes a round of 3.6 s repeated until
// the reading ends.
void phase10_SleepingView::p10_AfterClaping_happy(float) {
    clearBaby();
    queueThen("happy_idle", &phase10_SleepingView::p10_ClapingHappyEye);
}

void phase10_SleepingView::p10_ClapingHappyEye(float) {
    queueThen("happy_idle_eyeblink", &phase10_SleepingView::p10_Claping_Happy);
}

// Starts the drowsy round of falling asleep, a chance reaction and a sad idle, 3.6 s in all. It
// goes on through the book and blanket steps until p10_afterBlanket clears the timers.
void phase10_SleepingView::p10_AfterReadingAni(float) {
    queueThen("sleeping_step_1", &phase10_SleepingView::p10_afterReadingIdeal);
}

void phase10_SleepingView::p10_afterReadingIdeal(float) {
    // Takes only the animation from the table and leaves its sound unused.
    queueThen(kReactions[drawReaction()].animation,
              &phase10_SleepingView::p10_afterReadingEyeBlink);
}

void phase10_SleepingView::p10_afterReadingEyeBlink(float) {
    queueThen("Sad_idle 2", &phase10_SleepingView::p10_AfterReadingAni);
}
