/*
 * Runs the feeding level: the child drags food, a milk bottle and a tissue to a skeleton-animated
 * baby and picks bibs, foods, a balloon or a milk shake from a side panel. Button callbacks and
 * touches set carrying flags, the move handler tests for contact with mouth or cheeks, and the
 * outcome plays as action sequences that call back into the class. Finished activities go through
 * complete(), which ends the level once all task flags are set. Popups answer through globals that
 * are polled while they are open. A mood value and three timers choose the idle faces, and
 * express() turns each face into sound and animation.
 */
#include "Classes/Food_View.h"

#include "Classes/Animal_Toy.h"
#include "Classes/BoneSprite.h"
#include "Classes/GameGlobals.h"
#include "Classes/LevelKit.h"
#include "Classes/MenuTouchDown.h"
#include "Classes/MenuTouchDown2.h"
#include "Classes/MilkShake.h"
#include "Classes/SettingPannel.h"
#include "Classes/SoundAction.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Random.h"
#include "engine/director/DesignCanvas.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleNode.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ScrollView.h"
#include "engine/skeleton/SkeletonNode.h"

#include <cstdio>
#include <string>

// The balloon popup's answer. BallonChange acts only on the value 1 and sets it back to 0;
// openBalloonPopup also clears it, so that a leftover 1 cannot end a new popup at once.
int BallonClose = 0;
// Number of the balloon picked in the popup. It is compared with currentBalloon_ and put into the
// image name, so 2 means Ballon2.png.
int WhichBallon = 0;
// The milk shake popup's answer, polled by ShowMilkShake in the same way as BallonClose: 1 means
// finished.
int MilkShakeDone = 0;
// Non-owning pointer to the settings panel, published by init(). The panel itself belongs to the
// layer as a child.
SettingPannel* Food_Viewsp = nullptr;

// Clears the three popup signals only; Food_Viewsp keeps its value.
void restoreFeedingGlobals() {
    BallonClose = 0;
    WhichBallon = 0;
    MilkShakeDone = 0;
}

namespace feeding {
// The functions wrapped here capture `this` or a raw node pointer, so run the action only on a
// node that does not outlive what it captured.
eng::Ptr<eng::FiniteTimeAction> call(std::function<void()> fn) {
    return eng::CallFunc::create(std::move(fn));
}

// The format must hold exactly one integer conversion: "FV_food%d.png" with 2 gives
// "FV_food2.png". A result longer than 63 characters is cut off, not written past the buffer.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Both ends of the range are included: first 1, last 5 at 0.2 gives five frames and one second of
// animation. With last below first the animation has no frames.
eng::Animation frames(const char* format, int first, int last, float delay) {
    eng::Animation animation;
    for (int i = first; i <= last; ++i) animation.frames.push_back(numbered(format, i));
    animation.delayPerFrame = delay;
    return animation;
}

// Wide and low, then narrow and tall, then the given end scale, 0.1 s each. The scales are
// absolute, so the result does not depend on the node's scale before the call.
eng::Ptr<eng::FiniteTimeAction> squash(float endX, float endY) {
    return eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.1f * eng::fx(), 0.9f * eng::fy()),
                                  eng::ScaleTo::create(0.1f, 0.9f * eng::fx(), 1.1f * eng::fy()),
                                  eng::ScaleTo::create(0.1f, endX, endY)});
}
}  // namespace feeding

namespace {

using eng::Vec2;
using feeding::call;
using feeding::frames;
using feeding::numbered;
using Task = Food_View::Task;

constexpr int kLevel = 5;
// All of the baby's animations share this one track, so a new one replaces or queues behind the
// last instead of blending with it.
constexpr int kTrack = 0;
// Above the lists (2), the dish food (20) and the carried things (25), but below the change
// sparkles (10000) and the settings panel (50000).
constexpr int kPopupZ = 500;
// Tag of a list entry's or close button's pop, so a new pop replaces only it.
constexpr int kPopTag = 7001;

// These places are in design coordinates, whose screen centre is (384, 512); they have to pass
// through eng::designPoint before use.
constexpr Vec2 kDishAt{374, 250};
constexpr Vec2 kMealEnd{403, 507};
constexpr Vec2 kMilkHome{705, 257};
constexpr Vec2 kTissueHome{660, 222};
constexpr Vec2 kCupAt{465, 433};
constexpr Vec2 kEatingParticleAt{398, 495};
constexpr Vec2 kSparkleAtMouth{403, 504};
constexpr Vec2 kBibLands{396, 374};
constexpr Vec2 kBalloonSparkle{662, 767};
// Well outside the design area: for things that must exist but be neither seen nor touched.
constexpr Vec2 kFarAway{10000, 10000};
constexpr Vec2 kRemovedFoodAt{50000, 5000};
// List entries act only for a touch inside the visible band of the list.
constexpr float kBandLow = 220;
// The list view starts at y 220 and is 600 high, so it shows 220 to 820; the band ends 20 short of
// its upper edge.
constexpr float kBandHigh = 800;

constexpr const char* kTapSound = "tap button.mp3";
constexpr const char* kHungryVoice = "baby is hungry let's feed some food .mp3";
constexpr const char* kSparklePlist = "Phase1_color_completion.plist";
constexpr const char* kBibSparkleSound = "bib sparkle.mp3";

// The lists: tag, close button, entries, image, first tag, content height, and
// entry n's slide from spacing·n - endBelow - slideFrom up to spacing·n - endBelow.
constexpr Food_View::ListLayout kBibList{Food_View::kBibListTag,
                                         Food_View::kBibCloseTag,
                                         12,
                                         "FV_Bib%d_Thumb.png",
                                         300,
                                         1800,
                                         150,
                                         100,
                                         1550,
                                         &Food_View::BidAction};
// With these numbers entry 1 slides from -900 to 50 and entry 9 from -100 to 850, so the whole
// list starts below the content's lower edge and ends inside its height of 920.
constexpr Food_View::ListLayout kFoodList{
    Food_View::kFoodListTag, Food_View::kFoodCloseTag, 9, "FV_food%d.png", 400, 920, 100, 50, 950,
    &Food_View::FoodAction};

// The balloon's place on its string, per animal (string space, unscaled).
constexpr Vec2 kBalloonOnString[] = {{-20, 540}, {30, 560}, {-5, 545}, {5, 555}};

// Returns the effect id. A caller that loops a sound has to keep it, as it is the handle for
// stopping the loop.
unsigned play(const char* file, bool loop = false) {
    return eng::audio().playEffect(file, loop);
}

// Scales each axis by its own factor, so the picture stretches with the screen; nodes that must
// keep their proportions use eng::fm() on both axes instead.
eng::Ptr<eng::Sprite> spriteAt(const std::string& image, Vec2 at) {
    auto sprite = eng::Sprite::create(image);
    sprite->setScale(eng::fx(), eng::fy());
    sprite->setPosition(eng::designPoint(at));
    return sprite;
}

}  // namespace

eng::Ptr<eng::Scene> Food_View::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<Food_View> Food_View::create() {
    return eng::createBuilt<Food_View>();
}

// Fails only when the settings panel cannot be made. The panel comes before the rest because the
// button helpers use settingPannel_ without a null check.
bool Food_View::init() {
    // Has to come before the level creates its first node; later it would also drop the images
    // loaded here.
    eng::textureCache().removeAll();
    manage_lavel = true;
    go_to_page1 = true;
    kit::showCarrying(this, [this] { return draggingFood_; });
    moodSoundsAllowed_ = true;
    auto panel = SettingPannel::create();
    if (!panel) return false;
    settingPannel_ = panel.get();
    addChild(panel, 50000);
    kit::publish(Food_Viewsp, settingPannel_);
    // Runs the completion effect once out of sight. Its sound is ended by the stopAllEffects()
    // below, which must in turn stay before the opening voice or it would cut that off too.
    ToolCompleted(kFarAway);
    wipeVoicePlayed_ = false;
    eng::audio().stopAllEffects();

    buildScene();
    play(eng::random().next() % 2 == 1 ? "baby is hungry let's feed some food for baby.mp3"
                                       : kHungryVoice);
    setTouchEnabled(true);
    // At 2 the next opening of the bib list speaks its prompt and the next bib earns a compliment,
    // so both happen the first time.
    bibVoiceCounter_ = 2;
    foodDragAllowed_ = true;
    // The dirt starts at opacity 0, which already meets the clean-face test in moveTissue. Without
    // this flag, picking up the tissue before any meal would complete the Face task on the first
    // move.
    faceClean_ = true;
    restartMoodTimers();
    scheduleOnce(&Food_View::SpecialEyeBlink, 0.5f);
    return true;
}

// ---- build -------------------------------------------------------------------------------------

void Food_View::buildScene() {
    // This sprite stays hidden; only its bounding box is used, as the target moveMilk tests the
    // carried bottle against.
    auto mouth = eng::Sprite::create("phase4_Close_button.png");
    mouth->setScale(eng::fm());
    mouth->setPosition(eng::designPoint({404, 502}));
    mouth->setVisible(false);
    mouthTarget_ = mouth.get();
    addChild(mouth, 50);

    // Background, chair, baby, table and tableware share z 0, so their layering rests on the order
    // of these calls. buildBaby() must also precede buildBoneSprites(), which attaches its sprites
    // to baby_.
    addChild(spriteAt("FV_backgrounds_ipad.png", {384, 512}), 0);  // the screen's centre
    addChild(spriteAt("FV_Chair.png", {399, 350}), 0);
    buildBaby();
    buildBoneSprites();
    addChild(spriteAt("FV_table_ipad.png", {384, 160}), 0);
    addChild(spriteAt("FV_spoon1.png", {136, 177}), 0);
    addChild(spriteAt("FV_spoon2.png", {142, 129}), 0);
    addChild(spriteAt("FV_food_dis.png", {375, 217}), 0);
    buildSideButtons();

    auto cup = spriteAt("FV_hot_cocoa_straw_1.png", kCupAt);
    // The pivot lies off centre and near the bottom, so kCupAt names that point of the picture and
    // not its middle.
    cup->setAnchorPoint({0.68f, 0.1f});
    cup->setVisible(false);
    cup_ = cup.get();
    addChild(cup, 25);

    buildMainPanel();

    // Until a food is chosen, the dish's node is this one, placed out of reach; DummyFoodChange
    // takes it away when the first chosen food lands.
    auto food = spriteAt(numbered("FV_food%d.png", 2), kFarAway);
    addChild(food, 20, kFirstDishFoodTag);
    dishFoodTag_ = kFirstDishFoodTag;
}

void Food_View::buildBaby() {
    auto baby = eng::SkeletonNode::create("happy-birthday.json", "happy-birthday.atlas", 1);
    baby_ = baby.get();
    baby_->setPosition(eng::designPoint({400, 150}));
    baby_->setScale(0.6f * eng::fx(), 0.6f * eng::fy());
    // The setup pose is restored before an animation starts, so that bones and slots the new
    // animation does not key keep nothing from an earlier one.
    baby_->setToSetupPose();
    baby_->setAnimation(kTrack, "happy_idle", true);
    addChild(baby, 0);
}

// Positions given to AttachBone are relative to the named bone, and the sprites' boxes are
// compared in the skeleton's space. That is why the move handlers convert the touch with
// baby_->convertToNodeSpace first.
void Food_View::buildBoneSprites() {
    constexpr float kCheekX[] = {115, -100};
    // Index 0 is the cheek at x 115, index 1 the mirrored one at -100. Both stay transparent until
    // a meal fades them in.
    for (std::size_t i = 0; i < dirt_.size(); ++i) {
        BoneSprite* dirt = BoneSprite::create("FV_foodDirt.png", baby_).get();
        dirt->AttachBone("face", kCheekX[i], 65);
        dirt->setFlippedX(i == 1);
        dirt->setOpacity(0);
        dirt_[i] = dirt;
    }

    auto particle = eng::ParticleNode::create("EatingParticle.plist");
    particle->setPosition(eng::designPoint(kEatingParticleAt));
    particle->setVisible(false);
    eatingParticle_ = particle.get();
    addChild(particle, 0);

    // Serves twice: it shows the drinking animation, and its box, even while hidden, is the mouth
    // area that moveFood tests the food against.
    bottleAtMouth_ = BoneSprite::create("FV_milkBottle1.png", baby_).get();
    bottleAtMouth_->AttachBone("face", 10, 65);
    bottleAtMouth_->setVisible(false);

    bib_ = BoneSprite::create("FV_Bib1.png", baby_).get();
    bib_->AttachBone("body", 0, 210);
    bib_->SetOffsetRotation(90);

    // The anchor at the lower end makes the string turn about the point where the hand holds it.
    string_ = BoneSprite::create("FV_balloon_string.png", baby_).get();
    string_->AttachBone("right happy lower arm copy", 135, -5);
    string_->setAnchorPoint({0.5f, 0});
    string_->SetOffsetRotation(20);

    // As a child of the string, the balloon follows the arm without any code of its own, and its
    // position is in string space.
    auto balloon = eng::Sprite::create("Ballon0.png");
    balloon->setPosition(kBalloonOnString[0]);
    balloon_ = balloon.get();
    string_->addChild(balloon);
}

// Builds the bottle and the tissue box from one table. Each row holds references to the pointer
// members, so the loops fill milkButton_, tissueMenu_ and the others directly.
void Food_View::buildSideButtons() {
    struct Side {
        const char* button;
        Vec2 at;
        void (Food_View::*action)(eng::MenuItem*);
        const char* inHand;
        eng::MenuItemImage*& item;
        MenuTouchDown2*& menu;
        eng::Sprite*& carried;
    };
    const Side sides[] = {
        {"FV_milk_bottle1.png",
         {729, 364},
         &Food_View::MilkAction,
         "FV_milk_bottle.png",
         milkButton_,
         milkMenu_,
         bottleInHand_},
        {"tissueBox.png",
         {670, 199},
         &Food_View::TissueAction,
         "tissueBig.png",
         tissueButton_,
         tissueMenu_,
         tissueInHand_},
    };
    for (const Side& side : sides) {
        // The action is copied into the callback because the table is local and gone by the time
        // the button is pressed.
        auto item = eng::MenuItemImage::create(
            side.button, side.button,
            [this, action = side.action](eng::MenuItem* pressed) { (this->*action)(pressed); });
        side.item = item.get();
        auto menu = MenuTouchDown2::create({item});
        menu->setPosition(eng::designPoint(side.at));
        side.menu = menu.get();
        addChild(menu, 0);
    }
    // Carried with the finger at their lower edge; out of sight until picked up.
    for (const Side& side : sides) {
        auto carried = eng::Sprite::create(side.inHand);
        carried->setAnchorPoint({0.5f, 0});
        kit::park(carried.get());
        side.carried = carried.get();
        // Above the dish food at 20, so a carried thing passes in front of it.
        addChild(carried, 25);
    }
}

void Food_View::buildMainPanel() {
    addChild(spriteAt("FV_penal.png", {87, 514}), 0, kPanelTag);

    std::vector<eng::Ptr<eng::MenuItem>> buttons;
    for (int i = 0; i < static_cast<int>(mainButtons_.size()); ++i) {
        const std::string image = numbered("FV_MainPanelBtn%d.png", i);
        auto button = eng::MenuItemImage::create(
            image, image, [this](eng::MenuItem* item) { MainPanelAction(item); });
        button->setScale(eng::fm());
        // MainPanelAction subtracts kFirstMainButtonTag again to get the index back, so the order
        // of the images and the cases of its switch must agree.
        button->setTag(kFirstMainButtonTag + i);
        // Positions run downwards from the menu at y 730: button 2 sits 280 lower, at design y
        // 450.
        button->setPosition(0, -140 * static_cast<float>(i) * eng::fy());
        mainButtons_[static_cast<std::size_t>(i)] = button.get();
        buttons.push_back(button);
    }
    auto menu = eng::Menu::createWithArray(buttons);
    menu->setPosition(eng::designPoint({88, 730}));
    addChild(menu, 0, kMainMenuTag);

    constexpr struct {
        const char* image;
        Vec2 at;
        int tag;
    } kCaps[] = {{"ssss.png", {87, 217}, 10002}, {"aaaa.png", {87, 804}, 10003}};
    for (const auto& cap : kCaps) {
        auto item = eng::MenuItemImage::create(cap.image, cap.image);
        item->setScale(eng::fx(), eng::fy());
        auto menu = eng::Menu::create({item});
        menu->setPosition(eng::designPoint(cap.at));
        addChild(menu, 2, cap.tag);
    }
    buildCloseButton(kBibCloseTag, &Food_View::BibCloseAction);
    buildCloseButton(kFoodCloseTag, &Food_View::FoodCloseAction);
}

// Made once per list and kept at scale 0 while the list is closed. The tag goes on the menu and
// not on the item, which is why closeButton() looks for the menu's first child.
void Food_View::buildCloseButton(int tag, void (Food_View::*action)(eng::MenuItem*)) {
    auto close =
        eng::MenuItemImage::create("FV_Closebutton.png", "FV_Closebutton.png",
                                   [this, action](eng::MenuItem* item) { (this->*action)(item); });
    close->setScale(0);
    close->setAnchorPoint({0.1f, 0.1f});
    // The turns add up to zero (-15 + 30 - 15), so the endless sway does not drift. It carries no
    // kPopTag, so it survives when a pop is stopped.
    close->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateBy::create(0.5f, -15), eng::RotateBy::create(1, 30),
                               eng::RotateBy::create(0.5f, -15)})));
    auto menu = eng::Menu::create({close});
    menu->setPosition(eng::designPoint({139, 791}));
    addChild(menu, 2, tag);
}

// ---- touches -----------------------------------------------------------------------------------

void Food_View::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    // Cheering up stops the mood timers for as long as the finger is down; endTouch starts them
    // again.
    for (const eng::Touch* touch : touches) {
        lastTouch_ = convertToNodeSpace(touch->location());
        cheerUp();
        tryFoodDrag(lastTouch_);
    }
}

// Returns true when a drag starts. That needs a food that is not yet eaten, no drag under way and
// no milk bottle out of its place, since MilkAction withdraws foodDragAllowed_ until the bottle is
// home.
bool Food_View::tryFoodDrag(eng::Vec2 point) {
    eng::Node* food = dishFood();
    if (draggingFood_ || !foodDragAllowed_ || foodEaten_ || !food ||
        !food->boundingBox().containsPoint(point)) {
        return false;
    }
    draggingFood_ = true;
    play(kTapSound);
    // Keeps the tissue, bottle and panel from being used during the drag; eatFood or returnFood
    // enables them again.
    BtnDisble();
    return true;
}

void Food_View::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        Vec2 point = convertToNodeSpace(touch->location());
        // The same finger position in the skeleton's space, needed for the boxes of sprites
        // attached to bones.
        Vec2 inBaby = baby_->convertToNodeSpace(touch->location());
        if (draggingFood_) moveFood(point, inBaby);
        if (carryingMilk_) moveMilk(point);
        if (carryingTissue_) moveTissue(point, inBaby);
    }
}

// Here the finger's point has to lie in the mouth area, not merely the food's box. On contact
// eatFood clears draggingFood_, so later moves leave the food alone.
void Food_View::moveFood(eng::Vec2 point, eng::Vec2 inBaby) {
    eng::Node* food = dishFood();
    if (!food) return;
    food->setPosition(point);
    if (bottleAtMouth_->boundingBox().containsPoint(inBaby)) eatFood(food);
}

// Timeline in seconds: from 0 to 1 the food shrinks into the mouth, from 0.7 to 1 the dirt
// appears, at 0.5 the crumbs and the eating sound start and at 1.5 Hide_Par ends them. The eating
// face loops until 1.5, then a happy blink follows and the idle is queued.
void Food_View::eatFood(eng::Node* food) {
    draggingFood_ = false;
    // Blocks another drag of the same food; DummyFoodChange clears it for the next one.
    foodEaten_ = true;
    // The eating sound has the stage from here on; Hide_Par allows mood sounds again.
    moodSoundsAllowed_ = false;
    stopMoodSound();
    // The food may still be gliding back to the dish from an earlier drag, and that move would
    // pull against this one.
    food->stopAllActions();
    food->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(1, eng::designPoint(kMealEnd)),
                             call([this] { BtnEnable(); }), eng::ScaleTo::create(1, 0)}),
         // Out of reach once eaten: a scale-0 box still holds its own corner point.
         call([food] { kit::park(food); })}));
    for (BoneSprite* dirt : dirt_) {
        dirt->runAction(
            eng::Sequence::create({eng::DelayTime::create(0.7f), eng::FadeTo::create(0.3f, 255)}));
    }
    react({{&Food_View::eatingExpression, 1, 1.5f},
           {&Food_View::final_happy_eyeblinkExpression, 0, 1.5f},
           {&Food_View::happy_idleExpression, 3, 0}});
    runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), call([this] { Show_par(); }),
                                     eng::DelayTime::create(1), call([this] { Hide_Par(); })}));
    // From now on moveTissue may finish the face.
    faceClean_ = false;
}

// After the milk is drunk the bottle can still be carried about, but milkDrunk_ keeps it from
// being drunk twice.
void Food_View::moveMilk(eng::Vec2 point) {
    bottleInHand_->setPosition(point);
    if (!milkDrunk_ && bottleInHand_->boundingBox().intersectsRect(mouthTarget_->boundingBox())) {
        drinkMilk();
    }
}

void Food_View::drinkMilk() {
    // With the flag down, lifting the finger while the baby drinks neither sends the bottle home
    // nor makes the baby sad; MilkCompleted raises it again afterwards.
    carryingMilk_ = false;
    moodSoundsAllowed_ = false;
    stopMoodSound();
    bottleInHand_->setVisible(false);
    bottleAtMouth_->setVisible(true);
    // Five frames of 0.2 s, so MilkCompleted runs after one second and stops the looping suck
    // sound started below.
    bottleAtMouth_->runAction(
        eng::Sequence::create({eng::Animate::create(frames("FV_milkBottle%d.png", 1, 5, 0.2f)),
                               call([this] { MilkCompleted(); })}));
    milkSuckId_ = play("milk suck.mp3", true);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.3f), expression(&Food_View::milk_drinkExpression, 0)}));
}

// The tissue is held at its lower edge, so the wiping area is a 100 by 100 square that starts 100
// above the finger, in skeleton space.
void Food_View::moveTissue(eng::Vec2 point, eng::Vec2 inBaby) {
    tissueInHand_->setPosition(point);
    const eng::Rect wipe{inBaby.x, inBaby.y + 100, 100, 100};
    wipeCheek(dirt_[1], wipe);  // left cheek first
    wipeCheek(dirt_[0], wipe);
    if (!faceClean_ && dirt_[0]->getOpacity() <= 39 && dirt_[1]->getOpacity() <= 39) {
        finishFace();
    }
}

// Each move over a cheek takes 5 off its opacity. From 255 it takes 41 moves to reach 50; the next
// one sets 39, which moveTissue counts as clean, and lets the rest fade out by itself.
void Food_View::wipeCheek(BoneSprite* dirt, const eng::Rect& wipe) {
    if (!wipe.intersectsRect(dirt->boundingBox())) return;
    const int opacity = dirt->getOpacity();
    if (opacity > 50) {
        dirt->setOpacity(static_cast<std::uint8_t>(opacity - 5));
        Tissue_SoundOn();
    } else if (opacity > 40) {
        // A fade-in left from the last meal would bring the dirt back.
        dirt->stopAllActions();
        dirt->setOpacity(39);
        dirt->runAction(eng::FadeTo::create(0.3f, 0));
    }
}

void Food_View::finishFace() {
    // Set first, because the opacities still meet the clean test on the next move and the face
    // would be finished again and again. A new meal clears it.
    faceClean_ = true;
    complete(Task::Face);
    play("fresh .mp3");
    ToolCompleted(kEatingParticleAt);
}

void Food_View::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) endTouch(touch);
}

// A cancelled touch counts as lifted; otherwise a carried thing would stay hanging where it was.
void Food_View::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    onTouchesEnded(touches);
}

// If the food reached the mouth, draggingFood_ is already false, so it is neither sent back nor
// mourned. The timers start anew from the moment the finger is lifted.
void Food_View::endTouch(const eng::Touch* touch) {
    lastTouch_ = convertToNodeSpace(touch->location());
    if (draggingFood_) {
        draggingFood_ = false;
        returnFood();
        sadReaction();
    }
    Reset_Flag();
    mood_ = 1;
    restartMoodTimers();
}

// The buttons come back only once the food has landed on the dish, after 0.5 s.
void Food_View::returnFood() {
    eng::Node* food = dishFood();
    if (!food) return;
    food->runAction(eng::Sequence::create(
        {eng::EaseBackOut::create(eng::MoveTo::create(0.5f, eng::designPoint(kDishAt))),
         call([this] { BtnEnable(); })}));
}

// Lets the sad face play for 1.1 s before the pose is reset to the happy idle.
void Food_View::sadReaction() {
    runAction(
        eng::Sequence::create({expression(&Food_View::no_eating_sadExpression, 0),
                               eng::DelayTime::create(1.1f), call([this] { ResetCharacter(); })}));
}

// Sends carried things home. The flag falls first, the thing glides back in 0.5 s and hides, and
// only then does its close step enable the buttons. An undrunk bottle also makes the baby sad.
void Food_View::Reset_Flag() {
    if (carryingMilk_) {
        carryingMilk_ = false;
        bottleInHand_->runAction(
            eng::Sequence::create({eng::MoveTo::create(0.5f, eng::designPoint(kMilkHome)),
                                   eng::Hide::create(), call([this] { Milk_Close_Animation(); })}));
        if (!milkDrunk_) sadReaction();
    }
    if (carryingTissue_) {
        carryingTissue_ = false;
        tissueInHand_->runAction(eng::Sequence::create(
            {eng::MoveTo::create(0.5f, eng::designPoint(kTissueHome)), eng::Hide::create(),
             call([this] { Tissue_Close_Animation(); })}));
    }
}

// ---- milk and tissue ---------------------------------------------------------------------------

void Food_View::MilkAction(eng::MenuItem*) {
    Milk_Open_Animation();
    carryingMilk_ = true;
    play(kTapSound);
    foodDragAllowed_ = false;
    bottleInHand_->stopAllActions();
    bottleInHand_->setVisible(true);
    bottleInHand_->setPosition(eng::designPoint(kMilkHome));
    bottleInHand_->runAction(feeding::squash(eng::fm(), eng::fm()));
}

// The spoken hint comes once per level; a later press only cuts it off if it is still running. An
// id of 0 means it has not been played.
void Food_View::TissueAction(eng::MenuItem*) {
    if (wipeVoiceId_) eng::audio().stopEffect(wipeVoiceId_);
    if (!wipeVoicePlayed_) {
        wipeVoicePlayed_ = true;
        wipeVoiceId_ = play("let's wipe the face .mp3");
    }
    Tissue_Open_Animation();
    carryingTissue_ = true;
    play(kTapSound);
    tissueInHand_->stopAllActions();
    tissueInHand_->setVisible(true);
    tissueInHand_->setPosition(eng::designPoint(kTissueHome));
    tissueInHand_->runAction(feeding::squash(eng::fx(), eng::fy()));
}

// Nothing is counted: a single BtnEnable undoes any number of these calls. The list openers call
// viewPannel() afterwards, so it must come after this.
void Food_View::BtnDisble() {
    milkMenu_->setEnabled(false);
    tissueMenu_->setEnabled(false);
    for (eng::MenuItem* button : mainButtons_) button->setEnabled(false);
    settingPannel_->tabtool();
}

// A caller that ends a popup has to set popup_ to None beforehand, or this call does nothing.
void Food_View::BtnEnable() {
    // Under an open popup the buttons wait for the popup's return.
    if (popup_ != Popup::None) return;
    milkMenu_->setEnabled(true);
    tissueMenu_->setEnabled(true);
    for (eng::MenuItem* button : mainButtons_) button->setEnabled(true);
    settingPannel_->viewPannel();
}

void Food_View::Milk_Open_Animation() {
    milkMenu_->setVisible(false);
    BtnDisble();
}

// Apart from init(), the only place that allows food drags again after the bottle was taken.
void Food_View::Milk_Close_Animation() {
    milkMenu_->setVisible(true);
    foodDragAllowed_ = true;
    BtnEnable();
}

// Unlike the bottle's button, the box stays visible and only changes to its empty picture while
// the tissue is out.
void Food_View::Tissue_Open_Animation() {
    tissueButton_->setNormalImage("tissueBoxEmpty.png");
    tissueButton_->setSelectedImage("tissueBoxEmpty.png");
    BtnDisble();
}

void Food_View::Tissue_Close_Animation() {
    tissueButton_->setNormalImage("tissueBox.png");
    tissueButton_->setSelectedImage("tissueBox.png");
    BtnEnable();
}

// wipeCheek calls this on many moves in a row; the busy flag lets one paper sound finish before
// the next starts.
void Food_View::Tissue_SoundOn() {
    if (wipeSoundBusy_) return;
    wipeSoundBusy_ = true;
    runAction(eng::Sequence::create(
        {SoundAction::create("tissue paper.mp3", 0.26f), call([this] { Tissue_SoundOff(); })}));
}

void Food_View::Tissue_SoundOff() {
    wipeSoundBusy_ = false;
}

// ---- eating and drinking -----------------------------------------------------------------------

void Food_View::Show_par() {
    eatingParticle_->setVisible(true);
    // A second meal starts before the first one's sound stopped: one loop at a time.
    if (eatingSoundId_) eng::audio().stopEffect(eatingSoundId_);
    eatingSoundId_ = play("eating.mp3", true);
}

// Ends the meal 1.5 s after the food reached the mouth. The Food task counts here, not when a food
// is chosen from the list.
void Food_View::Hide_Par() {
    moodSoundsAllowed_ = true;
    eatingParticle_->setVisible(false);
    eng::audio().stopEffect(eatingSoundId_);
    complete(Task::Food);
    constexpr const char* kPraise[] = {"delicious .mp3", "tasty .mp3", "baby is liking it .mp3"};
    play(kPraise[eng::random().next() % 3]);
}

// Drinking is over: the Milk task counts, and the used bottle goes home through the same path as
// one that was let go. The first expression is queued once (type 2), the idle behind it as a loop
// (type 3).
void Food_View::MilkCompleted() {
    moodSoundsAllowed_ = true;
    react({{&Food_View::final_happy_eyeblinkExpression, 2, 0},
           {&Food_View::happy_idleExpression, 3, 0}});
    complete(Task::Milk);
    // Must be set before Reset_Flag() below, which would otherwise play the sad reaction.
    milkDrunk_ = true;
    eng::audio().stopEffect(milkSuckId_);
    carryingMilk_ = true;  // so that Reset_Flag brings the bottle home
    bottleAtMouth_->setVisible(false);
    // Bottle and button keep these pictures for the rest of the level, since nothing sets the old
    // ones again.
    bottleInHand_->setTexture("FV_milk_bottle3.png");
    bottleInHand_->setVisible(true);
    milkButton_->setNormalImage("FV_milk_bottle2.png");
    milkButton_->setSelectedImage("FV_milk_bottle2.png");
    ToolCompleted(kSparkleAtMouth);
    Reset_Flag();
}

void Food_View::ToolCompleted(eng::Vec2 designPoint) {
    play("particle.mp3");
    // A scale of 0 selects the separate x and y factors in addParticle.
    addParticle("Tool_Completion_New.plist", designPoint, 0, 0);
}

// A positive scale applies to both axes; 0 or less takes the screen factors instead. When a
// texture is passed, the particles show that picture, such as the bib or balloon just chosen.
void Food_View::addParticle(const char* file, eng::Vec2 designPoint, float scale, int z,
                            const std::string& texture) {
    auto particle = eng::ParticleNode::create(file);
    if (scale > 0) {
        particle->setScale(scale);
    } else {
        particle->setScale(eng::fx(), eng::fy());
    }
    particle->setPosition(eng::designPoint(designPoint));
    if (!texture.empty()) particle->setTexture(eng::textureCache().addImage(texture));
    addChild(particle, z);
}

// ---- main panel --------------------------------------------------------------------------------

void Food_View::MainPanelAction(eng::MenuItem* item) {
    // This stops the mood timers. The list openers start them again, while the popups leave them
    // off until they close.
    cheerUp();
    switch (item->getTag() - kFirstMainButtonTag) {
        case 0:
            openBalloonPopup();
            break;
        case 1:
            openBibList();
            break;
        case 2:
            openFoodList();
            break;
        case 3:
            openMilkShakePopup();
            break;
        default:
            break;
    }
}

// popup_ has to be set before cancelTimers(), which reads it to decide which poll to schedule
// after removing the other callbacks.
void Food_View::openBalloonPopup() {
    play(kTapSound);
    addChild(Animal_Toy::create(), kPopupZ);
    BallonClose = 0;
    popup_ = Popup::Balloon;
    cancelTimers();
    BtnDisble();
}

void Food_View::openMilkShakePopup() {
    play(kTapSound);
    BtnDisble();
    addChild(MilkShake::create(), kPopupZ);
    MilkShakeDone = 0;
    // As with the balloon, this must precede cancelTimers(), or the popup's end would not be
    // noticed.
    popup_ = Popup::MilkShake;
    cancelTimers();
}

void Food_View::openBibList() {
    BtnDisble();
    // Gives the settings panel back after BtnDisble() put it away: under a list only the level's
    // own buttons stay disabled.
    settingPannel_->viewPannel();
    restartMoodTimers();
    play(kTapSound);
    if (bibVoiceCounter_ == 2) play("select baby's apron.mp3");
    shrinkMainButtons();
    buildList(kBibList);
}

void Food_View::openFoodList() {
    play(kTapSound);
    restartMoodTimers();
    play(kHungryVoice);
    BtnDisble();
    shrinkMainButtons();
    buildList(kFoodList);
    settingPannel_->viewPannel();
}

void Food_View::shrinkMainButtons() {
    for (eng::MenuItem* button : mainButtons_) button->runAction(eng::ScaleTo::create(0.3f, 0));
}

// Needs the menu that buildMainPanel() made for this tag; there is no check for a missing one.
eng::MenuItem* Food_View::closeButton(int closeTag) const {
    return static_cast<eng::MenuItem*>(getChildByTag(closeTag)->getChildren().front().get());
}

// Grows the button from 0, or restarts a pop in progress. Only the tagged action is stopped, so
// the sway goes on.
void Food_View::popCloseButton(int closeTag) {
    eng::MenuItem* close = closeButton(closeTag);
    close->stopActionByTag(kPopTag);
    auto pop = eng::Sequence::create(
        {eng::ScaleTo::create(0.2f, 0.2f * eng::fm()), eng::ScaleTo::create(0.2f, eng::fm())});
    pop->setTag(kPopTag);
    close->runAction(pop);
}

// Replaces a list with the same tag and lets its entries slide in for one second. Tags count up
// from firstTag, so bib 12 gets 311.
void Food_View::buildList(const ListLayout& layout) {
    removeChildByTag(layout.tag);
    popCloseButton(layout.closeTag);
    auto list = eng::ScrollView::create({150 * eng::fx(), 600 * eng::fy()});
    list->setDirection(eng::ScrollView::Direction::Vertical);
    list->setContentSize({150 * eng::fx(), layout.contentHeight * eng::fy()});
    list->setPosition(eng::designPoint({10, 220}));
    for (int n = 1; n <= layout.count; ++n) {
        auto entry = eng::MenuItemImage::create(
            numbered(layout.image, n), numbered(layout.image, n),
            [this, action = layout.action](eng::MenuItem* item) { (this->*action)(item); });
        entry->setScale(eng::fm());
        entry->setTag(layout.firstTag - 1 + n);
        // For bib 12 this is 150 * 12 - 100 = 1700, and the slide starts 1550 lower, at 150.
        const float endY = layout.spacing * static_cast<float>(n) - layout.endBelow;
        entry->setPosition(eng::designPoint({75, endY - layout.slideFrom}));
        entry->runAction(eng::MoveTo::create(1, eng::designPoint({75, endY})));
        // Each entry has a menu of its own at the container's origin, so entry positions are
        // container positions and scroll along with it.
        auto menu = MenuTouchDown::create({entry});
        menu->setPosition(0, 0);
        list->getContainer()->addChild(menu);
    }
    addChild(list, 2, layout.tag);
}

// Entries scrolled out of the window still exist in the container, so the list actions ask here
// first. Both limits are exclusive, and lastTouch_ dates from the last touch that began or ended,
// not from a move.
bool Food_View::inListBand() const {
    return lastTouch_.y > kBandLow * eng::fy() && lastTouch_.y < kBandHigh * eng::fy();
}

void Food_View::closeList(int listTag, int closeTag) {
    play(kTapSound);
    removeChildByTag(listTag);
    for (eng::MenuItem* button : mainButtons_) {
        button->runAction(eng::ScaleTo::create(0.3f, eng::fm()));
    }
    eng::MenuItem* close = closeButton(closeTag);
    // A pop still running would scale the button up again after it is set to 0.
    close->stopActionByTag(kPopTag);
    close->setScale(0);
    BtnEnable();
}

void Food_View::BibCloseAction(eng::MenuItem*) {
    closeList(kBibListTag, kBibCloseTag);
}

void Food_View::FoodCloseAction(eng::MenuItem*) {
    closeList(kFoodListTag, kFoodCloseTag);
}

// Dips to a fifth of the size in 0.2 s and returns in `back` seconds.
void Food_View::popEntry(eng::MenuItem* entry, float back) {
    // Only an earlier pop stops: the entry's slide into the list goes on.
    entry->stopActionByTag(kPopTag);
    auto pop = eng::Sequence::create(
        {eng::ScaleTo::create(0.2f, 0.2f * eng::fm()), eng::ScaleTo::create(back, eng::fm())});
    pop->setTag(kPopTag);
    entry->runAction(pop);
}

// Going through world space accounts for how far the list is scrolled. The picture hops 200 high
// in 0.5 s, and `then` runs once it has landed.
void Food_View::flyFromEntry(eng::MenuItem* entry, const std::string& image, eng::Vec2 to,
                             void (Food_View::*then)()) {
    Vec2 from = convertToNodeSpace(entry->getParent()->convertToWorldSpace(entry->getPosition()));
    auto flying = eng::Sprite::create(image);
    flying->setScale(eng::fx(), eng::fy());
    flying->setPosition(from);
    flying->runAction(
        eng::Sequence::create({eng::JumpTo::create(0.5f, eng::designPoint(to), 200 * eng::fy(), 1),
                               eng::Hide::create(), call([this, then] { (this->*then)(); })}));
    addChild(flying, 20);
}

// The task counts at the press, but the bib changes only when the picture lands. ChangeBib reads
// chosenBib_ at that moment, so after two quick picks both landings show the later bib.
void Food_View::BidAction(eng::MenuItem* item) {
    if (!inListBand()) return;
    cheerUp();
    restartMoodTimers();
    complete(Task::Bib);
    play(kTapSound);
    chosenBib_ = item->getTag() - kFirstBibTag;
    popEntry(item, 0.5f);
    flyFromEntry(item, numbered("FV_Bib%d.png", chosenBib_ + 1), kBibLands, &Food_View::ChangeBib);
    // Speaks on every third bib: a compliment sets the counter to 0, the next two picks raise it
    // to 1 and 2, and the one after that is praised again.
    if (bibVoiceCounter_ == 2) {
        bibVoiceCounter_ = 0;
        constexpr const char* kCompliments[] = {"aw thay are so different .mp3", "lovely .mp3",
                                                "great color .mp3", "great 1 .mp3"};
        play(kCompliments[eng::random().next() % 4]);
    } else {
        ++bibVoiceCounter_;
    }
}

void Food_View::ChangeBib() {
    const std::string image = numbered("FV_Bib%d.png", chosenBib_ + 1);
    bib_->setTexture(image);
    play(kBibSparkleSound);
    addParticle(kSparklePlist, kBibLands, eng::fy(), 10000, image);
}

// Completes no task, because the food has yet to be eaten. DummyFoodChange puts it on the dish
// when it lands.
void Food_View::FoodAction(eng::MenuItem* item) {
    if (!inListBand()) return;
    cheerUp();
    restartMoodTimers();
    chosenFood_ = item->getTag() - kFirstFoodTag;
    play(kTapSound);
    popEntry(item, 0.2f);
    flyFromEntry(item, numbered("FV_food%d.png", chosenFood_ + 1), kDishAt,
                 &Food_View::DummyFoodChange);
}

void Food_View::DummyFoodChange() {
    if (eng::Node* old = dishFood()) {
        // Its meal or return must not go on to touch a removed node.
        old->stopAllActions();
        old->setPosition(eng::designPoint(kRemovedFoodAt));
        removeChild(old);
    }
    // Each food gets a fresh tag, so a lookup by tag cannot meet an earlier one.
    ++dishFoodTag_;
    foodEaten_ = false;
    addChild(spriteAt(numbered("FV_food%d.png", chosenFood_ + 1), kDishAt), 20, dishFoodTag_);
}

// ---- popups ------------------------------------------------------------------------------------

void Food_View::BallonChange(float) {
    // Runs as a poll until the popup reports 1. Closing it completes the task even if the same
    // balloon was kept; only a different one brings a reaction.
    if (BallonClose != 1) return;
    BallonClose = 0;
    // Must come before the next two calls, which both return early while a popup is marked open.
    popup_ = Popup::None;
    BtnEnable();
    restartMoodTimers();
    complete(Task::Balloon);
    if (WhichBallon != currentBalloon_) takeBalloon(WhichBallon);
    unschedule(&Food_View::BallonChange);
}

// Plays one of two happy reactions at random and swaps the picture. A number without an entry in
// kBalloonOnString still changes the picture but keeps the old position.
void Food_View::takeBalloon(int balloon) {
    currentBalloon_ = balloon;
    if (eng::random().next() % 2 == 1) {
        react({{&Food_View::final_happyExpression, 0, 1.5f},
               {&Food_View::happy_idleExpression, 3, 0}});
    } else {
        react({{&Food_View::final_happy_eyeblinkExpression, 1, 1.5f},
               {&Food_View::happy_idleExpression, 3, 0}});
    }
    play(kBibSparkleSound);
    const std::string image = numbered("Ballon%d.png", balloon);
    addParticle(kSparklePlist, kBalloonSparkle, eng::fy(), 10000, image);
    balloon_->setTexture(image);
    if (balloon >= 0 && balloon < static_cast<int>(std::size(kBalloonOnString))) {
        balloon_->setPosition(kBalloonOnString[balloon]);
    }
}

// The buttons stay disabled after the popup is gone until the cup has left: 0.5 s wait, 1 s of
// drinking frames, 1 s of sliding out, so about 2.5 s.
void Food_View::ShowMilkShake(float) {
    if (MilkShakeDone != 1) return;
    popup_ = Popup::None;
    restartMoodTimers();
    complete(Task::MilkShake);
    unschedule(&Food_View::ShowMilkShake);
    react({{&Food_View::milk_drinkExpression, 1, 1.5f}, {&Food_View::happy_idleExpression, 1, 0}});
    // An earlier shake left the cup off to the right and on its last frame, so place and picture
    // are set back before it is shown.
    cup_->stopAllActions();
    cup_->setPosition(eng::designPoint(kCupAt));
    cup_->setTexture("FV_hot_cocoa_straw_1.png");
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.3f), SoundAction::create("sip.mp3", 1.22f)}));
    cup_->runAction(eng::Sequence::create(
        {eng::Show::create(), eng::DelayTime::create(0.5f),
         eng::Animate::create(frames("FV_hot_cocoa_straw_%d.png", 1, 5, 0.2f)),
         call([this] { ShowMilkShakeParticle(); }),
         eng::EaseBackOut::create(eng::MoveBy::create(1, {768 * eng::fx(), 0})),
         eng::Hide::create(), call([this] { BtnEnable(); })}));
    MilkShakeDone = 0;
}

void Food_View::ShowMilkShakeParticle() {
    ToolCompleted(kSparkleAtMouth);
}

// ---- completion --------------------------------------------------------------------------------

void Food_View::complete(Task task) {
    // May be called repeatedly for the same task; the flag simply stays set. finishing_ makes the
    // ending start once, however many activities are repeated afterwards.
    done_[static_cast<int>(task)] = true;
    if (finishing_) return;
    for (bool done : done_) {
        if (!done) return;
    }
    finishing_ = true;
    // Stops the mood timers so that no sad face or crying interrupts the closing second. If a
    // popup is open, its poll goes on.
    cancelTimers();
    runAction(
        eng::Sequence::create({expression(&Food_View::happy_idleExpression, 0),
                               eng::DelayTime::create(1), call([this] { Final_Particle(); })}));
}

void Food_View::Final_Particle() {
    settingPannel_->viewPannel();
    addParticle("Gift_View_Done_Particle.plist", {325, 1019}, eng::fm(), 100);
    completeLevel(kLevel);
    Food_Viewsp->AfterComletePhase();
}

// ---- mood --------------------------------------------------------------------------------------

void Food_View::cheerUp() {
    // Mood 1 is content, 2 sad and 3 crying. Only the last two need the pose reset, so a touch on
    // a content baby does not interrupt its animation.
    if (mood_ == 2 || mood_ == 3) {
        if (crying_) string_->CanUpdateRotation(true);  // crying froze the balloon string
        // Must be cleared before happy_idleExpression(), since express() ignores all but the cry
        // while it is set.
        crying_ = false;
        baby_->clearTrack(kTrack);
        baby_->setToSetupPose();
        happy_idleExpression(1);
    }
    stopMoodSound();
    cancelMoodTimers();
    mood_ = 1;
}

// Without a touch, faces change at 6 and 12 s from the happy set, the mood turns sad at 17, faces
// at 18 and 24 come from the sad set, and at 26 the crying starts.
void Food_View::restartMoodTimers() {
    // While a popup is open the baby waits: no timer may cry over its poll.
    if (popup_ != Popup::None) return;
    schedule(&Food_View::RandomExpression, 6);
    scheduleOnce(&Food_View::SadCharacter, 17);
    scheduleOnce(&Food_View::CharacterCry, 26);
}

void Food_View::cancelMoodTimers() {
    unschedule(&Food_View::RandomExpression);
    unschedule(&Food_View::SadCharacter);
    unschedule(&Food_View::CharacterCry);
}

// Removes all scheduled callbacks, the opening blink included, and then puts back the poll of an
// open popup, as its closing would otherwise go unnoticed.
void Food_View::cancelTimers() {
    unscheduleAllCallbacks();
    if (popup_ == Popup::Balloon) schedule(&Food_View::BallonChange, 0);
    if (popup_ == Popup::MilkShake) schedule(&Food_View::ShowMilkShake, 0);
}

// Changes no face by itself; the next RandomExpression, about a second later, picks from the sad
// set.
void Food_View::SadCharacter(float) {
    mood_ = 2;
}

// The timers are cancelled so that no RandomExpression clears the crying animation. It loops until
// cheerUp() ends it, and lifting the finger starts the timers again.
void Food_View::CharacterCry(float) {
    mood_ = 3;
    crying_ = true;
    cancelTimers();
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    crying_aniExpression(1);
}

void Food_View::SpecialEyeBlink(float) {
    if (mood_ == 2) {
        react({{&Food_View::Sad_idle_eyeblinkExpression, 0, 1.5f},
               {&Food_View::Normal_idelExpression, 3, 0}});
    }
    react({{&Food_View::happy_idle_eyeblinkExpression, 0, 1.5f},
           {&Food_View::happy_idleExpression, 3, 0}});
}

void Food_View::RandomExpression(float) {
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    struct Reaction {
        ReactionStep first, then;
    };
    static constexpr Reaction kHappyBlink{{&Food_View::happy_idle_eyeblinkExpression, 0, 1.5f},
                                          {&Food_View::happy_idleExpression, 3, 0}};
    // The plain blink stands in two of the five places, so it comes up twice as often as each
    // other face.
    static constexpr Reaction kHappy[] = {kHappyBlink,
                                          {{&Food_View::eyeball_rotation_happyExpression, 0, 2.5f},
                                           {&Food_View::happy_idleExpression, 3, 0}},
                                          kHappyBlink,
                                          {{&Food_View::final_happy_eyeblinkExpression, 0, 1.5f},
                                           {&Food_View::happy_idleExpression, 3, 0}},
                                          {{&Food_View::eyeball_rotation_ooppsExpression, 0, 2.5f},
                                           {&Food_View::happy_idleExpression, 3, 0}}};
    // The second step is empty and react() skips it; three of five sad draws give this plain idle.
    static constexpr Reaction kSadIdle{{&Food_View::Normal_idelExpression, 1, 0}, {}};
    static constexpr Reaction kSad[] = {{{&Food_View::Normal_idel_EBExpression, 0, 1.5f},
                                         {&Food_View::Normal_idelExpression, 3, 0}},
                                        {{&Food_View::eyeball_rotation_sadExpression, 0, 2.5f},
                                         {&Food_View::Normal_idelExpression, 3, 0}},
                                        kSadIdle,
                                        kSadIdle,
                                        kSadIdle};
    // The draw is taken modulo 5 and indexes either table, so both must keep five entries.
    static_assert(std::size(kHappy) == 5 && std::size(kSad) == 5);
    const unsigned r = eng::random().next() % 5;
    const Reaction& chosen = mood_ == 2 ? kSad[r] : kHappy[r];
    react({chosen.first, chosen.then});
}

void Food_View::ResetCharacter() {
    baby_->clearTrack(kTrack);
    baby_->setToSetupPose();
    happy_idleExpression(0);
}

// Turns the steps into one sequence: each starts its face, then waits if its wait is above 0. A
// step without a function is left out. The blink {0, 1.5} followed by idle {3, 0} plays once and
// queues the idle loop 1.5 s later.
void Food_View::react(std::initializer_list<ReactionStep> steps) {
    std::vector<eng::Ptr<eng::FiniteTimeAction>> sequence;
    for (const ReactionStep& step : steps) {
        if (!step.fn) continue;
        sequence.push_back(expression(step.fn, step.type));
        if (step.wait > 0) sequence.push_back(eng::DelayTime::create(step.wait));
    }
    runAction(eng::Sequence::create(std::move(sequence)));
}

// Delays the call until the sequence reaches it, so flags such as crying_ are checked then and not
// when the reaction is built.
eng::Ptr<eng::FiniteTimeAction> Food_View::expression(Expression fn, int type) {
    return call([this, fn, type] { (this->*fn)(type); });
}

void Food_View::stopMoodSound() {
    if (moodSoundId_) eng::audio().stopEffect(moodSoundId_);
}

// Types 0 and 1 replace the current animation at once, played once or looped. Type 3 queues a loop
// behind it, and 2, like other values, queues a single run.
void Food_View::playAnimation(const char* name, int type) {
    switch (type) {
        case 0:
        case 1:
            baby_->setAnimation(kTrack, name, type == 1);
            break;
        default:
            baby_->addAnimation(kTrack, name, type == 3, 0);
            break;
    }
}

// Handles sound first, then animation. While the baby cries, other faces are dropped whole. When
// mood sounds are not allowed, only the sound part is skipped and the animation still plays.
void Food_View::express(const ExpressionRow& row, int type) {
    if (crying_ && row.rule != SoundRule::Cry) return;
    switch (row.rule) {
        case SoundRule::StopOnly:
            if (moodSoundsAllowed_) stopMoodSound();
            break;
        case SoundRule::Play:
            if (moodSoundsAllowed_) {
                stopMoodSound();
                moodSoundId_ = play(row.sound);
            }
            break;
        // Ignores moodSoundsAllowed_, unlike Play.
        case SoundRule::Always:
            stopMoodSound();
            moodSoundId_ = play(row.sound);
            break;
        case SoundRule::Cry:
            // Holds the balloon string's angle during the crying; cheerUp() releases it.
            string_->CanUpdateRotation(false);
            if (moodSoundsAllowed_) {
                stopMoodSound();
                moodSoundId_ = play(row.sound, true);
            }
            break;
        // Leaves a running mood sound alone, so the face neither starts nor cuts one.
        case SoundRule::None:
            break;
    }
    playAnimation(row.animation, type);
}

// One row per expression: its animation and what it does with the mood sound.
#define FEEDING_EXPRESSION(Name, Animation, Rule, Sound)                        \
    void Food_View::Name(int type) {                                            \
        static constexpr ExpressionRow kRow{Animation, SoundRule::Rule, Sound}; \
        express(kRow, type);                                                    \
    }
// The idle, blink and eating rows use StopOnly, so returning to them ends the sound of the face
// before. A new expression needs a row here and a matching declaration in the class, as react()
// takes these functions by member pointer.
FEEDING_EXPRESSION(happy_idleExpression, "happy_idle", StopOnly, nullptr)
FEEDING_EXPRESSION(happy_idle_eyeblinkExpression, "happy_idle_eyeblink", StopOnly, nullptr)
FEEDING_EXPRESSION(eatingExpression, "eating", StopOnly, nullptr)
FEEDING_EXPRESSION(Sad_idle_eyeblinkExpression, "Sad_idle_eyeblink", StopOnly, nullptr)
FEEDING_EXPRESSION(Normal_idel_EBExpression, "Normal_idel_EB", StopOnly, nullptr)
FEEDING_EXPRESSION(Normal_idelExpression, "Normal_idel", StopOnly, nullptr)
FEEDING_EXPRESSION(eyeball_rotation_ooppsExpression, "eyeball_rotation_oopps", Play,
                   "eyeball_rotation_ooppss.mp3")
FEEDING_EXPRESSION(eyeball_rotation_happyExpression, "eyeball_rotation_happy", Play,
                   "eyeball_rotation_happy.mp3")
FEEDING_EXPRESSION(eyeball_rotation_sadExpression, "eyeball_rotation_sad", Play,
                   "eyeball_rotation_sad.mp3")
FEEDING_EXPRESSION(final_happyExpression, "final_happy", Play, "final happy.mp3")
FEEDING_EXPRESSION(final_happy_eyeblinkExpression, "final_happy_eyeblink", Always,
                   "final happy.mp3")
FEEDING_EXPRESSION(no_eating_sadExpression, "no_eating_sad", None, nullptr)
FEEDING_EXPRESSION(milk_drinkExpression, "milk_drink", None, nullptr)
FEEDING_EXPRESSION(crying_aniExpression, "crying_ani", Cry, "baby cry.mp3")
#undef FEEDING_EXPRESSION
