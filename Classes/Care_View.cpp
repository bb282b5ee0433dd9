/*
 * Runs the care level: the child carries tools from a side panel to the baby, folds a diaper in a
 * popup and hands over toys. A touch picks a tool up by setting its carrying flag, moves test the
 * lifted tool against target zones, and a hit starts animations and timed callbacks. Each task
 * sets its mark in done_ and schedules Complete_Level, which ends the level once all marks are
 * set. Beside this, Idel_counter walks the baby through sad faces up to crying, and picking up a
 * tool stops that walk and resets the shared expressionCounter_.
 */
#include "Classes/Care_View.h"

#include "Classes/BoneSprite.h"
#include "Classes/GameGlobals.h"
#include "Classes/LevelKit.h"
#include "Classes/SettingPannel.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Random.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/particles/ParticleNode.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"

#include <cstdio>
#include <string>

SettingPannel* setting_btn = nullptr;

namespace {

using Piece = Care_View::Piece;
using eng::Vec2;

constexpr int kLevel = 3;

// A carried tool sits this far above the finger (design units, vertical factor).
constexpr float kLift = 40;

// Tool panel places, top to bottom.
constexpr Vec2 kDiaperButtonAt{84.61f, 869.47f};
constexpr Vec2 kCreamJarAt{77.59f, 731.58f};
constexpr Vec2 kPowderBottleAt{72.62f, 568.84f};
constexpr Vec2 kToyBoxAt{61.60f, 394.21f};
constexpr Vec2 kTissueBoxAt{68.62f, 203.59f};
constexpr Vec2 kMilkBottleAt{611.63f, 309.27f};
constexpr Vec2 kToyInHandsAt{550.79f, 437.22f};
constexpr Vec2 kPopupAt{384, 512};
constexpr Vec2 kAtMouthAt{458.94f, 521.94f};

struct Place {
    Piece piece;
    Vec2 at;
};

// The places to which Panal_Set_Position returns the tools after img_panal_outofscreen has parked
// them. The milk bottle and the loose tissue are not listed, so they stay where they are while the
// toys are out.
constexpr Place kToolPanel[] = {{Piece::DiaperButton, kDiaperButtonAt},
                                {Piece::CreamJar, kCreamJarAt},
                                {Piece::PowderBottle, kPowderBottleAt},
                                {Piece::ToyBox, kToyBoxAt},
                                {Piece::TissueBox, kTissueBoxAt}};

constexpr Place kToyPanel[] = {{Piece::Puppy, {67.65f, 850.45f}},
                               {Piece::Cat, {77.59f, 651.66f}},
                               {Piece::Rabbit, {85.59f, 432.21f}},
                               {Piece::Turtle, {72.62f, 228.44f}},
                               {Piece::BackToTools, {116.49f, 117.57f}}};

// How a piece is scaled: (x·fx, y·fy), or uniformly by `x`·fm.
struct Scale {
    float x = 1, y = 1;
    bool mean = false;
};
constexpr Scale kCanvas{};
constexpr Scale kMean{1, 1, true};

struct PieceRow {
    Piece piece;
    const char* image;  // a printf format taking the flap number when `flap` > 0
    int z;
    // A parked piece starts off the canvas through kit::park, and its `at` is ignored.
    bool parked;
    Vec2 at;
    Scale scale = kCanvas;
    bool visible = true;
    // Zero means `image` is a plain file name; 1 to 4 is the number printed into it.
    int flap = 0;
};

// The scene's sprites in the order they are added: equal z draws later over earlier.
constexpr PieceRow kPieces[] = {
    {Piece::Background, "Care_view_backgrounds_ipad.png", 0, false, {384, 512}},
    {Piece::PopupBackdrop, "PopUp_Bg.png", 5, true, {}, {2, 2}},
    {Piece::ToolPanel, "Care_view_panal.png", 0, false, {83.64f, 520.04f}},
    {Piece::Bed, "careview_bed.png", 0, false, {469.86f, 515.03f}},
    {Piece::DiaperButton, "careview_diper.png", 0, false, kDiaperButtonAt},
    {Piece::CreamJar, "careview_creamOnPanel.png", 0, false, kCreamJarAt},
    {Piece::PowderBottle, "careview_powderOnPanel.png", 0, false, kPowderBottleAt},
    {Piece::ToyBox, "careview_toys_box.png", 0, false, kToyBoxAt},
    {Piece::TissueBox, "careview_tissueBox.png", 2, false, kTissueBoxAt},
    {Piece::Tissue, "careview_tissueBig.png", 1, false, kTissueBoxAt, kMean, false},
    {Piece::MilkBottle, "careview_milk-bottel.png", 1, false, kMilkBottleAt},
    {Piece::CreamInHand, "careview_creamPicked1.png", 0, true, {}},
    {Piece::Puppy, "careview_puppy.png", 0, true, {}},
    {Piece::Cat, "careview_cat.png", 0, true, {}},
    {Piece::Rabbit, "careview_rabbit.png", 0, true, {}},
    {Piece::Turtle, "careview_turtle.png", 0, true, {}},
    {Piece::BackToTools, "careview_button.png", 0, true, {}, kMean},
    {Piece::ToyInHands, "careview_cat.png", 3, false, kToyInHandsAt, kCanvas, false},
    {Piece::BottleAtMouth, "careview_milkBottle_1.png", 10, false, kAtMouthAt, kCanvas, false},
    {Piece::PowderInHand, "careview_babyPowder1.png", 0, true, {}, kMean},
    {Piece::DiaperBase, "careview_baseDiaper.png", 6, true, {}},
    {Piece::OpenFlap1, "careview_unfoldedPart%d.png", 6, true, {}, kCanvas, true, 1},
    {Piece::OpenFlap2, "careview_unfoldedPart%d.png", 6, true, {}, kCanvas, true, 2},
    {Piece::OpenFlap3, "careview_unfoldedPart%d.png", 6, true, {}, kCanvas, true, 3},
    {Piece::OpenFlap4, "careview_unfoldedPart%d.png", 6, true, {}, kCanvas, true, 4},
    {Piece::FoldedFlap1, "careview_foldedPart%d.png", 6, true, {}, kCanvas, true, 1},
    {Piece::FoldedFlap2, "careview_foldedPart%d.png", 6, true, {}, kCanvas, true, 2},
    {Piece::FoldedFlap3, "careview_foldedPart%d.png", 6, true, {}, kCanvas, true, 3},
    {Piece::FoldedFlap4, "careview_foldedPart%d.png", 6, true, {}, kCanvas, true, 4},
    {Piece::FinishedDiaper, "careview_Diaper.png", 6, true, {}},
    {Piece::Flower, "careview_flower.png", 2, false, {446, 350}, {0.3f, 0.3f}, false},
    {Piece::DiaperDirt, "careview_drt.png", 3, false, {442, 360}, {0.8f, 1}},
};
// Checks the number of rows only. pieces_ is filled by each row's enum value, so a piece listed
// twice would still pass here while another slot stays unfilled.
static_assert(std::size(kPieces) == static_cast<std::size_t>(Piece::Count));

// For flap 2 the format "careview_unfoldedPart%d.png" becomes "careview_unfoldedPart2.png". The
// buffer holds 63 characters and a longer name would be cut.
std::string imageOf(const PieceRow& row) {
    if (row.flap == 0) return row.image;
    char name[64];
    std::snprintf(name, sizeof name, row.image, row.flap);
    return name;
}

// Index i belongs to openFlap(i), and the same index in kFoldedFlapAt to the folded flap that
// replaces it.
constexpr Vec2 kOpenFlapAt[] = {
    {209.32f, 567.98f}, {554.79f, 585.91f}, {211.37f, 365.25f}, {558.68f, 390.11f}};
constexpr Vec2 kFoldedFlapAt[] = {
    {294.25f, 571.87f}, {462.94f, 578.78f}, {309.17f, 371.30f}, {467.91f, 399.18f}};

constexpr struct {
    Piece piece;
    const char* image;
} kToys[] = {{Piece::Puppy, "careview_puppy.png"},
             {Piece::Cat, "careview_cat.png"},
             {Piece::Rabbit, "careview_rabbit.png"},
             {Piece::Turtle, "careview_turtle.png"}};

// The baby and what rides on its bones.
constexpr const char* kSkeletonFile = "care view.json";
constexpr const char* kAtlasFile = "care view.atlas";
constexpr Vec2 kBabyAt{448.89f, 195.59f};
constexpr const char* kBodyBone = "Layer 3 copy 3";
constexpr const char* kFaceBone = "face";

// The index is shared: spot i here has its touch zone, hand place and sparkle in kCreamSpots[i],
// its state in creamSpots_[i] and its hint in hands_[i]. Reordering one table means reordering the
// other.
constexpr struct {
    const char* bone;
    Vec2 offset;
} kDirtSpots[] = {{kBodyBone, {0, 120}}, {kBodyBone, {-165, -35}}, {kFaceBone, {0, -75}}};
// Index of the face row in kDirtSpots; it must move with that row.
constexpr int kFaceSpot = 2;

// Cream: the spot rectangles (10 x 10), where each spot's hand points, where its sparkle shows.
constexpr struct {
    Vec2 zone;
    Vec2 hand;
    Vec2 sparkle;
} kCreamSpots[] = {{{429, 646}, {445, 668}, {446, 654}},
                   {{344, 543}, {347, 558}, {347, 548}},
                   {{451, 437}, {443, 441}, {457, 438}}};
constexpr float kCreamSpotSize = 10;
constexpr float kCreamSize = 30;

// Powder: spot A counts for the task, spot B is optional.
struct PowderLayout {
    Vec2 zone;
    Vec2 hand;
    Vec2 shakeFrom;
    bool relativeSteps;  // A shakes with moves by, B with moves to
    Vec2 steps[6];
    Vec2 particle;
    Vec2 sparkle;
};
constexpr PowderLayout kPowderSpots[] = {
    {{357, 366},
     {377, 400},
     {346, 421},
     true,
     {{-15, 15}, {15, -30}, {-15, 30}, {15, -15}, {-15, 30}, {15, -15}},
     {418, 373},
     {367, 349}},
    {{489, 356},
     {508, 378},
     {455, 415},
     false,
     {{440, 430}, {455, 400}, {440, 430}, {455, 400}, {440, 430}, {455, 415}},
     {524, 348},
     {513, 340}},
};
constexpr float kPowderSize = 30;
// Six steps of 0.2 s make a shake of 1.2 s. shakePowder repeats that 1.2 s as the delay before the
// bottle returns to the panel, so a change here needs one there too.
constexpr float kShakeStep = 0.2f;

// Nose and mouth targets.
constexpr Vec2 kNoseAt{430, 538};
constexpr float kNoseSize = 50;
constexpr float kTissueSize = 50;
// Opacity lost per move of the tissue over the nose. From 255, 49 moves bring it to 10, which is
// kBubbleLast, and the 50th finishes the wipe.
constexpr int kBubbleStep = 5;
constexpr int kBubbleLast = 10;
constexpr Vec2 kMouthAt{437, 542};
constexpr float kMouthSize = 30;

constexpr Vec2 kMilkHandAt{452, 534};
constexpr Vec2 kNoseHandAt{446, 571};

constexpr const char* kMilkFrames[] = {"careview_milkBottle_1.png", "careview_milkBottle2.png",
                                       "careview_milkBottle3.png", "careview_milkBottle4.png",
                                       "careview_milkBottle5.png"};
// Five frames of 0.5 s last 2.5 s, the same time after which moveMilk has completion_milk take the
// bottle away.
constexpr float kMilkFrameDelay = 0.5f;

// Animations of the baby's skeleton.
constexpr const char* kNormalIdle = "Normal_idel";
constexpr const char* kSadEyeblink = "Sad_idle_eyeblink";
constexpr const char* kSadIdle = "Sad_idle 2";
constexpr const char* kEyeballSad = "eyeball_rotation_sad";
constexpr const char* kCrying = "crying_ani";
constexpr const char* kEyeballHappy = "eyeball_rotation_happy";
constexpr const char* kFinalHappy = "final_happy";
constexpr const char* kFinalHappyEyeblink = "final_happy_eyeblink";
constexpr const char* kMilkDrink = "milk_drink";
constexpr const char* kClapping = "clapping_ani";
constexpr int kTrack = 0;

// The sad cycle: the step each new value of the expression counter starts
// (none for 0 and 1, where the first eye blink is started on its own); crying
// at 14 ends the walk.
using SadStep = void (Care_View::*)(float);
// Indexed by expressionCounter_ after Idel_counter has raised it. With 1.2 s between steps, crying
// at 14 comes about 13 x 1.2 = 15.6 s after the count reaches 1.
constexpr SadStep kSadSteps[] = {
    nullptr,                             // 0
    nullptr,                             // 1
    &Care_View::Sad_Idle,                // 2
    &Care_View::EyeballR_sad_Aniamtion,  // 3
    &Care_View::Sad_eyeblink,            // 4
    &Care_View::Sad_Idle,                // 5
    &Care_View::Sad_eyeblink,            // 6
    &Care_View::Sad_Idle,                // 7
    &Care_View::Sad_Idle,                // 8
    &Care_View::Sad_eyeblink,            // 9
    &Care_View::Sad_Idle,                // 10
    &Care_View::Sad_eyeblink,            // 11
    &Care_View::Sad_Idle,                // 12
    &Care_View::Sad_eyeblink,            // 13
    &Care_View::Crying_Animation,        // 14
};
// Each sad step hands over to the next after this long.
constexpr float kSadStepGap = 1.2f;

// Sounds.
constexpr const char* kParticleSound = "particle 2.mp3";
constexpr const char* kTapSound = "careview_tap button.mp3";
constexpr const char* kToySound = "careview_toy put tap.mp3";
constexpr const char* kTissueSound = "careview_tissue paper.mp3";
constexpr const char* kSparkle = "tool_Completion.plist";

void placeAt(eng::Node* n, Vec2 designPoint) {
    n->setPosition(eng::designPoint(designPoint));
}

// The level never stops one effect alone, so it keeps no ids.
void playEffect(const char* file, bool loop = false) {
    eng::audio().playEffect(file, loop);
}
void stopAllEffects() {
    eng::audio().stopAllEffects();
}

// An instruction voice plays once per visit.
void playFirstTime(bool& firstTime, const char* voice) {
    if (!firstTime) return;
    firstTime = false;
    playEffect(voice);
}

// Scale to k times the canvas factors in 0.5 s and back, forever.
eng::Ptr<eng::Action> pulseOnCanvas(float k) {
    return kit::pulse(k, 0.5f, eng::fx(), eng::fy());
}

}  // namespace

eng::Ptr<eng::Scene> Care_View::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<Care_View> Care_View::create() {
    return eng::createBuilt<Care_View>();
}

bool Care_View::init() {
    // Empties the texture cache before buildPieces starts loading this level's images.
    eng::textureCache().removeAll();
    manage_lavel = true;
    go_to_page1 = true;
    // The callback reads the four carrying flags at the time it is called, so a new tool that can
    // be carried needs its flag added here.
    kit::showCarrying(this, [this] {
        return carryingTissue_ || carryingCream_ || carryingPowder_ || carryingMilk_;
    });

    // The order of the build matters: pieces and baby are added in drawing order for equal z, the
    // bone sprites need baby_, and startPulses animates sprites that all the earlier steps made.
    buildPieces();
    buildBaby();
    auto pannel = SettingPannel::create();
    if (!pannel) return false;
    settingPannel_ = pannel.get();
    kit::publish(setting_btn, settingPannel_);
    addChild(pannel, 500000);
    buildBoneSprites();
    buildHands();
    startPulses();

    playEffect("careview_aww the baby looking sick let's help the baby.mp3");
    // The sad cycle begins at 2.0 s, while touches stay off until 2.7 s, so the child can first
    // act shortly after the baby's first sad blink is queued.
    scheduleOnce(&Care_View::Idel_counter, 2.0f);
    setTouchEnabled(false);
    scheduleOnce(&Care_View::Set_Touch_True, 2.7f);
    return true;
}

void Care_View::buildPieces() {
    for (const PieceRow& row : kPieces) {
        auto sprite = eng::Sprite::create(imageOf(row));
        if (row.scale.mean) {
            sprite->setScale(row.scale.x * eng::fm());
        } else {
            sprite->setScaleX(row.scale.x * eng::fx());
            sprite->setScaleY(row.scale.y * eng::fy());
        }
        if (row.parked) {
            kit::park(sprite.get());
        } else {
            placeAt(sprite.get(), row.at);
        }
        sprite->setVisible(row.visible);
        // pieces_ holds plain pointers; the layer owns the sprites through addChild, so a piece is
        // parked or hidden but not removed.
        pieces_[static_cast<int>(row.piece)] = sprite.get();
        addChild(sprite, row.z);
    }
    // The resting tilt of the carried powder. shakePowder turns it by 90 degrees and back, so it
    // returns to 45.
    piece(Piece::PowderInHand)->setRotation(45);
}

void Care_View::buildBaby() {
    auto baby = eng::SkeletonNode::create(kSkeletonFile, kAtlasFile, 1.0f);
    baby_ = baby.get();
    placeAt(baby_, kBabyAt);
    baby_->setScaleX(0.6f * eng::fx());
    baby_->setScaleY(0.6f * eng::fy());
    baby_->setAnchorPoint({0.5f, 1});
    baby_->setTimeScale(1);
    // Played once, not looped, so that the first sad step can queue up behind it.
    baby_->setAnimation(kTrack, kNormalIdle, false);
    addChild(baby, 2);
}

void Care_View::buildBoneSprites() {
    for (int i = 0; i < kSpotCount; ++i) {
        // Taking the raw pointer from the temporary is fine because create has already added the
        // sprite to baby_, which keeps it alive.
        BoneSprite* spot = BoneSprite::create("carevie_dirtShoulderL.png", baby_).get();
        spot->CanUpdateRotation(false);
        spot->AttachBone(kDirtSpots[i].bone, kDirtSpots[i].offset.x, kDirtSpots[i].offset.y);
        dirtSpots_[i] = spot;
    }
    noseBubble_ = BoneSprite::create("careview_nosebubble2.png", baby_).get();
    noseBubble_->setLocalZOrder(3);
    // The bubble's size belongs to its ScaleTo actions. With scaling on, BoneSprite::update would
    // overwrite it with the bone's scale each frame.
    noseBubble_->CanUpdateScaling(false);
    noseBubble_->AttachBone(kBodyBone, -7, -5);
    noseBubble_->setAnchorPoint({0.5f, 1});
    // Starts at size zero; startPulses lets it grow to full size between 2.0 and 2.5 s.
    noseBubble_->setScale(0);
}

// The hint hands are shared by the tasks: cream uses one per spot, powder the first two, and milk
// and tissue only hand 0. They wait parked until a pick-up places them.
void Care_View::buildHands() {
    for (auto& hand : hands_) {
        auto sprite = eng::Sprite::create("Phase3_Indication.png");
        sprite->setScale(eng::fm());
        kit::park(sprite.get());
        hand = sprite.get();
        addChild(sprite, 1000);
    }
}

void Care_View::startPulses() {
    pulseTissueBox();
    piece(Piece::MilkBottle)->runAction(pulseOnCanvas(0.95f));
    noseBubble_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(2.0f), eng::ScaleTo::create(0.5f, eng::fm())}));
    for (eng::Sprite* hand : hands_) {
        hand->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::ScaleTo::create(0.5f, 0.8f * eng::fm()),
                                   eng::ScaleTo::create(0.5f, eng::fm())})));
    }
}

// Kept apart from startPulses because pickTissue stops this pulse and nose_bubble_show starts it
// again.
void Care_View::pulseTissueBox() {
    piece(Piece::TissueBox)->runAction(pulseOnCanvas(0.9f));
}

// Adds i to the enum value, so OpenFlap1 to OpenFlap4 must stay consecutive in Piece; foldedFlap
// needs the same of its four.
eng::Sprite* Care_View::openFlap(int i) const {
    return piece(static_cast<Piece>(static_cast<int>(Piece::OpenFlap1) + i));
}

eng::Sprite* Care_View::foldedFlap(int i) const {
    return piece(static_cast<Piece>(static_cast<int>(Piece::FoldedFlap1) + i));
}

eng::Vec2 Care_View::lifted(eng::Vec2 point) const {
    return {point.x, point.y + kLift * eng::fy()};
}

// Turns the touch into the layer's own space, in which the pieces' bounding boxes and positions
// are given.
eng::Vec2 Care_View::touchPoint(const eng::Touch* touch) const {
    return convertToNodeSpace(touch->location());
}

void Care_View::placeHand(int hand, eng::Vec2 designPoint) {
    placeAt(hands_[hand], designPoint);
}

void Care_View::parkHands() {
    for (eng::Sprite* hand : hands_) kit::park(hand);
}

void Care_View::addParticle(const char* file, eng::Vec2 designPoint) {
    auto particle = eng::ParticleNode::create(file);
    particle->setPosition(eng::designPoint(designPoint));
    particle->setScale(eng::fm());
    addChild(particle, 100);
}

void Care_View::showSparkle(eng::Vec2 designPoint) {
    playEffect(kParticleSound);
    addParticle(kSparkle, designPoint);
}

// ---- touches -------------------------------------------------------------------------------

void Care_View::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        lastTouch_ = touchPoint(touch);
        // Closed while the diaper popup is open, so a tap on a flap can't also reach a tool lying
        // behind it.
        if (panelToolsAllowed_) tapPanel(lastTouch_);
        // Needs no check for the popup, because the flaps are parked off the canvas while it is
        // closed.
        foldFlapAt(lastTouch_);
    }
}

void Care_View::tapPanel(eng::Vec2 point) {
    // Toys are asked before tools because the hidden tissue keeps its place while the toy panel is
    // out; a tap on a toy must not pick it up. The chain stops at the first hit, so one touch does
    // one thing.
    if (tapToyBox(point) || tapToy(point) || tapBackToTools(point)) return;
    if (pickMilk(point) || pickTissue(point) || pickCream(point) || pickPowder(point) ||
        openDiaperPopup(point)) {
        afterPickUp();
    }
}

bool Care_View::tapToyBox(eng::Vec2 point) {
    if (!piece(Piece::ToyBox)->boundingBox().containsPoint(point)) return false;
    stopAllEffects();
    playEffect(kToySound);
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    // From 0 the scheduled Idel_counter goes to 1 and starts the sad walk from its first blink.
    // Clearing the track above also ends a looping cry.
    expressionCounter_ = 0;
    scheduleOnce(&Care_View::Idel_counter, 0);
    playFirstTime(firstTime_.toys, "careview_let's give some toys .mp3");
    img_panal_outofscreen();
    Toy_Set_Position();
    return true;
}

bool Care_View::tapToy(eng::Vec2 point) {
    for (const auto& toy : kToys) {
        if (!piece(toy.piece)->boundingBox().containsPoint(point)) continue;
        stopAllEffects();
        playEffect(kToySound);
        General_appreciation();
        // Touches pause for 1.3 s, so a second toy can't be chosen while the baby is reacting to
        // this one.
        setTouchEnabled(false);
        scheduleOnce(&Care_View::Set_Touch_True, 1.3f);
        eng::Sprite* inHands = piece(Piece::ToyInHands);
        // One sprite serves all four toys: a later choice swaps the texture, and the toy stays in
        // the baby's hands.
        inHands->setTexture(toy.image);
        inHands->setVisible(true);
        showSparkle(kToyInHandsAt);
        // Must come before Toy_Final_happy_Eyeblink, which schedules the return to the idle;
        // afterwards it would cancel that too.
        unschedule_all_animation();
        kit::resetBaby(baby_);
        Toy_Final_happy_Eyeblink();
        done_.toy = true;
        scheduleOnce(&Care_View::Complete_Level, 0.5f);
        return true;
    }
    return false;
}

bool Care_View::tapBackToTools(eng::Vec2 point) {
    if (!piece(Piece::BackToTools)->boundingBox().containsPoint(point)) return false;
    playEffect(kTapSound);
    img_Toy_outofscreen();
    Panal_Set_Position();
    return true;
}

bool Care_View::pickMilk(eng::Vec2 point) {
    eng::Sprite* bottle = piece(Piece::MilkBottle);
    // A bottle already carried can't be picked up again by a second finger; the other pick
    // functions guard themselves the same way.
    if (carryingMilk_ || !bottle->boundingBox().containsPoint(point)) return false;
    tapWithVoice(firstTime_.milk, "careview_baby wants some milk .mp3");
    placeHand(0, kMilkHandAt);
    carryingMilk_ = true;
    // Lifts the bottle above the baby, who is at z 2, while it is carried.
    bottle->setLocalZOrder(10);
    return true;
}

bool Care_View::pickTissue(eng::Vec2 point) {
    eng::Sprite* tissue = piece(Piece::Tissue);
    // Tests the tissue sprite, not the box. It is invisible but lies at the box's place, so a tap
    // there pulls it out.
    if (carryingTissue_ || !tissue->boundingBox().containsPoint(point)) return false;
    // The hint shows only until the first successful wipe, though the bubble comes back later and
    // can be wiped again.
    if (!noseWiped_) placeHand(0, kNoseHandAt);
    eng::Sprite* box = piece(Piece::TissueBox);
    box->stopAllActions();
    carryingTissue_ = true;
    tissue->setLocalZOrder(10);
    tissue->setVisible(true);
    box->setTexture("careview_tissueBoxEmpty.png");
    stopAllEffects();
    playEffect(kTissueSound);
    playFirstTime(firstTime_.tissue, "careview_wipe the nose.mp3");
    return true;
}

bool Care_View::pickCream(eng::Vec2 point) {
    eng::Sprite* jar = piece(Piece::CreamJar);
    if (carryingCream_ || !jar->boundingBox().containsPoint(point)) return false;
    tapWithVoice(firstTime_.cream, "careview_apply the ointment .mp3");
    // The jar leaves the panel and the cream sprite takes its place under the finger; releaseTool
    // swaps them back.
    kit::park(jar);
    eng::Sprite* cream = piece(Piece::CreamInHand);
    cream->setPosition(lifted(lastTouch_));
    cream->setLocalZOrder(10);
    for (int i = 0; i < kSpotCount; ++i) {
        // Hints point only at untouched spots. A spot that is creamed or already cleaned gets no
        // hand.
        if (creamSpots_[i] == CreamSpot::Dirty) placeHand(i, kCreamSpots[i].hand);
    }
    carryingCream_ = true;
    return true;
}

bool Care_View::pickPowder(eng::Vec2 point) {
    eng::Sprite* bottle = piece(Piece::PowderBottle);
    if (carryingPowder_ || !bottle->boundingBox().containsPoint(point)) return false;
    tapWithVoice(firstTime_.powder, "careview_apply the powder .mp3");
    for (int i = 0; i < kPowderSpotCount; ++i) {
        // A treated spot loses its hint but can still be powdered again, because movePowder looks
        // at `busy` and not at `treated`.
        if (!powderSpots_[i].treated) placeHand(i, kPowderSpots[i].hand);
    }
    kit::park(bottle);
    eng::Sprite* powder = piece(Piece::PowderInHand);
    powder->setPosition(lifted(point));
    powder->setLocalZOrder(101);
    carryingPowder_ = true;
    return true;
}

bool Care_View::openDiaperPopup(eng::Vec2 point) {
    if (!piece(Piece::DiaperButton)->boundingBox().containsPoint(point)) return false;
    tapWithVoice(firstTime_.diaper, "careview_fold it properly .mp3");
    // Tools stay locked until After_Diper_complete sets this again, so the popup closes only
    // through folding all the flaps.
    panelToolsAllowed_ = false;
    placeAt(piece(Piece::PopupBackdrop), kPopupAt);
    placeAt(piece(Piece::DiaperBase), kPopupAt);
    for (int i = 0; i < kFlapCount; ++i) placeAt(openFlap(i), kOpenFlapAt[i]);
    return true;
}

// The effects are stopped first, so that neither the tap sound nor the voice that follows is cut
// off.
void Care_View::tapWithVoice(bool& firstTime, const char* voice) {
    stopAllEffects();
    playEffect(kTapSound);
    playFirstTime(firstTime, voice);
}

void Care_View::afterPickUp() {
    settingPannel_->tabtool();
    // Breaks off the sad walk or the crying for as long as the tool is held. onTouchesEnded, or
    // the end of the task, starts the walk again.
    NormaleAnimation();
}

void Care_View::foldFlapAt(eng::Vec2 point) {
    for (int i = 0; i < kFlapCount; ++i) {
        if (!openFlap(i)->boundingBox().containsPoint(point)) continue;
        playEffect("careview_diaper pad fold.mp3");
        flapFolded_[i] = true;
        placeAt(foldedFlap(i), kFoldedFlapAt[i]);
        // Parking the open flap takes it out of reach, so the same flap can't be folded twice.
        kit::park(openFlap(i));
        // Called after each fold. Diper_complete does nothing until all the flaps are folded, and
        // the short wait lets the last one be seen.
        scheduleOnce(&Care_View::Diper_complete, 0.25f);
        return;
    }
}

void Care_View::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        lastTouch_ = touchPoint(touch);
        // If two fingers carry two tools, only the first in this order follows the touches.
        if (carryingTissue_) {
            moveTissue(lastTouch_);
        } else if (carryingMilk_) {
            moveMilk(lastTouch_);
        } else if (carryingCream_) {
            moveCream(lastTouch_);
        } else if (carryingPowder_) {
            movePowder(lastTouch_);
        }
    }
}

void Care_View::moveTissue(eng::Vec2 point) {
    Vec2 at = lifted(point);
    piece(Piece::Tissue)->setPosition(at);
    eng::Rect tissue{at.x, at.y, kTissueSize, kTissueSize};
    // Does nothing away from the nose or once the bubble is gone, so a clean nose can't be
    // finished a second time.
    if (!tissue.intersectsRect(kit::designRect(kNoseAt, kNoseSize, kNoseSize)) ||
        noseBubbleOpacity_ <= 0)
        return;
    kit::park(hands_[0]);
    if (noseBubbleOpacity_ <= kBubbleLast) {
        finishNose();
        return;
    }
    // The gate keeps a stroke of many moves from starting a sound on each one; sound_proper opens
    // it again.
    if (wipeSoundAllowed_) {
        wipeSoundAllowed_ = false;
        playEffect(kTissueSound);
        schedule(&Care_View::sound_proper, 0.3f);
    }
    noseBubbleOpacity_ -= kBubbleStep;
    // The value was above 10 before the step, so it is still above 5 here and can't go below zero
    // in the cast.
    noseBubble_->setOpacity(static_cast<std::uint8_t>(noseBubbleOpacity_));
}

void Care_View::finishNose() {
    noseWiped_ = true;
    noseBubbleOpacity_ = 0;
    noseBubble_->setOpacity(0);
    setTouchEnabled(false);
    settingPannel_->viewPannel();
    // Touches are off now, so this touch's end never comes to put the tissue down.
    putTissueBack();
    showSparkle({440, 561});
    // The bubble returns 13 s later for play, but the task's mark stays set.
    scheduleOnce(&Care_View::nose_bubble_show, 13.0f);
    Toy_Clapping_Animation();
    // Just after sound_Stop ends the clapping sounds at 1.8 s.
    scheduleOnce(&Care_View::Set_Touch_True, 1.85f);
    done_.nose = true;
    scheduleOnce(&Care_View::Complete_Level, 1.5f);
}

void Care_View::putTissueBack() {
    carryingTissue_ = false;
    eng::Sprite* tissue = piece(Piece::Tissue);
    placeAt(tissue, kTissueBoxAt);
    // Back below the box, which is at z 2, so the next tissue again starts from behind it.
    tissue->setLocalZOrder(1);
    tissue->setVisible(false);
    piece(Piece::TissueBox)->setTexture("careview_tissueBox.png");
}

void Care_View::moveMilk(eng::Vec2 point) {
    eng::Sprite* bottle = piece(Piece::MilkBottle);
    bottle->setPosition(lifted(point));
    // Uses the whole bottle's bounding box, unlike the other tools, which test a small fixed
    // rectangle at the lifted point.
    if (!bottle->boundingBox().intersectsRect(kit::designRect(kMouthAt, kMouthSize, kMouthSize)))
        return;
    kit::park(hands_[0]);
    setTouchEnabled(false);
    kit::park(bottle);
    // Cleared here because touches are now off. The lift then finds no tool to put down, and
    // completion_milk returns the bottle to its place.
    carryingMilk_ = false;
    piece(Piece::BottleAtMouth)->setVisible(true);
    milk_Animation();
    // Has to follow milk_Animation: Toy_Milk_Animation schedules a return to the idle after 1.5 s,
    // and this cancels it so that the baby drinks for the full 2.5 s.
    unschedule_all_animation();
    scheduleOnce(&Care_View::completion_milk, 2.5f);
    bottle->setLocalZOrder(2);
}

// Moves the spots through their states: Dirty becomes Creamed on contact, Cream_complete makes it
// Cleaned half a second later, and once all are Cleaned they become Finished and the jar goes
// back.
void Care_View::moveCream(eng::Vec2 point) {
    kit::park(piece(Piece::CreamJar));
    eng::Sprite* cream = piece(Piece::CreamInHand);
    Vec2 at = lifted(point);
    cream->setPosition(at);
    cream->setLocalZOrder(10);
    for (int i = 0; i < kSpotCount; ++i) {
        if (creamSpots_[i] == CreamSpot::Creamed) kit::park(hands_[i]);
    }
    eng::Rect creamZone{at.x, at.y, kCreamSize, kCreamSize};
    for (int i = 0; i < kSpotCount; ++i) {
        if (creamSpots_[i] != CreamSpot::Dirty ||
            !creamZone.intersectsRect(
                kit::designRect(kCreamSpots[i].zone, kCreamSpotSize, kCreamSpotSize))) {
            continue;
        }
        playEffect("careview_cream.mp3");
        kit::park(hands_[i]);
        creamSpots_[i] = CreamSpot::Creamed;
        dirtSpots_[i]->setTexture("careview_creamSpot2.png");
        scheduleOnce(&Care_View::Cream_complete, 0.5f);
        // At most one spot is creamed per move, even where two zones are touched at once.
        break;
    }
    bool allCleaned = true;
    for (CreamSpot s : creamSpots_) allCleaned = allCleaned && s == CreamSpot::Cleaned;
    if (!allCleaned) return;
    carryingCream_ = false;
    // Finished is distinct from Cleaned so that this ending runs once. Without it, each later
    // carry of the cream would be taken from the finger at its first move.
    creamSpots_.fill(CreamSpot::Finished);
    kit::park(cream);
    placeAt(piece(Piece::CreamJar), kCreamJarAt);
    settingPannel_->viewPannel();
}

void Care_View::movePowder(eng::Vec2 point) {
    kit::park(piece(Piece::PowderBottle));
    eng::Sprite* powder = piece(Piece::PowderInHand);
    Vec2 at = lifted(point);
    powder->setPosition(at);
    powder->setLocalZOrder(101);
    eng::Rect powderZone{at.x, at.y, kPowderSize, kPowderSize};
    for (PowderSpot spot : {PowderSpot::A, PowderSpot::B}) {
        int i = static_cast<int>(spot);
        // A spot still shaking is skipped. A is tried before B, and the first hit ends the carry.
        if (powderSpots_[i].busy || !powderZone.intersectsRect(kit::designRect(
                                        kPowderSpots[i].zone, kPowderSize, kPowderSize))) {
            continue;
        }
        shakePowder(spot);
        return;
    }
}

void Care_View::shakePowder(PowderSpot spot) {
    const int i = static_cast<int>(spot);
    const PowderLayout& layout = kPowderSpots[i];
    playEffect("careview_powder shake.mp3");
    powderSpots_[i].treated = true;
    kit::park(hands_[0]);
    kit::park(hands_[1]);
    setTouchEnabled(false);
    // From here the action sequence moves the sprite, so the finger must no longer do so.
    carryingPowder_ = false;
    powderSpots_[i].busy = true;

    // The first two actions take no time: the bottle tips over and jumps to the start of the shake
    // before the timed steps begin.
    std::vector<eng::Ptr<eng::FiniteTimeAction>> shake{
        eng::RotateBy::create(0, 90), eng::MoveTo::create(0, eng::designPoint(layout.shakeFrom))};
    for (Vec2 step : layout.steps) {
        if (layout.relativeSteps) {
            // Spot A's steps add up to (0, 15), so it ends 15 units above its start. That does no
            // harm, since the next pick-up sets an absolute position.
            shake.push_back(eng::MoveBy::create(kShakeStep, eng::designPoint(step)));
        } else {
            shake.push_back(eng::MoveTo::create(kShakeStep, eng::designPoint(step)));
        }
    }
    // The cast gives both branches of the conditional one common pointer type; MoveBy and MoveTo
    // pointers alone would not agree.
    shake.push_back(layout.relativeSteps
                        ? eng::Ptr<eng::FiniteTimeAction>(eng::MoveBy::create(0, kit::kParked))
                        : eng::MoveTo::create(0, kit::kParked));
    shake.push_back(eng::RotateBy::create(0, -90));
    piece(Piece::PowderInHand)->runAction(eng::Sequence::create(shake));

    // The panel bottle comes back at 1.2 s, when the six steps are over and the one in the hand is
    // parked.
    piece(Piece::PowderBottle)
        ->runAction(eng::Sequence::create(
            {eng::DelayTime::create(1.2f), eng::Place::create(eng::designPoint(kPowderBottleAt))}));
    addParticle("Powder_particle.plist", layout.particle);
    scheduleOnce(&Care_View::Set_touch_Enable, 1.5f);
    scheduleOnce(&Care_View::EyeballR_Happy_Animation, 1.0f);
    // Spot B plays the same show but sets no mark, so the level can be completed without it.
    if (spot == PowderSpot::A) {
        done_.powder = true;
        scheduleOnce(&Care_View::Complete_Level, 1.2f);
    }
}

void Care_View::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        lastTouch_ = touchPoint(touch);
        parkHands();
        // A lift without a tool, such as after a tap on a toy, must not restart the expression
        // walk.
        if (!releaseTool()) continue;
        settingPannel_->viewPannel();
        expressionCounter_ = 0;
        scheduleOnce(&Care_View::Idel_counter, 0);
    }
}

void Care_View::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    onTouchesEnded(touches);
}

// Puts down one carried tool per call and tells whether there was one, which lets touchesBackOn
// repeat it until nothing is held.
bool Care_View::releaseTool() {
    if (carryingTissue_) {
        putTissueBack();
    } else if (carryingCream_) {
        carryingCream_ = false;
        kit::park(piece(Piece::CreamInHand));
        placeAt(piece(Piece::CreamJar), kCreamJarAt);
    } else if (carryingPowder_) {
        carryingPowder_ = false;
        kit::park(piece(Piece::PowderInHand));
        placeAt(piece(Piece::PowderBottle), kPowderBottleAt);
    } else if (carryingMilk_) {
        carryingMilk_ = false;
        eng::Sprite* bottle = piece(Piece::MilkBottle);
        placeAt(bottle, kMilkBottleAt);
        bottle->setLocalZOrder(2);
    } else {
        return false;
    }
    return true;
}

// ---- panels ----------------------------------------------------------------------------------

void Care_View::img_panal_outofscreen() {
    for (const Place& p : kToolPanel) kit::park(piece(p.piece));
}

void Care_View::Toy_Set_Position() {
    for (const Place& p : kToyPanel) placeAt(piece(p.piece), p.at);
}

void Care_View::img_Toy_outofscreen() {
    for (const Place& p : kToyPanel) kit::park(piece(p.piece));
}

void Care_View::Panal_Set_Position() {
    for (const Place& p : kToolPanel) placeAt(piece(p.piece), p.at);
}

// ---- task completions ------------------------------------------------------------------------

void Care_View::Set_Touch_True(float) {
    touchesBackOn();
}

void Care_View::touchesBackOn() {
    setTouchEnabled(true);
    // A finger lifted while touches were off sent no end event, so its tool would hang in the air.
    // With a finger still down, the tool is kept, since its end will arrive normally.
    if (!eng::touchDispatcher().heldFingers().empty()) return;
    parkHands();
    while (releaseTool()) {
    }
}

void Care_View::sound_proper(float) {
    wipeSoundAllowed_ = true;
}

void Care_View::sound_Stop(float) {
    stopAllEffects();
}

void Care_View::Cream_complete(float) {
    Toy_Final_happy1();
    playEffect(kParticleSound);
    scheduleOnce(&Care_View::Set_Touch_True, 1.4f);
    // Takes every creamed spot, not just one, because a second may have been creamed within the
    // half second before this call.
    for (int i = 0; i < kSpotCount; ++i) {
        if (creamSpots_[i] != CreamSpot::Creamed) continue;
        // The face spot hides itself during the clapping; keep it hidden from now on.
        if (i == kFaceSpot) dirtSpots_[i]->SetForcedVisibility(true);
        // For the other spots this is enough: they have no excluded animations, so
        // BoneSprite::update leaves their visibility alone.
        dirtSpots_[i]->setVisible(false);
        creamSpots_[i] = CreamSpot::Cleaned;
        addParticle(kSparkle, kCreamSpots[i].sparkle);
    }
    for (CreamSpot s : creamSpots_) {
        if (s != CreamSpot::Cleaned) return;
    }
    done_.cream = true;
    scheduleOnce(&Care_View::Complete_Level, 0.8f);
}

void Care_View::Diper_complete(float) {
    for (bool folded : flapFolded_) {
        if (!folded) return;
    }
    // Reset at once, so that a late call finds unfolded flaps and stops, and so that the popup can
    // be played again.
    flapFolded_.fill(false);
    kit::park(piece(Piece::DiaperBase));
    for (int i = 0; i < kFlapCount; ++i) kit::park(foldedFlap(i));
    placeAt(piece(Piece::FinishedDiaper), kPopupAt);
    scheduleOnce(&Care_View::After_Diper_complete, 0.8f);
    playEffect("careview_weldone you made it .mp3");
}

void Care_View::After_Diper_complete(float) {
    settingPannel_->viewPannel();
    setTouchEnabled(false);
    panelToolsAllowed_ = true;
    piece(Piece::Flower)->setVisible(true);
    kit::park(piece(Piece::FinishedDiaper));
    kit::park(piece(Piece::PopupBackdrop));
    // The fresh diaper covers the dirt for good, and the flower drawn on it appears at the same
    // moment.
    piece(Piece::DiaperDirt)->setVisible(false);
    showSparkle({448, 350});
    Toy_Final_happy();
    scheduleOnce(&Care_View::Set_Touch_True, 1.4f);
    done_.diaper = true;
    scheduleOnce(&Care_View::Complete_Level, 1.0f);
}

void Care_View::milk_Animation() {
    // Loops until completion_milk stops all effects.
    playEffect("careview_milk suck.mp3", true);
    Toy_Milk_Animation();
    eng::Animation sucking;
    sucking.frames.assign(std::begin(kMilkFrames), std::end(kMilkFrames));
    sucking.delayPerFrame = kMilkFrameDelay;
    piece(Piece::BottleAtMouth)->runAction(eng::Animate::create(sucking));
}

void Care_View::completion_milk(float) {
    settingPannel_->viewPannel();
    placeAt(piece(Piece::MilkBottle), kMilkBottleAt);
    piece(Piece::BottleAtMouth)->setVisible(false);
    touchesBackOn();
    // Stopping comes before showSparkle, whose own sound would otherwise be cut off with the
    // sucking.
    stopAllEffects();
    showSparkle({452, 533});
    expressionCounter_ = 0;
    // Cancels any pending step before the next lines schedule the walk afresh; after them it would
    // cancel the new start as well.
    unschedule_all_animation();
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    scheduleOnce(&Care_View::Idel_counter, 0);
    done_.milk = true;
    scheduleOnce(&Care_View::Complete_Level, 1.0f);
}

void Care_View::Set_touch_Enable(float) {
    // One shake is served per call, spot A first.
    for (int i = 0; i < kPowderSpotCount; ++i) {
        if (!powderSpots_[i].busy) continue;
        powderSpots_[i].busy = false;
        showSparkle(kPowderSpots[i].sparkle);
        // Touches went off when the shake began, so they return after 1.5 + 1.85 = 3.35 s in all.
        scheduleOnce(&Care_View::Set_Touch_True, 1.85f);
        settingPannel_->viewPannel();
        return;
    }
}

void Care_View::nose_bubble_show(float) {
    noseBubble_->setOpacity(255);
    // Size zero hides the restored bubble until it grows again, 2.0 to 2.5 s from now.
    noseBubble_->setScale(0);
    noseBubbleOpacity_ = 255;
    noseBubble_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(2.0f), eng::ScaleTo::create(0.5f, eng::fx(), eng::fy())}));
    // Ends a pulse that may still be running, so that two don't work on the box's scale at once.
    piece(Piece::TissueBox)->stopAllActions();
    pulseTissueBox();
}

void Care_View::Complete_Level(float) {
    // Each task schedules this call, so most calls find marks missing and return. levelActive_
    // keeps a task repeated after the end from completing the level twice.
    if (!levelActive_ || !done_.all()) return;
    addParticle("Full_Screen_Particle.plist", {396, 1024});
    stopAllEffects();
    playEffect("careview_thank you so much .mp3");
    settingPannel_->viewPannel();
    completeLevel(kLevel);
    scheduleOnce(&Care_View::p3_jump_level, 5.0f);
    levelActive_ = false;
}

void Care_View::p3_jump_level(float) {
    setting_btn->AfterComletePhase();
}

void Care_View::General_appreciation() {
    // An odd random number picks the first phrase and an even one the second.
    if (eng::random().next() % 2 == 1) {
        playEffect("careview_doing good .mp3");
    } else {
        playEffect("careview_baby looks so happy .mp3");
    }
}

// ---- the baby --------------------------------------------------------------------------------

void Care_View::Idel_counter(float) {
    // Raises the count first, so a caller that wants the walk from the start sets it to 0 and then
    // schedules this.
    ++expressionCounter_;
    if (expressionCounter_ == 1) {
        unschedule(&Care_View::Sad_eyeblink);
        scheduleOnce(&Care_View::Sad_eyeblink, 0);
    }
    // Past the last step the walk simply stops instead of reading beyond the table.
    if (expressionCounter_ >= int(std::size(kSadSteps))) return;
    SadStep step = kSadSteps[expressionCounter_];
    if (!step) return;
    // Drops a pending run of the same step, so it starts once, on a fresh timer.
    unschedule(step);
    scheduleOnce(step, 0);
}

void Care_View::Sad_eyeblink(float) {
    baby_->addAnimation(kTrack, kSadEyeblink, false, 0);
    scheduleOnce(&Care_View::Idel_counter, kSadStepGap);
}

// Also silences what the step before left playing, such as the eye rolling sound of step 3 when
// that step leads on to a later idle.
void Care_View::Sad_Idle(float) {
    baby_->addAnimation(kTrack, kSadIdle, false, 0);
    stopAllEffects();
    scheduleOnce(&Care_View::Idel_counter, kSadStepGap);
}

void Care_View::EyeballR_sad_Aniamtion(float) {
    baby_->addAnimation(kTrack, kEyeballSad, false, 0);
    stopAllEffects();
    playEffect("eyeball_rotation_sad.mp3");
    scheduleOnce(&Care_View::Idel_counter, kSadStepGap);
}

void Care_View::Crying_Animation(float) {
    // Sets the count back to 0 and schedules no next step, so the baby goes on crying until an
    // action of the child clears the track.
    unschedule_all_animation();
    // Emptying the track also drops what it was playing.
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    // Crying runs slowed down; NormaleAnimation sets the speed back to 1 at the next pick-up.
    baby_->setTimeScale(0.7f);
    baby_->addAnimation(kTrack, kCrying, true, 0);
    stopAllEffects();
    playEffect("crying ani2.mp3", true);
}

void Care_View::EyeballR_Happy_Animation(float) {
    stopAllEffects();
    playEffect("eyeball_rotation_happy.mp3");
    baby_->addAnimation(kTrack, kEyeballHappy, false, 0);
    // Leads from a happy moment back into the walk. After powder the count is 0 from the pick-up,
    // so 1.2 s later it becomes 1 and the first sad blink follows.
    scheduleOnce(&Care_View::Idel_counter, kSadStepGap);
}

void Care_View::Toy_idel_Animation(float) {
    baby_->setTimeScale(1);
    baby_->addAnimation(kTrack, kNormalIdle, false, 0);
    scheduleOnce(&Care_View::Idel_counter, kSadStepGap);
}

void Care_View::Toy_idel_Animation1(float) {
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    baby_->setTimeScale(1);
    baby_->setAnimation(kTrack, kNormalIdle, true);
    // A walk already near crying starts over: from 9 it goes back to 0, while from 5 it carries on
    // with step 6.
    if (expressionCounter_ > 7) expressionCounter_ = 0;
    scheduleOnce(&Care_View::Idel_counter, kSadStepGap);
}

void Care_View::Toy_Milk_Animation(float) {
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    baby_->setTimeScale(1.2f);
    baby_->setAnimation(kTrack, kMilkDrink, true);
    // Takes effect only if the caller leaves it pending; moveMilk cancels it straight away.
    scheduleOnce(&Care_View::Toy_idel_Animation, 1.5f);
}

void Care_View::Toy_Final_happy(float) {
    Toy_Final_happy1();
    playEffect("final happy.mp3");
}

// The happy animation without its sound, so that Cream_complete can pair it with another. The idle
// follows after 1.2 s and the sad walk 1.2 s later, about 2.4 s in all.
void Care_View::Toy_Final_happy1(float) {
    unschedule_all_animation();
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    baby_->setTimeScale(1);
    baby_->setAnimation(kTrack, kFinalHappy, false);
    scheduleOnce(&Care_View::Toy_idel_Animation, 1.2f);
}

void Care_View::Toy_Final_happy_Eyeblink(float) {
    baby_->setTimeScale(1);
    // Queued rather than set, so it relies on tapToy having reset the baby just before; otherwise
    // it would wait behind the running animation.
    baby_->addAnimation(kTrack, kFinalHappyEyeblink, false, 0);
    scheduleOnce(&Care_View::Toy_idel_Animation, 1.29f);
}

void Care_View::Toy_Clapping_Animation(float) {
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    baby_->setTimeScale(1);
    baby_->setAnimation(kTrack, kClapping, false);
    playEffect("BABY clapping ani.mp3", true);
    playEffect("BABY clapping AMILE ani.mp3", true);
    // Both clapping sounds loop, so this is what ends them, shortly before the idle takes over at
    // 1.87 s.
    scheduleOnce(&Care_View::sound_Stop, 1.8f);
    scheduleOnce(&Care_View::Toy_idel_Animation1, 1.87f);
    // Hides the face spot while the baby claps, through BoneSprite::update. Adding the name again
    // at a later wipe changes nothing in the result of that search.
    dirtSpots_[kFaceSpot]->ExcludedAnimationInList(kClapping);
}

void Care_View::NormaleAnimation() {
    unschedule_all_animation();
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    baby_->setTimeScale(1);
    baby_->addAnimation(kTrack, kNormalIdle, true, 0);
}

// Cuts the chain of timed expressions at Idel_counter and clears the count. Whoever wants the walk
// or a return to the idle has to schedule it after this call, not before.
void Care_View::unschedule_all_animation() {
    unschedule(&Care_View::Toy_idel_Animation);
    unschedule(&Care_View::EyeballR_Happy_Animation);
    unschedule(&Care_View::EyeballR_sad_Aniamtion);
    unschedule(&Care_View::Crying_Animation);
    unschedule(&Care_View::Idel_counter);
    unschedule(&Care_View::Toy_Milk_Animation);
    expressionCounter_ = 0;
}
