/*
 * Runs the room-decorating level: seven category buttons open strips of thumbnails, and a tapped
 * thumbnail changes one object in the room. The layer's touch handlers track the finger in
 * lastTouch_ and pick the category, while the thumbnails call decorate(), which starts a short
 * animation and leaves the real swap to change_item() half a second later. Beside this runs the
 * baby, a chain of scheduled steps that set each other up and share cycle_; a change makes it
 * clap, idleness makes it sad and then cry. The strips are built by a timer after init(), so
 * category taps are ignored until stripsBuilt_ is set.
 */
#include "Classes/room_decoration.h"

#include "Classes/GameGlobals.h"
#include "Classes/LevelKit.h"
#include "Classes/MenuTouchDown.h"
#include "Classes/SettingPannel.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Random.h"
#include "engine/director/DesignCanvas.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleNode.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <cstdio>
#include <string>

// Handed to kit::publish() in init() along with the new panel; completeIfAllChanged() calls
// through it without a null check, so it must be set before touches arrive.
SettingPannel* p8_setting_room = nullptr;

namespace {

using eng::Vec2;

constexpr int kLevel = 8;
// All the skeletons play on this one track, so a step clears it or sets a new animation on it to
// replace the previous face.
constexpr int kTrack = 0;

// Row order matters: roomCategory(c) reads row c - 1, so the rows must stay in step with the
// Category enum. The bases are 100 apart, which lets categoryOfTag() find the row from a
// thumbnail's tag. Image names with %d go through numbered() and must hold exactly one integer. A
// null sound means that change_item() plays none for that category.
constexpr RoomCategory kCategories[kRoomCategories] = {
    {8001,
     "phase8_bed_icon.png",
     "choose the bed for baby .mp3",
     200,
     0,
     10,
     "phase8_thumb_bedFront%d.png",
     1,
     11,
     "phase8_bedFront0.png",
     "phase8_bedFront%d.png",
     {84, 424},
     true,
     3,
     {0.5f, 0.5f},
     RoomChange::Fly,
     {84, 424},
     "1. sparkle for bedFront.mp3",
     {61, 459},
     -100,
     680,
     1365,
     {66, -12}},
    {8002,
     "phase8_Closet_icon.png",
     "let's choose the cup board for baby .mp3",
     300,
     1,
     15,
     "phase8_thumb_closet%d.png",
     1,
     15,
     "phase8_closet1.png",
     "phase8_closet%d.png",
     {620, 718},
     true,
     3,
     {0.5f, 0.5f},
     RoomChange::None,
     {},
     nullptr,
     {620, 718},
     -1000,
     1000,
     2010,
     {66, -8}},
    {8003,
     "phase8_lamp_icon.png",
     "let's choose a lamp for baby .mp3",
     400,
     0,
     10,
     "phase8_thumb_lamp%d.png",
     1,
     10,
     "phase8_lamp0.png",
     "phase8_lamp%d.png",
     {61, 459},
     true,
     3,
     {0.5f, 0.5f},
     RoomChange::None,
     {},
     nullptr,
     {65, 714},
     -690,
     690,
     1405,
     {66, -8}},
    {8004,
     "phase8_Floor_icon.png",
     "let's change the floor .mp3",
     500,
     1,
     10,
     "phase8_thumb_Floor%d.png",
     1,
     10,
     "phase8_Floor1.png",
     "phase8_Floor%d.png",
     {384, 276},
     false,
     3,
     {0.5f, 0.5f},
     RoomChange::Unroll,
     {},
     nullptr,
     {384, 276},
     -750,
     750,
     1490,
     {66, -8}},
    {8005,
     "phase8_Wall_icon.png",
     "let's change the wall .mp3",
     600,
     1,
     10,
     "phase8_thumb_Wall%d.png",
     1,
     10,
     "phase8_ipad_Wall1.png",
     "phase8_ipad_Wall%d.png",
     {383, 512},
     false,
     1,
     {0.5f, 0.5f},
     RoomChange::Grow,
     {},
     nullptr,
     {556, 986},
     -600,
     600,
     1205,
     {66, -2}},
    {8006,
     "phase8_hanger_icon.png",
     "let's change the wind chimes for baby .mp3",
     700,
     1,
     10,
     "phase8__thumb_hanger%d.png",
     1,
     10,
     "phase8_hanger1.png",
     "phase8_hanger%d.png",
     {405, 1025},
     false,
     4,
     {0.5f, 1},
     RoomChange::Fly,
     {405, 931},
     "6. sparkle for hanger.mp3",
     {405, 931},
     -600,
     600,
     1205,
     {66, -5}},
    {8007,
     "phase8_toys_icon.png",
     "baby wants to play with toys .mp3",
     800,
     1,
     10,
     "phase8_thumb_toys%d.png",
     1,
     10,
     "phase8_toys10.png",
     "phase8_toys%d.png",
     {629, 450},
     true,
     3,
     {0.5f, 0.5f},
     RoomChange::Fly,
     {629, 450},
     "7. sparkle for toys.mp3",
     {629, 450},
     -580,
     580,
     1185,
     {66, -3}},
};

// Starts at 1 because 0 stands for "no category" in categoryToOpen_ and openCategory().
enum Category { kBed = 1, kCupboard, kLamp, kFloor, kWall, kHanger, kToys };

// The draw in p8_appreciation_sound() takes its range from the array's size, so lines can be added
// freely, but at least two are needed or the no-repeat rule would redraw for ever.
constexpr const char* kCompliments[] = {"make it more beautiful .mp3",
                                        "good color .mp3",
                                        "great color .mp3",
                                        "fantastic .mp3",
                                        "looks so good .mp3",
                                        "great design .mp3",
                                        "suitable .mp3",
                                        "hmmm nice .mp3",
                                        "melodious .mp3",
                                        "amazing .mp3",
                                        "awesome .mp3"};

constexpr const char* kTapSound = "tap button.mp3";
constexpr const char* kButtonImage = "phase8_shape.png";
constexpr const char* kSelectedButtonImage = "phase8_shape 1.png";
constexpr const char* kSparkle = "Room_Decoration_Particle.plist";
// The cover is anchored at its top middle, so this is where its upper edge hangs and it grows
// downwards from here.
constexpr Vec2 kFloorCoverAt{399, 551};
// Shared by the fly, unroll and grow animations and by the change_item() timer, so that the
// object's picture is swapped just as the animation ends.
constexpr float kChangeSeconds = 0.5f;
constexpr float kSlideSeconds = 1;

// The baby and its two stand-ins.
constexpr Vec2 kBabyAt{415, 275};
constexpr float kBabyScale = 0.5f;
constexpr const char* kRoomSkeleton = "Room Decoration.json";
constexpr const char* kRoomAtlas = "Room Decoration.atlas";
constexpr float kCycleSpeed = 0.6f;
constexpr float kStandInSpeed = 0.8f;
constexpr const char* kHappyIdle = "happy_idle";

// The cycle's timings.
constexpr float kFirstBlinkSeconds = 4.4f;
// Counted from the start of the level, for a child who has not touched anything yet; after a lift
// or a change kIdleSeconds is used instead.
constexpr float kFirstSadSeconds = 26.2f;
constexpr float kIdleSeconds = 20;
// Counted from the first sad face, not from the last touch: a child who lifts the finger and then
// does nothing sees the sad face after 20 seconds and the crying after about 20 + 26 = 46.
constexpr float kCrySeconds = 26;
constexpr float kBlinkSeconds = 2.2f;
constexpr float kEyeRollSeconds = 4.4f;
constexpr float kSadFaceSeconds = 4.5f;
constexpr float kWakeSeconds = 0.3f;
constexpr float kAfterWakeBlinkSeconds = 4.4f;
constexpr float kClapSeconds = 1;
constexpr float kFinalHappySeconds = 1.38f;

// The buffer holds 63 characters and the terminator; snprintf cuts a longer name short instead of
// overrunning it. For example, "phase8_lamp%d.png" with 4 gives "phase8_lamp4.png".
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Tags are base + item number, with the bases 200, 300, ... 800.
int categoryOfTag(int tag) {
    // Integer division drops the item number: tag 305 gives 3 - 1 = 2, the cupboard, and tag 810
    // gives 8 - 1 = 7, the toys. This holds while item numbers stay below 100.
    return tag / 100 - 1;
}

// With meanScale the picture keeps its proportions; otherwise it is stretched separately in x and
// y along with the screen.
void setScaleFor(eng::Node* node, bool meanScale) {
    if (meanScale) {
        node->setScale(eng::fm());
    } else {
        node->setScale(eng::fx(), eng::fy());
    }
}

// All the babies are built at the same place and size, so showOnly() can swap one for another
// without a visible jump.
eng::Ptr<eng::SkeletonNode> makeBaby(const char* json, const char* atlas, float speed,
                                     const char* animation, bool visible) {
    auto baby = eng::SkeletonNode::create(json, atlas);
    baby->setPosition(eng::designPoint(kBabyAt.x, kBabyAt.y));
    baby->setScale(kBabyScale * eng::fx(), kBabyScale * eng::fy());
    baby->setTimeScale(speed);
    baby->setAnimation(kTrack, animation, true);
    baby->setVisible(visible);
    return baby;
}

}  // namespace

// c must be 1..kRoomCategories; there is no check, and 0 would index far outside the table.
const RoomCategory& roomCategory(int c) {
    return kCategories[static_cast<std::size_t>(c - 1)];
}

eng::Ptr<eng::Scene> room_decoration::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<room_decoration> room_decoration::create() {
    return eng::createBuilt<room_decoration>();
}

bool room_decoration::init() {
    // Done before any sprite of this level is created, so it drops textures cached earlier and not
    // the ones loaded below.
    eng::textureCache().removeAll();
    manage_lavel = true;
    go_to_page1 = false;
    setTouchEnabled(true);
    eng::audio().playEffect("its time to decorate the room for baby.mp5");

    auto panel = SettingPannel::create();
    settingPannel_ = panel.get();
    kit::publish(p8_setting_room, settingPannel_);
    // At z 10 the corner menu lies above the room and the button panels, which use z 4 at most.
    addChild(panel, 10);

    buildRoom();
    buildPanels();
    buildCategoryButtons();
    startTimers();
    return true;
}

// ---- build -----------------------------------------------------------------------------------

eng::Sprite* room_decoration::addRoomSprite(const char* image, Vec2 at, bool meanScale, int z) {
    // The layer holds the sprite through addChild(); the raw pointer returned is good for as long
    // as the sprite stays a child.
    auto sprite = eng::Sprite::create(image);
    sprite->setPosition(eng::designPoint(at.x, at.y));
    setScaleFor(sprite.get(), meanScale);
    addChild(sprite, z);
    return sprite.get();
}

// The order of the calls is the drawing order among objects of equal z. Most of the furniture, the
// floor and the babies share z 3, so moving a line here changes what covers what.
void room_decoration::buildRoom() {
    auto addObject = [this](int c) {
        const RoomCategory& cat = roomCategory(c);
        eng::Sprite* object = addRoomSprite(cat.startImage, cat.at, cat.meanScale, cat.z);
        object->setAnchorPoint(cat.anchor);
        roomObjects_[index(c)] = object;
        return object;
    };
    // Equal z draws in the order added.
    addObject(kWall);
    // Its z of 2 puts it over the wall, including walls grown later at z 1, and under the floor at
    // z 3.
    addRoomSprite("phase8_window.png", {197, 827}, false, 2);
    addObject(kFloor);
    // The hanger's anchor is its top middle, so the rotation swings it like a pendulum from its
    // hook, between -5 and 5 degrees.
    addObject(kHanger)->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(1, -5), eng::RotateTo::create(1, 5)})));
    // Added after the floor and before the furniture at the same z, so a new floor unrolls over
    // the old one but behind the cupboard, bed, lamp, baby and toys.
    floorCover_ = addRoomSprite(roomCategory(kFloor).startImage, kFloorCoverAt, true, 3);
    floorCover_->setAnchorPoint({0.5f, 1});
    // Scale 0 hides the cover until unrollFloor() grows it.
    floorCover_->setScale(0);
    addObject(kCupboard);
    addObject(kBed);
    addObject(kLamp);
    buildBabies();
    // A jump of zero distance: the toys hop 10 points up and land where they began, once every 2
    // seconds.
    addObject(kToys)->runAction(eng::RepeatForever::create(eng::JumpBy::create(2, {0, 0}, 10, 1)));
}

// Three skeletons stand on one spot and one is visible at a time. baby_ plays the faces of the
// cycle, and the other two take over for clapping and crying.
void room_decoration::buildBabies() {
    auto baby = makeBaby(kRoomSkeleton, kRoomAtlas, kCycleSpeed, kHappyIdle, true);
    auto clapping = makeBaby(kRoomSkeleton, kRoomAtlas, kStandInSpeed, "clapping_ani", false);
    auto crying =
        makeBaby("happy-birthday.json", "happy-birthday.atlas", kStandInSpeed, "crying_ani", false);
    baby_ = baby.get();
    clappingBaby_ = clapping.get();
    cryingBaby_ = crying.get();
    addChild(baby, 3);
    addChild(clapping, 3);
    addChild(crying, 3);
}

void room_decoration::buildPanels() {
    auto lower = eng::Sprite::create("phase8_down_penal.png");
    lower->setPosition(eng::designPoint(386, 172));
    lower->setScale(eng::fx(), eng::fy());
    addChild(lower, 4, 8050);
    auto upper = eng::Sprite::create("phase8_up_penal.png");
    upper->setPosition(eng::designPoint(kUpperPanelAt.x, kUpperPanelAt.y));
    upper->setScale(eng::fx(), eng::fy());
    // Kept because create_all_scrollview() hangs the strips on this panel, so their positions and
    // scale follow the panel's.
    upperPanel_ = upper.get();
    addChild(upper, 4, 2000);
}

// The buttons are plain sprites, not menu items; tryCategory() tests the finger against their
// boxes. They stand 100 design points apart, from x = 90 for the bed to 90 + 100 * 6 = 690 for the
// toys.
void room_decoration::buildCategoryButtons() {
    for (int c = 1; c <= kRoomCategories; ++c) {
        const RoomCategory& cat = roomCategory(c);
        auto button = eng::Sprite::create(c == kBed ? kSelectedButtonImage : kButtonImage);
        button->setPosition(eng::designPoint(90 + 100.0f * (c - 1), kCategoryButtonY));
        button->setScale(eng::fm());
        auto icon = eng::Sprite::create(cat.icon);
        const eng::Size size = button->getContentSize();
        icon->setPosition(size.width / 2, size.height / 2);
        // The icon is a child, so swapping the button's texture between plain and selected leaves
        // it in place.
        button->addChild(icon, 1);
        buttons_[index(c)] = button.get();
        addChild(button, 4, cat.buttonTag);
    }
}

void room_decoration::startTimers() {
    scheduleOnce(&room_decoration::p8_happy_blink_expression, kFirstBlinkSeconds);
    scheduleOnce(&room_decoration::p8_idle_expression, kFirstSadSeconds);
    // Must come before open_scroll(), which uses strips_ and stripMenus_ without checking them;
    // hence 0 against 1 second.
    scheduleOnce(&room_decoration::create_all_scrollview, 0);
    scheduleOnce(&room_decoration::open_scroll, 1);
}

// Builds all seven strips at once, each a row of thumbnails in a menu inside a scroll view, then
// hides them. open_scroll() later shows the one that is wanted.
void room_decoration::create_all_scrollview(float) {
    for (int c = 1; c <= kRoomCategories; ++c) {
        const RoomCategory& cat = roomCategory(c);
        std::vector<eng::Ptr<eng::MenuItem>> thumbnails;
        for (int k = 1; k <= cat.thumbnailCount(); ++k) {
            const std::string image = numbered(cat.thumbnail, k);
            auto thumbnail = eng::MenuItemImage::create(
                image, image, [this](eng::MenuItem* item) { decorate(item); });
            // The tag is all that decorate() has to tell the category and the item, so it must lie
            // in the category's hundred.
            thumbnail->setTag(cat.tagOf(k));
            thumbnails.push_back(thumbnail);
        }
        auto menu = MenuTouchDown::createWithArray(thumbnails);
        menu->alignItemsHorizontallyWithPadding(kStripPadding);
        // The menu waits at its start position; the first opening slides it to menuEndX.
        menu->setPosition(cat.menuStartX, kStripMenuY);
        stripMenus_[index(c)] = menu.get();

        auto view = eng::ScrollView::create(kStripViewSize);
        view->setDirection(eng::ScrollView::Direction::Horizontal);
        view->setContentSize({cat.contentWidth, menu->getContentSize().height});
        view->getContainer()->addChild(menu, 3);
        view->setPosition(cat.viewAt);
        strips_[index(c)] = view.get();
        upperPanel_->addChild(view, 4);
    }
    hide_all_scrollview();
    // Set last, since tryCategory() takes it as proof that every entry of strips_ and stripMenus_
    // is filled.
    stripsBuilt_ = true;
}

// Needs all strips built, because the pointers are used unchecked.
void room_decoration::hide_all_scrollview() {
    for (eng::ScrollView* view : strips_) view->setVisible(false);
}

// ---- categories ------------------------------------------------------------------------------

int room_decoration::openCategory() const {
    // Gives the first open category counted from 1, or 0 when none is open: a flag at position 2
    // of the array gives 3, the lamp.
    auto it = std::find(open_.begin(), open_.end(), true);
    return it == open_.end() ? 0 : static_cast<int>(it - open_.begin()) + 1;
}

// Opens the category waiting in categoryToOpen_. It is reached in two ways: from the one-second
// timer at the start and directly from tryCategory().
void room_decoration::open_scroll(float) {
    // Nothing to open: the category was opened by a tap before this timer came.
    if (categoryToOpen_ == 0) return;
    const int c = categoryToOpen_;
    open_.fill(false);
    open_[index(c)] = true;
    // Reads categoryToOpen_, so it has to run before that is reset below.
    p8_random_item();
    categoryToOpen_ = 0;
    eng::audio().playEffect(roomCategory(c).voice);
    strips_[index(c)]->setVisible(true);
    // The slide-in is for the first opening; later the strip reappears wherever the child left it.
    if (shownBefore_[index(c)]) return;
    shownBefore_[index(c)] = true;
    stripMenus_[index(c)]->runAction(
        eng::MoveTo::create(kSlideSeconds, {roomCategory(c).menuEndX, kStripMenuY}));
}

// Draws the items of the category that will earn a compliment, all different. A number already
// drawn is thrown away and drawn again, so the range must hold at least as many items as liked_
// has places, or the loop would not end. For the floor, whose items run from 1 to 10, a raw 37
// gives 37 % 10 + 1 = 8.
void room_decoration::p8_random_item() {
    const RoomCategory& cat = roomCategory(categoryToOpen_);
    const unsigned range = static_cast<unsigned>(cat.likedLast - cat.likedFirst + 1);
    for (std::size_t i = 0; i < liked_.size(); ++i) {
        int drawn;
        do {
            drawn = static_cast<int>(eng::random().next() % range) + cat.likedFirst;
        } while (std::find(liked_.begin(), liked_.begin() + static_cast<long>(i), drawn) !=
                 liked_.begin() + static_cast<long>(i));
        liked_[i] = drawn;
    }
}

// Also forgets the liked items, so the caller must go on to open a category, which draws new ones.
void room_decoration::unselect_item() {
    for (eng::Sprite* button : buttons_) button->setTexture(kButtonImage);
    liked_.fill(0);
}

// ---- touches ---------------------------------------------------------------------------------

void room_decoration::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        // Kept in the layer's own coordinates, because decorate() and flyCopy() use it later and
        // the buttons' boxes are in the same space.
        lastTouch_ = convertToNodeSpace(touch->location());
        // Completion is noticed at the next touch down after the seventh category has changed, not
        // at the change itself.
        completeIfAllChanged();
        tryCategory(lastTouch_);
        // The flag is cleared when the sad face first appears, so one touch wakes the baby and
        // further touches leave its cycle alone until it is sad again.
        if (!cycle_.woken) wakeUp();
    }
}

void room_decoration::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) lastTouch_ = convertToNodeSpace(touch->location());
}

void room_decoration::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        lastTouch_ = convertToNodeSpace(touch->location());
        // The sad face is due 20 seconds after a lift; wakeUp() and change_item() cancel it.
        scheduleOnce(&room_decoration::p8_idle_expression, kIdleSeconds);
    }
}

void room_decoration::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    // A cancelled touch counts as a lift, so the baby still grows sad if nothing follows.
    onTouchesEnded(touches);
}

// changedCount_ counts categories, not changes, and does not go down, so once it reaches seven the
// two calls below run at every later touch down the layer receives.
void room_decoration::completeIfAllChanged() {
    if (changedCount_ < kRoomCategories) return;
    // The app core flushes at the next scene change, on going to the background and at exit.
    completeLevel(kLevel, ProgressFlush::Later);
    p8_setting_room->AfterComletePhase();
}

bool room_decoration::tryCategory(Vec2 point) {
    // Until the strips exist there is nothing to show or hide.
    if (!stripsBuilt_) return false;
    for (int c = 1; c <= kRoomCategories; ++c) {
        eng::Sprite* button = buttons_[index(c)];
        // The category already open, or waiting for the start timer, is passed over so that
        // tapping its button does not replay its voice or redraw the liked items.
        if (c == categoryToOpen_ || open_[index(c)] || !button->boundingBox().containsPoint(point))
            continue;
        open_[index(c)] = true;
        unselect_item();
        // Must be set before open_scroll(), which opens what it finds here and resets it to 0. If
        // the start timer has not fired yet, it then finds 0 and does nothing.
        categoryToOpen_ = c;
        // Comes after unselect_item(), which gives all buttons the plain picture.
        button->setTexture(kSelectedButtonImage);
        hide_all_scrollview();
        open_scroll();
        return true;
    }
    return false;
}

// ---- thumbnails and changes ------------------------------------------------------------------

bool room_decoration::stripShowing(int c) const {
    return strips_[index(c)]->isVisible();
}

// Checks a thumbnail tap, starts its animation and schedules the real change. For tag 507 the
// category is 5 - 1 = 4, the floor, and the item is 507 - 500 = 7.
void room_decoration::decorate(eng::MenuItem* item) {
    const int tag = item->getTag();
    const int c = categoryOfTag(tag);
    // The limits are design points scaled to the screen, since lastTouch_ is in layer points. A
    // thumbnail scrolled outside the band can lie under the finger without being meant.
    const bool inBand = lastTouch_.x > kThumbnailBandLeft * eng::fx() &&
                        lastTouch_.x < kThumbnailBandRight * eng::fx();
    // A strip hidden while its thumbnail was held does not count either.
    if (!inBand || !stripShowing(c)) return;
    // Set before the repeat test, so tapping the same thumbnail again still counts as playing and
    // holds off the crying.
    cycle_.woken = true;
    // Only the very last tag is compared: bed 3, lamp 2, bed 3 are three changes, while bed 3
    // twice in a row is one.
    if (tag == lastTappedTag_) return;
    eng::audio().playEffect(kTapSound);
    startChange(roomCategory(c), tag - roomCategory(c).base);
    scheduleOnce(&room_decoration::change_item, kChangeSeconds);
    lastTappedTag_ = tag;
}

// Plays just the animation leading up to the change; categories with None go straight to the swap
// in change_item().
void room_decoration::startChange(const RoomCategory& category, int item) {
    switch (category.change) {
        case RoomChange::Fly:
            flyCopy(numbered(category.itemImage, item).c_str(), category.flyTo);
            break;
        case RoomChange::Unroll:
            unrollFloor(item);
            break;
        case RoomChange::Grow:
            growWall(item);
            break;
        case RoomChange::None:
            break;
    }
}

// Sends a copy of the item from the finger to its place in the room. It arrives as change_item()
// swaps the real object, then shrinks to nothing and removes itself, so no pointer to it is kept.
void room_decoration::flyCopy(const char* image, Vec2 to) {
    auto copy = eng::Sprite::create(image);
    copy->setPosition(lastTouch_);
    copy->setScale(eng::fm());
    copy->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kChangeSeconds, eng::designPoint(to.x, to.y)),
         eng::ScaleTo::create(0.01f, 0),
         eng::CallFuncN::create([](eng::Node* node) { node->removeFromParent(); })}));
    addChild(copy, 4);
}

void room_decoration::unrollFloor(int item) {
    floorCover_->setTexture(numbered(roomCategory(kFloor).itemImage, item));
    // An unfinished unroll must stop before the scale is reset, or it would go on driving the
    // scale beside the new one.
    floorCover_->stopAllActions();
    floorCover_->setScale(0);
    floorCover_->runAction(eng::ScaleTo::create(kChangeSeconds, eng::fm()));
}

// Grows a new wall picture over the old one. It has the same z but is added later, so it covers
// the old wall and stays behind the window.
void room_decoration::growWall(int item) {
    const RoomCategory& wall = roomCategory(kWall);
    auto grown = eng::Sprite::create(numbered(wall.itemImage, item));
    grown->setPosition(eng::designPoint(wall.at.x, wall.at.y));
    grown->setScale(0);
    grown->runAction(eng::ScaleTo::create(kChangeSeconds, eng::fm()));
    // Remembered so that clearGrowingItems() can remove it once the real wall carries the new
    // picture; several can pile up under quick taps.
    grownWalls_.push_back(grown.get());
    addChild(grown, wall.z);
}

// Every wall grown since the last change goes, not only the newest, and the
// floor cover rolls back whatever category the change is for.
void room_decoration::clearGrowingItems() {
    floorCover_->stopAllActions();
    floorCover_->setScale(0);
    // Removal gives up the layer's hold on these sprites, so the list has to be emptied straight
    // afterwards.
    for (eng::Sprite* wall : grownWalls_) wall->removeFromParent();
    grownWalls_.clear();
}

// Makes the tapped item permanent. It goes by lastTappedTag_ at the moment it fires, so with quick
// taps the newest one decides.
void room_decoration::change_item(float) {
    // The pending sad face and wake-up would break into the clap; the sad face is then set again
    // for 20 seconds from now.
    cancel({&room_decoration::p8_idle_expression, &room_decoration::p8_happy_aftr_sad,
            &room_decoration::p8_clapping_expression});
    scheduleOnce(&room_decoration::p8_clapping_expression, 0);
    scheduleOnce(&room_decoration::p8_idle_expression, kIdleSeconds);

    const int c = categoryOfTag(lastTappedTag_);
    const RoomCategory& cat = roomCategory(c);
    const int item = lastTappedTag_ - cat.base;
    // A category counts once towards completion, however often its item is changed.
    if (!changed_[index(c)]) {
        changed_[index(c)] = true;
        ++changedCount_;
    }
    // Done together with the texture swap below, so the temporary picture gives way to the real
    // object in the same frame.
    clearGrowingItems();
    if (cat.sparkleSound) eng::audio().playEffect(cat.sparkleSound);
    roomObjects_[index(c)]->setTexture(numbered(cat.itemImage, item));

    auto sparkle = eng::ParticleNode::create(kSparkle);
    sparkle->setPosition(eng::designPoint(cat.sparkleAt.x, cat.sparkleAt.y));
    sparkle->setScale(eng::fm());
    // At z 100 the sparkle is drawn over everything else in the layer.
    addChild(sparkle, 100);

    if (std::find(liked_.begin(), liked_.end(), item) != liked_.end())
        scheduleOnce(&room_decoration::p8_appreciation_sound, 0);
}

void room_decoration::p8_appreciation_sound(float) {
    // k runs from 1 to the number of lines, hence the k - 1 below: a raw 25 gives 25 % 11 + 1 = 4,
    // which is "fantastic .mp3".
    const int k = static_cast<int>(eng::random().next() % std::size(kCompliments)) + 1;
    if (k == lastCompliment_) {
        // Never the same compliment twice in a row: draw again next frame.
        scheduleOnce(&room_decoration::p8_appreciation_sound, 0);
        return;
    }
    eng::audio().playEffect(kCompliments[k - 1]);
    lastCompliment_ = k;
}

// ---- the baby --------------------------------------------------------------------------------
// The shared expression cycle with this level's differences: "happy_idle" is the
// happy face, every step stops all effects (voices and compliments too), an eye
// roll needs a pick that differs from the previous decision's, and a second
// skeleton does the clapping.

namespace {
constexpr EyeRollRule kEyeRollRule = EyeRollRule::CompareAlways;
}  // namespace

void room_decoration::showOnly(eng::SkeletonNode* shown) {
    ExpressionCycle::showOnly(shown, {baby_, clappingBaby_, cryingBaby_});
}

void room_decoration::cancel(std::initializer_list<Step> steps) {
    for (Step step : steps) unschedule(step);
}

// Covers every step of the baby's cycle, including the crying timer, and leaves out change_item(),
// open_scroll() and p8_appreciation_sound().
void room_decoration::cancelCycle() {
    cancel({&room_decoration::p8_happy_expression, &room_decoration::p8_happy_blink_expression,
            &room_decoration::p8_eyeball_rotate_happy, &room_decoration::p8_idle_expression,
            &room_decoration::p8_idle_blink_expression, &room_decoration::p8_eyeball_rotate_sad,
            &room_decoration::p8_long_idle, &room_decoration::p8_happy_aftr_sad,
            &room_decoration::p8_clapping_expression});
}

// The resting step of the happy loop: smile for 2.2 seconds, blink or roll the eyes, then come
// back here. It is also where a clap ends and the main baby returns.
void room_decoration::p8_happy_expression(float) {
    baby_->clearTrack(kTrack);
    // Must be read before the flag is cleared. It stays true until this step runs again, about 2.2
    // + 2.2 = 4.4 seconds later when the baby blinks, and p8_clapping_expression() uses it to
    // shorten a second clap.
    justClapped_ = cycle_.clapping;
    if (cycle_.clapping) {
        cycle_.clapping = false;
        showOnly(baby_);
    }
    baby_->setTimeScale(kCycleSpeed);
    eng::audio().stopAllEffects();
    baby_->setAnimation(kTrack, kHappyIdle, true);
    scheduleOnce(&room_decoration::p8_happy_blink_expression, kBlinkSeconds);
}

void room_decoration::p8_happy_blink_expression(float) {
    baby_->clearTrack(kTrack);
    if (cycle_.clapping) baby_->setToSetupPose();
    const bool roll = cycle_.decideHappy(ExpressionCycle::drawPick(), kEyeRollRule);
    blinkOrRoll(roll, "happy_idle_eyeblink", &room_decoration::p8_eyeball_rotate_happy,
                &room_decoration::p8_happy_expression);
}

void room_decoration::p8_eyeball_rotate_happy(float) {
    rollEyes("eyeball_rotation_happy", "eyeball_rotation_happy.mp3",
             &room_decoration::p8_happy_expression);
}

// The resting step of the sad loop, entered from the idle timer and again after each sad blink or
// eye roll. The two guards below make the set-up happen once per sad spell and not on every round.
void room_decoration::p8_idle_expression(float) {
    // Without this guard each round of the loop would push the crying further away. Clearing woken
    // lets the next touch down call wakeUp().
    if (!cycle_.longIdleArmed) {
        cycle_.longIdleArmed = true;
        cycle_.woken = false;
        scheduleOnce(&room_decoration::p8_long_idle, kCrySeconds);
    }
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    if (!cycle_.sadMode) {
        cycle_.sadMode = true;
        // Stops the happy chain on entry; otherwise both loops would take turns changing the same
        // skeleton's face.
        cancel({&room_decoration::p8_happy_expression, &room_decoration::p8_happy_blink_expression,
                &room_decoration::p8_eyeball_rotate_happy});
        baby_->setTimeScale(kCycleSpeed);
    }
    baby_->setAnimation(kTrack, "Sad_idle 2", true);
    eng::audio().stopAllEffects();
    scheduleOnce(&room_decoration::p8_idle_blink_expression, kSadFaceSeconds);
}

void room_decoration::p8_idle_blink_expression(float) {
    const bool roll = cycle_.decideSad(ExpressionCycle::drawPick(), kEyeRollRule);
    baby_->clearTrack(kTrack);
    blinkOrRoll(roll, "Sad_idle_eyeblink", &room_decoration::p8_eyeball_rotate_sad,
                &room_decoration::p8_idle_expression);
}

void room_decoration::p8_eyeball_rotate_sad(float) {
    rollEyes("eyeball_rotation_sad", "eyeball_rotation_sad.mp3",
             &room_decoration::p8_idle_expression);
}

// Either hands over to the eye roll on the next tick or plays the blink and schedules next, so
// exactly one follow-up step is set and the chain neither breaks nor doubles.
void room_decoration::blinkOrRoll(bool roll, const char* blink, Step rollStep, Step next) {
    baby_->setTimeScale(kCycleSpeed);
    if (roll) {
        scheduleOnce(rollStep, 0);
        return;
    }
    baby_->setAnimation(kTrack, blink, true);
    scheduleOnce(next, kBlinkSeconds);
}

void room_decoration::rollEyes(const char* animation, const char* sound, Step next) {
    baby_->clearTrack(kTrack);
    baby_->setTimeScale(kCycleSpeed);
    // An eye roll starts the count of picks afresh for the next decision.
    cycle_.pickCounter = 0;
    eng::audio().stopAllEffects();
    eng::audio().playEffect(sound, true);
    baby_->setAnimation(kTrack, animation, true);
    scheduleOnce(next, kEyeRollSeconds);
}

void room_decoration::p8_long_idle(float) {
    // Cleared before the test below, so the next sad face can arm the crying again even when this
    // one is called off.
    cycle_.longIdleArmed = false;
    // Woken by a thumbnail lift since the timer was armed: the child is playing.
    if (cycle_.woken) return;
    showOnly(cryingBaby_);
    // Only the cycle stops: a change the child just made still lands.
    cancelCycle();
    eng::audio().stopAllEffects();
    eng::audio().playEffect("crying ani.mp3", true);
}

// Stops the current faces at once and brings the happy one 0.3 seconds later. The crying timer is
// not cancelled here; p8_happy_aftr_sad() does that, and woken already keeps it from acting.
void room_decoration::wakeUp() {
    cycle_.woken = true;
    cancel({&room_decoration::p8_idle_blink_expression, &room_decoration::p8_eyeball_rotate_sad,
            &room_decoration::p8_happy_expression, &room_decoration::p8_happy_blink_expression,
            &room_decoration::p8_eyeball_rotate_happy, &room_decoration::p8_idle_expression});
    scheduleOnce(&room_decoration::p8_happy_aftr_sad, kWakeSeconds);
}

void room_decoration::p8_happy_aftr_sad(float) {
    cycle_.longIdleArmed = false;
    unschedule(&room_decoration::p8_long_idle);
    // Brings the main baby back when the crying one was on show.
    showOnly(baby_);
    baby_->clearTrack(kTrack);
    cycle_.pickCounter = 0;
    // sadMode must be cleared, or the next p8_idle_expression() would skip its set-up and leave
    // the happy chain running.
    if (cycle_.sadMode) {
        cycle_.sadMode = false;
        cancel({&room_decoration::p8_idle_blink_expression, &room_decoration::p8_eyeball_rotate_sad,
                &room_decoration::p8_happy_expression, &room_decoration::p8_happy_blink_expression,
                &room_decoration::p8_eyeball_rotate_happy});
    }
    eng::audio().stopAllEffects();
    baby_->setAnimation(kTrack, kHappyIdle, true);
    scheduleOnce(&room_decoration::p8_happy_blink_expression, kAfterWakeBlinkSeconds);
}

// Runs right after a change. Either a full clap by the second skeleton or, soon after another
// clap, a short smile; both lead to p8_happy_expression().
void room_decoration::p8_clapping_expression(float) {
    baby_->clearTrack(kTrack);
    // p8_idle_expression() is left out on purpose of the order in change_item(), which has just
    // set it for 20 seconds from now.
    cancel({&room_decoration::p8_happy_aftr_sad, &room_decoration::p8_idle_blink_expression,
            &room_decoration::p8_eyeball_rotate_sad, &room_decoration::p8_happy_expression,
            &room_decoration::p8_happy_blink_expression, &room_decoration::p8_eyeball_rotate_happy,
            &room_decoration::p8_clapping_expression});
    // The clap ends in the happy cycle, so the sad one must not carry on beside it.
    cycle_.sadMode = false;
    if (justClapped_) {
        // A change within one happy phase after a clap: a quick full-speed smile.
        baby_->setTimeScale(1);
        baby_->setAnimation(kTrack, "final_happy", true);
        scheduleOnce(&room_decoration::p8_happy_expression, kFinalHappySeconds);
        return;
    }
    // Has to come before the two clap sounds, as it would silence them too.
    eng::audio().stopAllEffects();
    eng::audio().playEffect("BABY clapping AMILE ani.mp3", true);
    eng::audio().playEffect("BABY clapping ani.mp3", true);
    showOnly(clappingBaby_);
    // Tells p8_happy_expression() to put the main baby back and to note that a clap has just
    // ended.
    cycle_.clapping = true;
    scheduleOnce(&room_decoration::p8_happy_expression, kClapSeconds);
}
