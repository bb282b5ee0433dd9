/*
 * Runs a dressing game: the child picks a garment category on a vertical bar, a panel with a
 * scrolling strip of thumbnails appears, and a tap on a thumbnail changes the texture of that
 * garment's sprite on the baby. Category buttons, close buttons and thumbnails share one callback,
 * Menu_Action, which tells them apart by tag and then lets afterAction handle compliments and the
 * end of the level. Categories count from 1, and 0 means none; the tables at the top hold one row
 * per category in the same order. Timers drive the voices, the blinking and the idle glance, while
 * touches on the layer make the eyes lean after the finger.
 */
#include "Classes/phase4_dres_up.h"

#include "Classes/GameGlobals.h"
#include "Classes/LevelKit.h"
#include "Classes/MenuPanel.h"
#include "Classes/SettingPannel.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Random.h"
#include "engine/director/DesignCanvas.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"

#include <cstdio>
#include <string>

// Published by init and read back in afterAction, which tells this menu that the level is
// finished.
SettingPannel* p4_dress_up_setting = nullptr;

namespace {

using eng::Vec2;

constexpr int kLevel = 4;

// Tags: category buttons 10-14, close buttons 100-104, bar 1000, panels 1001-1005.
constexpr int kFirstButtonTag = 10;
// The thumbnails use tags 20 to 69, between the category buttons and the close buttons, so a tag
// alone decides which handler takes a tap. A new range must not overlap any of these.
constexpr int kFirstCloseTag = 100;
constexpr int kBarTag = 1000;
constexpr int kFirstPanelTag = 1001;

constexpr int kBabyZ = 0;
constexpr int kBarZ = 5;
constexpr int kCornerMenuZ = 10;
// Above the bar and the corner menu, so an open panel is drawn over both; only the particles lie
// higher.
constexpr int kPanelZ = 15;
constexpr int kParticleZ = 200;
// The pants cover the shirt's hem from the first pants on: under the diaper's 9.
constexpr int kShirtUnderPantsZ = 8;

// The closed place shares this y and differs only in x, so opening and closing are purely
// horizontal moves.
constexpr Vec2 kPanelOpenAt{402, 175};
constexpr float kPanelClosedX = -1000;
constexpr float kCloseSlideSeconds = 0.5f;

constexpr const char* kTapSound = "tap button.mp3";

// Only the categories with special treatment need a name: the cap hops, the shirt shifts per item,
// and the pants replace the diaper. Goggles and shoes follow the general path.
constexpr int kCap = 1, kShirt = 3, kPants = 4;

// Picks the wearing method in tryThumbnail.
enum class Wear {
    TakeOff,  // a second tap on the worn item takes it off
    TShirt,   // placed per item, never taken off
    Pants,    // re-textures the diaper, never taken off
};

// A category's garment on the baby: the sprite's image before anything is worn,
// where it sits, how it is worn. All but the diaper start transparent and
// count when first worn.
struct GarmentRow {
    const char* image;
    Vec2 at;
    int z;
    const char* wornTexture;  // takes the item index
    Wear wear;
};

// Row c - 1 belongs to category c, so the pants, category 4, are the fourth row. The strips, cues,
// compliments and both routine tables keep the same order; moving a row in one means moving it in
// all.
constexpr GarmentRow kGarments[phase4_dres_up::kCategories] = {
    {"phase4_CharCap_5.png", {440, 880}, 10, "phase4_CharCap_%d.png", Wear::TakeOff},
    {"phase4_Char_Goggolas_0.png", {419, 630}, 10, "phase4_Char_Goggolas_%d.png", Wear::TakeOff},
    {"phase4_char_T-shirt_6.png", {419, 375}, 10, "phase4_char_T-shirt_%d.png", Wear::TShirt},
    {"phase4_Diper.png", {430, 331}, 9, "phase4_chart_Pant_%d.png", Wear::Pants},
    {"phase4_char_shoes_0.png", {419, 285}, 12, "phase4_char_shoes_%d.png", Wear::TakeOff},
};

// A category's strip: its thumbnails' tags, where its menu sits in the
// container, the extra width per item of the scrollable content, and the
// container's start before it slides in.
struct StripRow {
    int items;
    // Thumbnail i carries this tag plus i: the T-shirt strip starts at 60, so tag 63 is shirt 3,
    // and 3 is also the number put into the texture name.
    int firstItemTag;
    Vec2 menuAt;
    float extraWidth;
    float startX;
    // When false, startX is used as plain container units without scaling; only the shoe strip
    // scales it.
    bool startXIsDesign;  // times fx
};

// The tag ranges are 20-29, 30-38, 60-69, 40-49 and 50-59. They must stay apart from each other
// and from the button and close tags, and the item count must match the thumbnail images on disk.
constexpr StripRow kStrips[phase4_dres_up::kCategories] = {
    {10, 20, {980, 60}, 10, -1500, false},  // cap
    {9, 30, {770, 60}, 5, -1200, false},    // goggles
    {10, 60, {980, 60}, 15, -1500, false},  // T-shirt
    {10, 40, {1000, 60}, 5, -1500, false},  // pants
    {10, 50, {1250, 60}, 10, -1500, true},  // shoes
};

// A category's sounds and sparkle.
struct CueRow {
    // Handed to the particles as it stands, without passing through designPoint first.
    Vec2 sparkleAt;
    const char* sparkleSound;
    const char* prompt;  // at the category's first opening
};

constexpr CueRow kCues[phase4_dres_up::kCategories] = {
    {{421, 853}, "1. sparkle for cap.mp3", "let's choose the cap for baby .mp3"},
    {{419, 640}, "2.sparkle for goggle.mp3", "let's select the glares for baby .mp3"},
    {{426, 367}, "3.sparkle for dress.mp3", "select the t-shirt for baby .mp3"},
    {{413, 308}, "4.sparkle for pant.mp3", "let's choose the botoms for baby .mp3"},
    {{322, 284}, "5.sparkle for shoes.mp3", "let's choose the pair of shoes .mp3"},
};

// The first number is the category counted from 1, the second the item counted from 0:
// phase4_3dress_7.png is T-shirt 7.
constexpr const char* kThumbnailImage = "phase4_%ddress_%d.png";
constexpr float kThumbnailPadding = 30;
constexpr Vec2 kStripViewAt{55, 9};
constexpr eng::Size kStripViewSize{600, 150};
// The scrollable content is 11 item widths by 7 item heights, whatever the count.
constexpr float kContentItemsAcross = 11;
constexpr float kContentItemsDown = 7;
constexpr float kContentExtraHeight = 22;
constexpr float kStripSlideSeconds = 1;

// Where the T-shirt sits: two shirts are drawn a little off the others.
Vec2 tShirtAt(int item) {
    if (item == 3) return {416, 377};
    if (item == 5) return {418, 377};
    return {419, 375};
}

// A compliment draws r and says the line for r modulo the divisor; other
// remainders stay silent.
struct ComplimentLine {
    unsigned remainder;
    const char* sound;  // null past the row's last line
};
// Entries a row leaves out are zeroed, so they hold remainder 0 and a null sound. A search has to
// test the sound as well, or a row without a line for 0 would match an empty entry.
struct ComplimentRow {
    unsigned divisor;
    ComplimentLine lines[6];
};

constexpr const char* kNice = "nice .mp3";
constexpr const char* kSuitable = "suitable .mp3";
constexpr const char* kWow = "wow .mp3";
constexpr const char* kCute = "cute 1 .mp3";

// For the cap, a draw of 27 leaves 7 and says "suitable", while 13 leaves 3 and stays silent. Five
// of the cap's ten remainders speak, but only four of the pants' fourteen, so the pants are
// praised less often.
constexpr ComplimentRow kCompliments[phase4_dres_up::kCategories] = {
    {10, {{0, "beautiful .mp3"}, {9, "beautiful .mp3"}, {2, kNice}, {4, kNice}, {7, kSuitable}}},
    {10, {{0, kSuitable}, {2, "nice glares .mp3"}, {7, kNice}}},
    {10, {{0, kCute}, {5, kCute}, {2, "nice design .mp3"}, {8, "awesome colors .mp3"}}},
    {14, {{0, kSuitable}, {2, kWow}, {7, kWow}, {5, kNice}}},
    {10, {{0, "great color .mp3"}, {2, "look so good .mp3"}, {6, "look so good .mp3"}, {4, kWow}}},
};

using Routine = void (phase4_dres_up::*)(float);
// The timers take a member function without a category argument, so each category needs a routine
// of its own that passes its number on to speakCompliment.
constexpr Routine kComplimentRoutines[phase4_dres_up::kCategories] = {
    &phase4_dres_up::p4_appriCap, &phase4_dres_up::p4_appriGogal, &phase4_dres_up::p4_appriSirt,
    &phase4_dres_up::p4_appriPant, &phase4_dres_up::p4_appriShoose};
using StripBuilder = void (phase4_dres_up::*)();
constexpr StripBuilder kStripBuilders[phase4_dres_up::kCategories] = {
    &phase4_dres_up::HorizontalScroll, &phase4_dres_up::gogalsScroll, &phase4_dres_up::SirtScroll,
    &phase4_dres_up::pantScroll, &phase4_dres_up::shooseScroll};
// A compliment at most every half second, however fast the child taps.
constexpr float kComplimentGap = 0.5f;

// The puppet, in the order it is built after the garments; equal z draws in this order.
enum class Piece {
    Body,
    RightLowerArm,
    RightHand,
    LeftLowerArm,
    LeftHand,
    Face,
    Hair,
    Nose,
    Lips,
    LeftEar,
    RightEar,
    LeftEyeShadow,
    LeftEyeWhite,
    LeftEyelid,
    LeftEyeball,
    LeftEyebrow,
    RightEyeShadow,
    RightEyeWhite,
    RightEyelid,
    RightEyeball,
    RightEyebrow,
    LeftUpperLeg,
    LeftLowerLeg,
    RightUpperLeg,
    RightLowerLeg,
    Count
};
// Pieces on the baby layer are scaled (fx, fy) at design points; the arms ride
// on the body (and the hands on the arms) at local points with its scale.
constexpr Piece kOnBabyLayer = Piece::Count;

struct PuppetRow {
    Piece piece;
    const char* image;
    Piece parent;
    Vec2 at;
    int z;
};

// Used both to place the eyeballs and as the rest point that eyes() returns, so glances and leans
// come back to exactly where the puppet was built.
constexpr Vec2 kLeftEyeballHome{322, 632};
constexpr Vec2 kRightEyeballHome{512, 629};

// A parent's row must come before its children's rows, because buildPuppet looks the parent up
// among the sprites already built: the body precedes the arms, and each arm its hand.
constexpr PuppetRow kPuppet[] = {
    {Piece::Body, "phase4_char_NewBody.png", kOnBabyLayer, {415, 367}, 0},
    {Piece::RightLowerArm,
     "phase4_char_right happy lower arm copy.png",
     Piece::Body,
     {182, 169},
     -1},
    {Piece::RightHand, "phase4_char_right_hand.png", Piece::RightLowerArm, {133, 40}, 0},
    {Piece::LeftLowerArm, "phase4_char_left happy lower arm.png", Piece::Body, {38, 172}, -1},
    {Piece::LeftHand, "phase4_char_left cry hand.png", Piece::LeftLowerArm, {-8, 36}, 0},
    {Piece::Face, "phase4_char_face.png", kOnBabyLayer, {417, 625}, 1},
    {Piece::Hair, "phase4_char_hairr.png", kOnBabyLayer, {426, 782}, 4},
    {Piece::Nose, "phase4_char_nose.png", kOnBabyLayer, {420, 588}, 4},
    {Piece::Lips, "phase4_char_Lips_1.png", kOnBabyLayer, {420, 528}, 4},
    {Piece::LeftEar, "phase4_char_left_ear.png", kOnBabyLayer, {224, 628}, 0},
    {Piece::RightEar, "phase4_char_right_ear.png", kOnBabyLayer, {620, 628}, 0},
    {Piece::LeftEyeShadow, "phase4_char_L_eyeshadow.png", kOnBabyLayer, {327, 639}, 4},
    {Piece::LeftEyeWhite, "phase4_char_L_eye_whitepart.png", kOnBabyLayer, {323, 637}, 3},
    {Piece::LeftEyelid, "phase4_char_L_eye_less.png", kOnBabyLayer, {323, 637}, 6},
    {Piece::LeftEyeball, "phase4_char_L_eye_boll.png", kOnBabyLayer, kLeftEyeballHome, 3},
    {Piece::LeftEyebrow, "phase4_char_L_eyebrow.png", kOnBabyLayer, {326, 723}, 3},
    {Piece::RightEyeShadow, "phase4_char_R_eyeshadow.png", kOnBabyLayer, {512, 638}, 4},
    {Piece::RightEyeWhite, "phase4_char_R_eye_white_part.png", kOnBabyLayer, {512, 635}, 3},
    {Piece::RightEyelid, "phase4_char_R_eye_less.png", kOnBabyLayer, {512, 635}, 6},
    {Piece::RightEyeball, "phase4_char_R_eyeboll.png", kOnBabyLayer, kRightEyeballHome, 3},
    {Piece::RightEyebrow, "phase4_char_R_eyebrow.png", kOnBabyLayer, {509, 724}, 3},
    {Piece::LeftUpperLeg, "phase4_char_left_leg_1_Sit.png", kOnBabyLayer, {307, 291}, 11},
    {Piece::LeftLowerLeg, "phase4_char_left_leg_2_Sit.png", kOnBabyLayer, {337, 281}, 0},
    {Piece::RightUpperLeg, "phase4_char_right_leg_1_Sit.png", kOnBabyLayer, {526, 291}, 11},
    {Piece::RightLowerLeg, "phase4_char_right_leg_2_Sit.png", kOnBabyLayer, {505, 263}, 0},
};
// Checks only the number of rows. A piece listed twice in place of another would pass and leave
// the missing one's pointer null in buildPuppet.
static_assert(std::size(kPuppet) == static_cast<std::size_t>(Piece::Count));

constexpr const char* kHappyLips = "phase4_char_Lips_1.png";
constexpr const char* kPursedLips = "phase4_char_Lips_ooo.png";
// As long as a whole glance, 0.5 s out, 1 s held and 0.5 s back, so the lips relax as the eyes
// come home.
constexpr float kPursedSeconds = 2;
// Applies only from the level's start; after a touch on the layer the idle timer restarts with the
// shorter period below.
constexpr float kFirstIdleEvery = 20;
constexpr float kIdleEvery = 15;
constexpr float kBlinkEvery = 2;
constexpr float kGlanceDistance = 10;  // times fx
constexpr float kGlanceMove = 0.5f;
constexpr float kGlanceHold = 1;
// The eyes lean this share of the way towards the finger.
constexpr float kEyeLean = 0.02f;
// Over the strip area the eyes stay where they are, panel open or not.
constexpr Vec2 kStripAreaAt{60, 96};
constexpr eng::Size kStripAreaSize{620, 150};  // times (fx, fy)

// The last frame is the image the eyelid is built with, so the blink ends on the resting look
// without a reset.
const std::vector<std::string> kLeftBlink = {
    "phase4_char_L_eye_ani_1.png", "phase4_char_L_eye_ani_2.png", "phase4_char_L_eye_less.png"};
const std::vector<std::string> kRightBlink = {
    "phase4_char_R_eye_ani_1.png", "phase4_char_R_eye_ani_2.png", "phase4_char_R_eye_less.png"};
constexpr float kBlinkFrame = 0.1f;

// Expects a category from 1 up. With 0 it would read before the table, so values taken from a tag
// or from current_ go through isCategory first.
const GarmentRow& garmentRow(int c) {
    return kGarments[c - 1];
}

const StripRow& stripRow(int c) {
    return kStrips[c - 1];
}

const CueRow& cues(int c) {
    return kCues[c - 1];
}

// Also rejects 0, the value current_ and open_ hold after a panel is closed.
bool isCategory(int c) {
    return c >= 1 && c <= phase4_dres_up::kCategories;
}

// The format must have one integer placeholder for each number passed. A result longer than 95
// characters would be cut off, which would name a different image.
template <class... Numbers>
std::string numbered(const char* format, Numbers... numbers) {
    char name[96];
    std::snprintf(name, sizeof name, format, numbers...);
    return name;
}

// The press of a button or thumbnail.
eng::Ptr<eng::Action> press() {
    // Ends at scale 1, so it suits only items that rest unscaled. The whole press takes 0.2 s.
    return eng::Sequence::create({eng::ScaleTo::create(0.1f, 0.9f), eng::ScaleTo::create(0.1f, 1)});
}

// The level never stops one effect alone, so it keeps no ids.
void playEffect(const char* file) {
    eng::audio().playEffect(file);
}

}  // namespace

eng::Ptr<eng::Scene> phase4_dres_up::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<phase4_dres_up> phase4_dres_up::create() {
    return eng::createBuilt<phase4_dres_up>();
}

bool phase4_dres_up::init() {
    // Comes before the level creates its first sprite, so the images loaded below stay in the
    // cache.
    eng::textureCache().removeAll();
    manage_lavel = true;
    go_to_page1 = true;

    auto particles = ParticleCommon::create();
    auto pannel = SettingPannel::create();
    // Checked before anything is added or published, so a failed build leaves the two global
    // pointers as they were.
    if (!particles || !pannel) return false;
    particles_ = particles.get();
    settingPannel_ = pannel.get();
    addChild(particles, kParticleZ);
    addChild(pannel, kCornerMenuZ);
    kit::publish(p4_Particle, particles_);
    kit::publish(p4_dress_up_setting, settingPannel_);

    // Item 0 is a real garment, so an empty slot needs a marker of its own rather than 0.
    worn_.fill(kNothingWorn);
    // The order of these steps matters: buildGarments makes the baby layer that buildPuppet and
    // startPuppet use, and buildPanels makes the panels into which buildStripViews puts its views.
    buildBackground();
    buildCategoryBar();
    buildPanels();
    buildGarments();
    buildPuppet();
    buildStripViews();
    p4_All_Vocal();
    startPuppet();
    return true;
}

void phase4_dres_up::buildBackground() {
    auto background = eng::Sprite::create("phase4_backgrounds_ipad.png");
    background->setScale(eng::fx(), eng::fy());
    background->setPosition(eng::designPoint({384, 512}));
    addChild(background, 0);
}

void phase4_dres_up::buildCategoryBar() {
    auto bar = eng::Sprite::create("phase4_penalverticle.png");
    bar->setScale(eng::fm());
    bar->setPosition(eng::designPoint({100, 622}));
    bar_ = bar.get();
    addChild(bar, kBarZ, kBarTag);

    std::vector<eng::Ptr<eng::MenuItem>> buttons;
    for (int c = 1; c <= kCategories; ++c) {
        auto button =
            eng::MenuItemImage::create("phase4_pannel_Unselected.png", "phase4_pannel_selected.png",
                                       [this](eng::MenuItem* item) { Menu_Action(item); });
        // The tag runs from 10 to 14; tryCategoryButton turns it back into a category.
        button->setTag(kFirstButtonTag + c - 1);
        auto icon = eng::Sprite::create(numbered("phase4_pannelItem_%d.png", c - 1));
        icon->setPosition(58, 63);
        button->addChild(icon);
        categoryButtons_[index(c)] = button.get();
        buttons.push_back(button);
    }
    auto menu = eng::Menu::createWithArray(buttons);
    menu->alignItemsVerticallyWithPadding(1);
    menu->setPosition(85, 328);
    bar_->addChild(menu);
}

void phase4_dres_up::buildPanels() {
    for (int c = 1; c <= kCategories; ++c) {
        auto panel = eng::Sprite::create("phase4_penalHorizontal.png");
        panel->setScale(eng::fx(), eng::fy());
        // Starts off the left edge at the height it will have when open, so showOnlyPanel can
        // later hide it again by changing x alone.
        panel->setPosition(eng::designPoint({kPanelClosedX, kPanelOpenAt.y}));
        panels_[index(c)] = panel.get();

        auto close =
            eng::MenuItemImage::create("phase4_Close_button.png", "phase4_Close_button.png",
                                       [this](eng::MenuItem* item) { Menu_Action(item); });
        close->setTag(kFirstCloseTag + c - 1);
        auto menu = eng::Menu::create({close});
        // Local to the panel, whose own scale already fits it to the screen, so designPoint is not
        // applied here.
        menu->setPosition(690, 134);
        panel->addChild(menu);
        addChild(panel, kPanelZ, kFirstPanelTag + c - 1);
    }
}

void phase4_dres_up::buildGarments() {
    auto baby = eng::Layer::create();
    babyLayer_ = baby.get();
    addChild(baby, kBabyZ);
    for (int c = 1; c <= kCategories; ++c) {
        const GarmentRow& r = garmentRow(c);
        auto garment = eng::Sprite::create(r.image);
        garment->setScale(eng::fx(), eng::fy());
        garment->setPosition(eng::designPoint(r.at));
        // Opacity 0 doubles as the mark for "never worn": the wearing methods count a category
        // when they find it and then set 255 for good. Hiding the sprite here instead would break
        // that count. The diaper shows from the start and is counted by a flag.
        if (r.wear != Wear::Pants) garment->setOpacity(0);
        garments_[index(c)] = garment.get();
        babyLayer_->addChild(garment, r.z);
    }
}

void phase4_dres_up::buildPuppet() {
    std::array<eng::Sprite*, static_cast<int>(Piece::Count)> built{};
    for (const PuppetRow& p : kPuppet) {
        auto sprite = eng::Sprite::create(p.image);
        built[static_cast<int>(p.piece)] = sprite.get();
        if (p.parent == kOnBabyLayer) {
            sprite->setScale(eng::fx(), eng::fy());
            sprite->setPosition(eng::designPoint(p.at));
            babyLayer_->addChild(sprite, p.z);
        } else {
            // No scale is set, because a child inherits the body's; setting it here would apply fx
            // and fy twice.
            sprite->setPosition(p.at);
            built[static_cast<int>(p.parent)]->addChild(sprite, p.z);
        }
    }
    lips_ = built[static_cast<int>(Piece::Lips)];
    leftEyelid_ = built[static_cast<int>(Piece::LeftEyelid)];
    rightEyelid_ = built[static_cast<int>(Piece::RightEyelid)];
    leftEyeball_ = built[static_cast<int>(Piece::LeftEyeball)];
    rightEyeball_ = built[static_cast<int>(Piece::RightEyeball)];
}

void phase4_dres_up::buildStripViews() {
    for (int c = 1; c <= kCategories; ++c) {
        // The container stays empty until buildStrip fills it at the category's first opening, so
        // thumbnails are loaded only for categories the child looks at.
        auto view = eng::ScrollView::create(kStripViewSize, eng::Layer::create());
        // Touches come with the strip's first opening.
        view->setTouchEnabled(false);
        strips_[index(c)] = view.get();
        panel(c)->addChild(view, 1);
    }
}

void phase4_dres_up::startPuppet() {
    // The jump has no net movement, so the baby bobs in place 5 units high and never drifts,
    // however long it repeats.
    babyLayer_->runAction(eng::RepeatForever::create(eng::JumpBy::create(5, {0, 0}, 5, 1)));
    schedule(&phase4_dres_up::p4_IdealEXP, kFirstIdleEvery);
    schedule(&phase4_dres_up::p4_eyeBlinkAni, kBlinkEvery);
}

MenuPanel* phase4_dres_up::stripMenu(int c) const {
    // The menu is the only child buildStrip adds to the container, so no children means the
    // category has not been opened yet and the result is null.
    const auto& children = strip(c)->getContainer()->getChildren();
    return children.empty() ? nullptr : dynamic_cast<MenuPanel*>(children.front().get());
}

// ---- buttons ---------------------------------------------------------------------------------

void phase4_dres_up::Menu_Action(eng::MenuItem* item) {
    // Pressing a button ends the idle glances; the end of a touch on the layer schedules them
    // again.
    unschedule(&phase4_dres_up::p4_IdealEXP);
    // The first two handlers return true when the tag is theirs, and only a tag neither claims is
    // tried as a thumbnail. afterAction runs in every case.
    if (!tryCategoryButton(item) && !tryCloseButton(item)) tryThumbnail(item);
    afterAction();
}

bool phase4_dres_up::tryCategoryButton(eng::MenuItem* item) {
    // Tag 12 gives category 3. A thumbnail tag such as 20 gives 11 and a close tag 91 or more, so
    // both fall out at the next test.
    const int c = item->getTag() - kFirstButtonTag + 1;
    if (!isCategory(c)) return false;
    current_ = c;
    // Set after the menu's own unselect, so the look lasts.
    for (int k = 1; k <= kCategories; ++k) categoryButton(k)->setSelected(k == c);
    // Tapping the category that is already open only refreshes the buttons' look, with no sound,
    // press or rebuilding.
    if (open_ == c) return true;
    item->runAction(press());
    playEffect(kTapSound);
    if (stripBuilt_[index(c)]) {
        showOnlyPanel(c);
    } else {
        // The timer routine gets no category, so it is left here for p4_allSound to read when it
        // fires.
        promptCategory_ = c;
        // p4_allSound silences all effects before it speaks; the 0.2 s let the tap sound be heard
        // first.
        scheduleOnce(&phase4_dres_up::p4_allSound, 0.2f);
        (this->*kStripBuilders[index(c)])();
        // Guards buildStrip against a second run, which would put another menu into the same
        // container.
        stripBuilt_[index(c)] = true;
    }
    open_ = c;
    return true;
}

bool phase4_dres_up::tryCloseButton(eng::MenuItem* item) {
    const int c = item->getTag() - kFirstCloseTag + 1;
    if (!isCategory(c)) return false;
    panel(c)->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(
        kCloseSlideSeconds, eng::designPoint({kPanelClosedX, kPanelOpenAt.y}))));
    playEffect(kTapSound);
    open_ = 0;
    // With no current category, tryThumbnail ignores taps on thumbnails while the panel is still
    // sliding away.
    current_ = 0;
    // Waits for the slide to finish, then cuts off any prompt or compliment still playing.
    scheduleOnce(&phase4_dres_up::p4_stopSound, kCloseSlideSeconds);
    return true;
}

void phase4_dres_up::tryThumbnail(eng::MenuItem* item) {
    if (!isCategory(current_)) return;
    const int c = current_;
    // A thumbnail tap keeps its category's button lit.
    categoryButton(c)->setSelected(true);
    // Tag 47 in the pants strip gives 47 - 40 = 7. A tag from elsewhere falls outside 0 to items -
    // 1 and is dropped by the next test.
    const int i = item->getTag() - stripRow(c).firstItemTag;
    if (i < 0 || i >= stripRow(c).items || !firedInView(item, c)) return;
    switch (garmentRow(c).wear) {
        case Wear::TakeOff:
            wearOrTakeOff(c, i, item);
            break;
        case Wear::TShirt:
            wearTShirt(i, item);
            break;
        case Wear::Pants:
            wearPants(i, item);
            break;
    }
}

// A strip is wider than its view, and a still tap fires wherever the finger
// lifts: only a thumbnail tapped where the child can see it counts.
bool phase4_dres_up::firedInView(const eng::MenuItem* item, int c) const {
    // The thumbnails sit in a MenuPanel, which remembers where the tap fired; an item with any
    // other parent counts as not in view.
    const auto* menu = dynamic_cast<const MenuPanel*>(item->getParent());
    return menu && strip(c)->visibleRect().containsPoint(menu->firedPoint());
}

void phase4_dres_up::afterAction() {
    // celebrate raises the pending flag earlier in the same tap. The second flag makes sure that
    // only one release timer is started, so further taps within the half second leave it alone.
    if (complimentPending_ && !complimentRelease_) {
        complimentRelease_ = true;
        scheduleOnce(&phase4_dres_up::p4_appriDone, kComplimentGap);
    }
    // Each category adds one at its first wearing, so the count reaches five only after all five
    // have been tried, in whatever order.
    if (wornCategoryCount() != kCategories) return;
    completeLevel(kLevel);
    p4_dress_up_setting->AfterComletePhase();
    // Garments stay opaque and the pants stay counted, so this never comes back.
    wornCount_ = 0;
}

// ---- panels and strips -----------------------------------------------------------------------

void phase4_dres_up::showOnlyPanel(int c) {
    for (int k = 1; k <= kCategories; ++k) {
        if (k != c) {
            // The other panels jump away at once. Since the chosen one also appears without a
            // slide, the visible motion at a first opening is that of the strip inside it.
            panel(k)->setPositionX(kPanelClosedX * eng::fx());
            continue;
        }
        // A close still sliding would carry the reopened panel away again.
        panel(k)->stopAllActions();
        panel(k)->setPosition(eng::designPoint(kPanelOpenAt));
    }
}

void phase4_dres_up::HorizontalScroll() {
    buildStrip(1);
}

void phase4_dres_up::gogalsScroll() {
    buildStrip(2);
}

void phase4_dres_up::SirtScroll() {
    buildStrip(3);
}

void phase4_dres_up::pantScroll() {
    buildStrip(4);
}

void phase4_dres_up::shooseScroll() {
    buildStrip(5);
}

void phase4_dres_up::buildStrip(int c) {
    const StripRow& r = stripRow(c);
    // Done first so that the panel is already in place when its strip starts to slide in.
    showOnlyPanel(c);

    std::vector<eng::Ptr<eng::MenuItem>> items;
    for (int i = 0; i < r.items; ++i) {
        const std::string image = numbered(kThumbnailImage, c, i);
        // Both states use the same image, so the feedback for a tap comes from the press action
        // and not from a change of picture.
        auto item = eng::MenuItemImage::create(image, image,
                                               [this](eng::MenuItem* it) { Menu_Action(it); });
        item->setTag(r.firstItemTag + i);
        items.push_back(item);
    }
    auto menu = MenuPanel::createWithArray(items);
    menu->alignItemsHorizontallyWithPadding(kThumbnailPadding);
    menu->setPosition(r.menuAt);

    eng::ScrollView* view = strip(c);
    eng::Node* container = view->getContainer();
    // Starts far to the left of the view; the move at the end of this method brings the container
    // to x 0 within a second.
    container->setPosition(r.startXIsDesign ? r.startX * eng::fx() : r.startX, 0);
    container->addChild(menu);

    // The first thumbnail stands for all of them, so a strip needs at least one item and images of
    // equal size.
    const eng::Size item = items.front()->getContentSize();
    // If a cap thumbnail were 100 wide, the content would be 11 * (100 + 10) = 1210 wide against a
    // view of 600, leaving the rest to scroll to.
    view->setContentSize({kContentItemsAcross * (item.width + r.extraWidth),
                          kContentItemsDown * (item.height + kContentExtraHeight)});
    view->setViewSize(kStripViewSize);
    view->setDirection(eng::ScrollView::Direction::Horizontal);
    view->setPosition(kStripViewAt);
    view->setTouchEnabled(true);
    container->runAction(eng::MoveTo::create(kStripSlideSeconds, {0, 0}));
}

// ---- wearing ---------------------------------------------------------------------------------

void phase4_dres_up::wearOrTakeOff(int c, int i, eng::MenuItem* thumbnail) {
    eng::Sprite* g = garment(c);
    if (i == worn_[index(c)]) {
        // Opacity stays 255, so putting it back on counts nothing.
        g->setVisible(false);
        // Clears the slot, so the next tap on the same thumbnail is taken as putting the item on
        // again.
        worn_[index(c)] = kNothingWorn;
        return;
    }
    // Needed because an earlier second tap may have hidden the sprite.
    g->setVisible(true);
    thumbnail->runAction(press());
    // Must be read before the opacity is set below, since 0 is the only sign that this category
    // has never been worn.
    if (g->getOpacity() == 0) ++wornCount_;
    g->setOpacity(255);
    g->setTexture(numbered(garmentRow(c).wornTexture, i));
    // Three hops within half a second that end where they began, so the cap's place is unchanged.
    if (c == kCap) g->runAction(eng::JumpBy::create(0.5f, {0, 0}, 20, 3));
    celebrate(c, i);
}

void phase4_dres_up::wearTShirt(int i, eng::MenuItem* thumbnail) {
    constexpr int c = kShirt;
    // A second tap on the worn shirt does nothing at all, neither sparkle nor sound.
    if (i == worn_[index(c)]) return;
    eng::Sprite* shirt = garment(c);
    thumbnail->runAction(press());
    if (shirt->getOpacity() == 0) ++wornCount_;
    // Set on every change and not only for the shifted shirts 3 and 5, so that the next ordinary
    // shirt returns to the common place.
    shirt->setPosition(eng::designPoint(tShirtAt(i)));
    shirt->setOpacity(255);
    shirt->setTexture(numbered(garmentRow(c).wornTexture, i));
    celebrate(c, i);
}

void phase4_dres_up::wearPants(int i, eng::MenuItem* thumbnail) {
    constexpr int c = kPants;
    if (i == worn_[index(c)]) return;
    // The diaper is opaque from the start, so opacity cannot show whether pants were ever put on;
    // this flag does it instead.
    if (!pantsCounted_) {
        pantsCounted_ = true;
        ++wornCount_;
    }
    // Lowers the shirt from 10 to 8, below the pants at 9. Repeating it with later pants changes
    // nothing.
    garment(kShirt)->setLocalZOrder(kShirtUnderPantsZ);
    thumbnail->runAction(press());
    garment(c)->setTexture(numbered(garmentRow(c).wornTexture, i));
    celebrate(c, i);
}

void phase4_dres_up::celebrate(int c, int i) {
    particles_->particleShow(false, cues(c).sparkleAt);
    // The three wearing methods leave this to celebrate, so their comparison with the worn item
    // must come before the call.
    worn_[index(c)] = i;
    playEffect(cues(c).sparkleSound);
    // Quick taps still get their sparkle and its sound, but no second compliment until
    // p4_appriDone clears the flag.
    if (complimentPending_) return;
    complimentPending_ = true;
    scheduleOnce(kComplimentRoutines[index(c)], 0);
}

// ---- voices ----------------------------------------------------------------------------------

void phase4_dres_up::p4_All_Vocal() {
    // An odd draw plays the first greeting, an even one the second. Each delay belongs to its own
    // greeting, so a changed sound file needs its number checked too.
    if (eng::random().next() % 2 == 1) {
        playEffect("it's dress up time.mp3");
        scheduleOnce(&phase4_dres_up::p4_SoundCompCnt, 1.5f);
    } else {
        playEffect("baby wants tpo dress up let's dress the baby.mp3");
        scheduleOnce(&phase4_dres_up::p4_SoundCompCnt, 3.1f);
    }
}

void phase4_dres_up::p4_SoundCompCnt(float) {
    // From here on the layer gets touches, so the eyes can follow the finger once the greeting's
    // delay has passed.
    setTouchEnabled(true);
}

void phase4_dres_up::p4_allSound(float) {
    // Cuts off whatever is still playing, such as a compliment from the previous category, so the
    // prompt is heard alone.
    eng::audio().stopAllEffects();
    if (isCategory(promptCategory_)) playEffect(cues(promptCategory_).prompt);
}

void phase4_dres_up::p4_stopSound(float) {
    eng::audio().stopAllEffects();
}

void phase4_dres_up::speakCompliment(int c) {
    const ComplimentRow& compliment = kCompliments[index(c)];
    const unsigned r = eng::random().next() % compliment.divisor;
    for (const ComplimentLine& line : compliment.lines) {
        // The first match wins, and a remainder without a line ends the loop in silence.
        if (line.sound && line.remainder == r) {
            playEffect(line.sound);
            return;
        }
    }
}

void phase4_dres_up::p4_appriCap(float) {
    speakCompliment(1);
}

void phase4_dres_up::p4_appriGogal(float) {
    speakCompliment(2);
}

void phase4_dres_up::p4_appriSirt(float) {
    speakCompliment(3);
}

void phase4_dres_up::p4_appriPant(float) {
    speakCompliment(4);
}

void phase4_dres_up::p4_appriShoose(float) {
    speakCompliment(5);
}

void phase4_dres_up::p4_appriDone(float) {
    // Both flags fall together; leaving the release flag up would keep afterAction from ever
    // ending the next compliment's pause.
    complimentPending_ = false;
    complimentRelease_ = false;
}

// ---- the puppet ------------------------------------------------------------------------------

void phase4_dres_up::p4_IdealEXP(float) {
    lips_->setTexture(kPursedLips);
    scheduleOnce(&phase4_dres_up::p4_setHappyLips, kPursedSeconds);
    // One draw serves both eyes, so they look the same way: 10 design units to the right for an
    // odd draw, to the left for an even one.
    const float d = (eng::random().next() % 2 == 1 ? 1 : -1) * kGlanceDistance * eng::fx();
    for (const Eye& eye : eyes()) {
        // The targets are fixed points and not offsets, so the eyes end at home even if they were
        // elsewhere when the glance began.
        eye.ball->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kGlanceMove, {eye.home.x + d, eye.home.y}),
             eng::DelayTime::create(kGlanceHold), eng::MoveTo::create(kGlanceMove, eye.home)}));
    }
}

void phase4_dres_up::p4_setHappyLips(float) {
    lips_->setTexture(kHappyLips);
}

void phase4_dres_up::p4_eyeBlinkAni(float) {
    for (auto [lid, frames] :
         {std::pair{leftEyelid_, &kLeftBlink}, std::pair{rightEyelid_, &kRightBlink}}) {
        eng::Animation blink;
        // A copy, because the animation is moved into the action while the frame list is needed
        // again at the next blink.
        blink.frames = *frames;
        blink.delayPerFrame = kBlinkFrame;
        lid->runAction(eng::Animate::create(std::move(blink)));
    }
}

void phase4_dres_up::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    if (touches.empty()) return;
    // Idle glances and blinks stay off while the finger is down; onTouchesEnded brings both back.
    unschedule(&phase4_dres_up::p4_IdealEXP);
    unschedule(&phase4_dres_up::p4_eyeBlinkAni);
    // A glance running on would carry the eyes off the finger.
    stopEyes();
}

void phase4_dres_up::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    // With several fingers moving, each one sets the eyes in turn and the last in the list
    // decides.
    for (const eng::Touch* touch : touches) followFinger(convertToNodeSpace(touch->location()));
}

void phase4_dres_up::followFinger(eng::Vec2 point) {
    // A one-unit square stands for the finger so that it can be tested against the two areas as a
    // rectangle.
    const eng::Rect finger{point.x, point.y, 1, 1};
    const eng::Rect stripArea = kit::designRect(kStripAreaAt, kStripAreaSize.width * eng::fx(),
                                                kStripAreaSize.height * eng::fy());
    if (finger.intersectsRect(bar_->boundingBox()) || finger.intersectsRect(stripArea)) return;
    // At scale 1, a finger at (422, 532) is (100, -100) from the left eye's home (322, 632), so
    // the eye goes to (324, 630). The lean is measured from home and not from the current place,
    // so repeated moves do not add up.
    for (const Eye& eye : eyes()) eye.ball->setPosition(eye.home + (point - eye.home) * kEyeLean);
}

void phase4_dres_up::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    if (touches.empty()) return;
    eyesHome();
    // The glance waits a full 15 s after the finger lifts, and the blink 2 s.
    schedule(&phase4_dres_up::p4_IdealEXP, kIdleEvery);
    schedule(&phase4_dres_up::p4_eyeBlinkAni, kBlinkEvery);
}

void phase4_dres_up::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    // A touch taken away must restore the timers as well, or the baby would stop blinking and
    // glancing until the next touch ended.
    onTouchesEnded(touches);
}

std::array<phase4_dres_up::Eye, 2> phase4_dres_up::eyes() const {
    // Runs the same design points through designPoint as buildPuppet does, so the homes match the
    // built positions on any screen size.
    return {{{leftEyeball_, eng::designPoint(kLeftEyeballHome)},
             {rightEyeball_, eng::designPoint(kRightEyeballHome)}}};
}

void phase4_dres_up::eyesHome() {
    for (const Eye& eye : eyes()) {
        // Stops the glance before placing the eye, since a move still running would pull it away
        // again.
        eye.ball->stopAllActions();
        eye.ball->setPosition(eye.home);
    }
}

void phase4_dres_up::stopEyes() {
    // Leaves the eyes where they are, unlike eyesHome, so a touch in mid-glance causes no jump
    // until the finger moves.
    for (const Eye& eye : eyes()) eye.ball->stopAllActions();
}
