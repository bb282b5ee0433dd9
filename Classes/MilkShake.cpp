/*
 * Runs a drag-and-drop recipe in fixed steps: pour the milk, add the drawn sweets, stir with the
 * spoon, top with the whipper. A button hands over to pick(), the finger then moves the in-hand
 * sprite, and touching the cup's target box starts that thing's animation, whose end unlocks the
 * next step. The opacity of a thing's menu doubles as its lock, carrying_ tells what follows the
 * finger, and needed_ tells which sweets are still to come. ResetFlag() sends carried things home,
 * both after a lift and after a finished step.
 */
#include "Classes/MilkShake.h"

#include "Classes/Food_View.h"
#include "Classes/LevelKit.h"
#include "Classes/MenuTouchDown2.h"
#include "Classes/SoundAction.h"
#include "Classes/ZorderChange.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Random.h"
#include "engine/director/DesignCanvas.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleNode.h"
#include "engine/scene/ProgressBar.h"

#include <algorithm>
#include <string>

namespace {

using eng::Vec2;
using feeding::call;

// Counts the milk too, which takes one of the eight sweet numbers. GenerateRandom() draws with a
// mask of 7 and so depends on this being 8.
constexpr int kSweetCount = 8;
constexpr int kInHandZ = 25;
constexpr Vec2 kCupAt{380, 382};
constexpr Vec2 kMarkerAt{379, 491};
constexpr Vec2 kCupTargetAt{382, 430};
constexpr Vec2 kStarsAt{380, 419};
// Far above the picture: strip pictures that are not in the recipe stay here unseen, and the
// button of a used sweet is moved to a similar spot below.
constexpr Vec2 kParkedStrip{1000, 10000};
constexpr Vec2 kParkedButton{10000, 10000};
constexpr Vec2 kRecipeAt[] = {{223, 813}, {373, 813}, {523, 813}};

// How a thing's in-hand sprite ends its squash when picked up.
enum class EndScale { Canvas, Mean };

// One row per thing, in the order of the thing numbers, which start at 1. The button and in-hand
// images differ only for the milk.
struct ThingRow {
    const char* button;
    const char* inHand;
    Vec2 buttonAt;
    Vec2 home;  // where the in-hand sprite starts and returns to
    // The in-hand sprite is positioned by this point, so it is where the finger holds the image:
    // {0.5, 0} is the middle of the bottom edge.
    Vec2 anchor;
    // The opacity the button's menu starts with. Only the milk starts at kEnabled, so it is the
    // only thing that can be picked up first.
    std::uint8_t opacity;
    bool turns;  // carried turned over; it turns back upright on its way home
    EndScale end;
};

constexpr Vec2 kSweetAnchor{0.68f, 0.1f};
constexpr ThingRow kThings[] = {
    {"FV_candy1_Shelf.png",
     "FV_candy1_Shelf.png",
     {198, 674},
     {221, 645},
     kSweetAnchor,
     MilkShake::kDimmed,
     false,
     EndScale::Canvas},
    {"FV_candy2_Shelf.png",
     "FV_candy2_Shelf.png",
     {583, 676},
     {596, 649},
     kSweetAnchor,
     MilkShake::kDimmed,
     false,
     EndScale::Canvas},
    {"FV_candy3_Shelf.png",
     "FV_candy3_Shelf.png",
     {461, 520},
     {479, 487},
     kSweetAnchor,
     MilkShake::kDimmed,
     false,
     EndScale::Canvas},
    {"FV_candy4_Shelf.png",
     "FV_candy4_Shelf.png",
     {352, 672},
     {371, 648},
     kSweetAnchor,
     MilkShake::kDimmed,
     false,
     EndScale::Canvas},
    {"FV_milkShelf_thumb.png",
     "FV_candy5_Shelf.png",
     {585, 549},
     {602, 498},
     kSweetAnchor,
     MilkShake::kEnabled,
     true,
     EndScale::Canvas},
    {"FV_candy6_Shelf.png",
     "FV_candy6_Shelf.png",
     {181, 511},
     {198, 484},
     kSweetAnchor,
     MilkShake::kDimmed,
     false,
     EndScale::Canvas},
    {"FV_candy7_Shelf.png",
     "FV_candy7_Shelf.png",
     {312, 519},
     {337, 491},
     kSweetAnchor,
     MilkShake::kDimmed,
     false,
     EndScale::Canvas},
    {"FV_candy8_Shelf.png",
     "FV_candy8_Shelf.png",
     {462, 670},
     {479, 648},
     kSweetAnchor,
     MilkShake::kDimmed,
     false,
     EndScale::Canvas},
    {"FV_whipper_usable.png",
     "FV_whipper_usable.png",
     {529, 375},
     {530, 290},
     {0.5f, 0},
     MilkShake::kDimmed,
     true,
     EndScale::Mean},
    {"FV_spoonUsable.png",
     "FV_spoonUsable.png",
     {228, 312},
     {312, 296},
     {0.95f, 0.2f},
     MilkShake::kDimmed,
     true,
     EndScale::Canvas},
};
// Checks only the number of rows. Their order must match the thing numbers as well, since rowOf()
// looks them up by position.
static_assert(std::size(kThings) == MilkShake::kThingCount);

// The named button callback and open and close operations of each thing.
constexpr struct {
    // Member pointers let the build, pick() and ResetFlag() reach each thing's named methods by
    // its number, without a switch.
    void (MilkShake::*action)(eng::MenuItem*);
    void (MilkShake::*open)();
    void (MilkShake::*close)();
} kOperations[] = {
    {&MilkShake::CandyAction, &MilkShake::Candy_Open_Animation, &MilkShake::Candy_Close_Animation},
    {&MilkShake::Candy2Action, &MilkShake::Candy2_Open_Animation,
     &MilkShake::Candy2_Close_Animation},
    {&MilkShake::Candy3Action, &MilkShake::Candy3_Open_Animation,
     &MilkShake::Candy3_Close_Animation},
    {&MilkShake::candy4Action, &MilkShake::candy4_Open_Animation,
     &MilkShake::candy4_Close_Animation},
    {&MilkShake::candy5Action, &MilkShake::candy5_Open_Animation,
     &MilkShake::candy5_Close_Animation},
    {&MilkShake::candy6Action, &MilkShake::candy6_Open_Animation,
     &MilkShake::candy6_Close_Animation},
    {&MilkShake::candy7Action, &MilkShake::candy7_Open_Animation,
     &MilkShake::candy7_Close_Animation},
    {&MilkShake::candy8Action, &MilkShake::candy8_Open_Animation,
     &MilkShake::candy8_Close_Animation},
    {&MilkShake::whipperAction, &MilkShake::whipper_Open_Animation,
     &MilkShake::whipper_Close_Animation},
    {&MilkShake::SpoonAction, &MilkShake::Spoon_Open_Animation, &MilkShake::Spoon_Close_Animation},
};
static_assert(std::size(kOperations) == MilkShake::kThingCount);

const ThingRow& rowOf(int thing) {
    // Thing 1 is row 0, so 0 is not a valid thing number here.
    return kThings[thing - 1];
}

void play(const char* file) {
    eng::audio().playEffect(file);
}

eng::Ptr<eng::Sprite> addSprite(eng::Node* parent, const char* image, Vec2 at, int z) {
    auto sprite = eng::Sprite::create(image);
    sprite->setScale(eng::fx(), eng::fy());
    sprite->setPosition(eng::designPoint(at));
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

eng::Ptr<MilkShake> MilkShake::create() {
    return eng::createBuilt<MilkShake>();
}

bool MilkShake::init() {
    // Stays 0 until ViewCompleted() sets it to 1, so it tells whether the shake was finished.
    MilkShakeDone = 0;
    setTouchEnabled(true);
    // The lambda reads carrying_ each time it is called, so it answers for that moment and not for
    // the time of the build.
    kit::showCarrying(this, [this] {
        return std::find(carrying_.begin(), carrying_.end(), true) != carrying_.end();
    });
    // Must come before the two sounds below, which it would otherwise cut off.
    eng::audio().stopAllEffects();
    play("open popUp window.mp3");
    play("let's make milk shake for baby .mp3");
    buildCup();
    buildThings();
    buildParticles();
    buildStrip();
    // Marked before the draw, so that GenerateRandom() skips the milk. AddCandyCompleted() removes
    // the mark again.
    needed_[index(kMilk)] = true;
    GenerateRandom();
    // Only the drawn sweets leave the parking spot, taking the slots from left to right in the
    // order drawn.
    for (std::size_t i = 0; i < recipe_.size(); ++i) {
        strip_[index(recipe_[i])]->setPosition(eng::designPoint(kRecipeAt[i]));
    }
    return true;
}

// ---- build -------------------------------------------------------------------------------------

void MilkShake::buildCup() {
    addSprite(this, "FV_PopUp_Bg.png", {384, 512}, 0);
    addSprite(this, "FV_bkgPopupMilkshake.png", {384, 540}, 0);
    // The cup pictures, the milk level included, share the position kCupAt, so they lie exactly
    // over one another and each step just reveals its own layer.
    addSprite(this, "FV_milkshakeCup_01.png", kCupAt, 20);
    milkStream_ = addSprite(this, "milk_animtion0.png", {375, 368}, 20).get();

    auto level = eng::ProgressBar::create("FV_milkshakeCup_02.png");
    // With the midpoint at the bottom and change only along y, the milk rises from the bottom of
    // the cup at full width.
    level->setMidpoint({0.5f, 0});
    level->setBarChangeRate({0, 1});
    level->setPercentage(0);
    level->setScale(eng::fx(), eng::fy());
    level->setPosition(eng::designPoint(kCupAt));
    milkLevel_ = level.get();
    addChild(level, 20);

    mixed_ = addSprite(this, "FV_milkshakeCup_03.png", kCupAt, 20).get();
    mixed_->setOpacity(0);
    cream_ = addSprite(this, "FV_milkshakeCup_04.png", kCupAt, 20).get();
    cream_->setScale(0);
    addSprite(this, "FV_milkshakeCup_00.png", kCupAt, 25);
    drops_ = addSprite(this, "FV_drops_white.png", kMarkerAt, 20).get();
    drops_->setScale(0);
    // Anchored at its top edge, so the drop grows downwards from where it hangs.
    drops_->setAnchorPoint({0.5f, 1});
    marker_ = addSprite(this, "phase6_Indication.png", kMarkerAt, 25).get();
    marker_->setScale(0);
    Continues_Scalling_Effect(marker_);
    // The pulse started above keeps running while the marker is hidden; pick() only has to make it
    // visible.
    marker_->setVisible(false);
}

void MilkShake::buildThings() {
    for (int thing = 1; thing <= kThingCount; ++thing) {
        const ThingRow& row = rowOf(thing);
        auto button =
            eng::MenuItemImage::create(row.button, row.button,
                                       [this, action = kOperations[index(thing)].action](
                                           eng::MenuItem* item) { (this->*action)(item); });
        button->setScale(eng::fx(), eng::fy());
        auto menu = MenuTouchDown2::create({button});
        menu->setPosition(eng::designPoint(row.buttonAt));
        // The opacity is set on the menu, not the button, because pick() checks the menu's value.
        menu->setOpacity(row.opacity);
        menus_[index(thing)] = menu.get();
        buttons_[index(thing)] = button.get();
        addChild(menu);

        auto sprite = eng::Sprite::create(row.inHand);
        sprite->setAnchorPoint(row.anchor);
        sprite->setScale(eng::fx(), eng::fy());
        kit::park(sprite.get());
        inHand_[index(thing)] = sprite.get();
        addChild(sprite, kInHandZ);
    }
    // The pulse points at the milk as the first step.
    Continues_Scalling_Effect(buttonOf(kMilk));

    auto target = addSprite(this, "FV_Closebutton.png", kCupTargetAt, 25);
    // Never shown: only its position and bounding box are used, as the place where things are
    // dropped.
    target->setVisible(false);
    cupTarget_ = target.get();
}

void MilkShake::buildParticles() {
    for (const char* plist :
         {"complete_star_running_particle.plist", "Star_Small_Explosion_Particle.plist"}) {
        auto particle = eng::ParticleNode::create(plist);
        particle->setPosition(eng::designPoint(kStarsAt));
        particle->setScale(eng::fm());
        // Overwritten on each pass, so it ends up pointing to the second system. That one is
        // stopped below and restarted by Partcle_Start(), while the first is left running;
        // swapping the names would swap these roles.
        starBurst_ = particle.get();
        addChild(particle, 100);
    }
    starBurst_->stopSystem();
}

void MilkShake::buildStrip() {
    for (int sweet = 1; sweet <= kSweetCount; ++sweet) {
        auto sprite = eng::Sprite::create(feeding::numbered("FV_candy%d_Shelf.png", sweet));
        sprite->setScale(0.8f * eng::fm());
        sprite->setPosition(eng::designPoint(kParkedStrip));
        strip_[index(sweet)] = sprite.get();
        addChild(sprite, 25);
    }
}

void MilkShake::GenerateRandom() {
    while (recipe_.size() < kRecipeSize) {
        // The mask leaves 0 to 7 and adding 1 gives a sweet number: a draw of 13 becomes 5, then
        // sweet 6. Repeats are skipped, so the loop can end only while kRecipeSize is at most 7,
        // the eight sweets without the milk.
        const int sweet = static_cast<int>(eng::random().next() & 7) + 1;
        if (needed_[index(sweet)]) continue;  // the milk counts as needed: never drawn
        needed_[index(sweet)] = true;
        recipe_.push_back(sweet);
    }
}

// ---- picking up --------------------------------------------------------------------------------

void MilkShake::pick(int thing) {
    // This is the lock on every step: a thing with any other opacity ignores its button.
    if (menuOf(thing)->getOpacity() != kEnabled) return;
    play("tap button.mp3");
    marker_->setVisible(true);
    // The marker is built at kMarkerAt. The milk, always the first thing picked, moves it to the
    // drop target, where it stays for all later things.
    if (thing == kMilk) marker_->setPosition(cupTarget_->getPosition());
    (this->*kOperations[index(thing)].open)();
    carrying_[index(thing)] = true;
    eng::Sprite* sprite = inHand(thing);
    // Ends any action left on the sprite, so that an old move cannot pull it away from the finger.
    sprite->stopAllActions();
    sprite->setVisible(true);
    sprite->setPosition(eng::designPoint(rowOf(thing).home));
    const bool mean = rowOf(thing).end == EndScale::Mean;
    sprite->runAction(feeding::squash(mean ? eng::fm() : eng::fx(), mean ? eng::fm() : eng::fy()));
}

void MilkShake::showButton(int thing, bool shown) {
    menuOf(thing)->setVisible(shown);
}

void MilkShake::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    for (const eng::Touch* touch : touches) {
        // The sprites are children of this layer, so the touch is converted to the layer's own
        // coordinates first.
        const Vec2 point = convertToNodeSpace(touch->location());
        for (int thing = 1; thing <= kThingCount; ++thing) {
            if (!isCarrying(thing)) continue;
            eng::Sprite* sprite = inHand(thing);
            sprite->setPosition(point);
            // The whole bounding box of the sprite counts, not the finger, so a thing can reach
            // the cup while the finger is still beside it.
            if (!sprite->boundingBox().intersectsRect(cupTarget_->boundingBox())) continue;
            if (thing == kMilk) {
                pourMilk();
            } else if (thing == kWhipper) {
                whip();
            } else if (thing == kSpoon) {
                stir();
            } else if (isNeeded(thing)) {
                takeSweet(thing);
            }
        }
    }
}

// Any lift, of any finger, returns whatever is carried.
void MilkShake::onTouchesEnded(const std::vector<eng::Touch*>&) {
    ResetFlag();
}

void MilkShake::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    onTouchesEnded(touches);
}

// ---- into the cup ------------------------------------------------------------------------------

void MilkShake::takeSweet(int sweet) {
    // With the flag cleared, further moves no longer drag the sweet and a lift does not send it
    // home. Its close operation is therefore never run, and its button stays hidden.
    carrying_[index(sweet)] = false;
    marker_->setVisible(false);
    needed_[index(sweet)] = false;
    // The picture in the recipe strip fades to mark the sweet as done.
    stripSprite(sweet)->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.5f), eng::FadeTo::create(0.5f, 100)}));
    menuOf(sweet)->setPosition(eng::designPoint(kParkedButton));
    inHand(sweet)->runAction(eng::Sequence::create(
        {eng::MoveTo::create(0.5f, cupTarget_->getPosition()),
         eng::Spawn::create({eng::MoveTo::create(0.5f, eng::designPoint({380, 393})),
                             eng::ScaleTo::create(0.5f, 0)})}));
    // Fires after 1 s, just as the sweet's two moves of 0.5 s end in the cup.
    runAction(eng::Sequence::create({eng::DelayTime::create(1), call([this] { tap_sound(); })}));
    AddCandyCompleted();
}

void MilkShake::pourMilk() {
    // Cleared for the length of the pour, so that neither a move nor a lift disturbs the
    // animation; candy5_Done() sets it again.
    carrying_[index(kMilk)] = false;
    marker_->setVisible(false);
    Stop_Scalling_Effect(buttonOf(kMilk));
    // The carton tips over in 0.5 s, drops to level 19, behind the cup layers at 20, for 1.5 s,
    // and returns to the front. candy5_Done() thus runs at 2 s, after the level has filled between
    // 0.7 and 1.7 s.
    inHand(kMilk)->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(0.5f, eng::designPoint({267, 477})),
                             eng::RotateTo::create(0.5f, 90)}),
         ZorderChange::create(19), eng::DelayTime::create(1.5f), ZorderChange::create(kInHandZ),
         call([this] { candy5_Done(); })}));
    auto forwards = eng::Animate::create(feeding::frames("milk_animtion%d.png", 0, 4, 0.1f));
    milkStream_->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.5f), forwards, eng::DelayTime::create(0.5f),
                               forwards->reverseFinite()}));
    milkLevel_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.7f), eng::ProgressFromTo::create(1, 0, 100)}));
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.7f), SoundAction::create("milk pour.mp3", 1)}));
}

void MilkShake::stir() {
    carrying_[index(kSpoon)] = false;
    marker_->setVisible(false);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.5f), SoundAction::create("stir.mp3", 2.5f)}));
    // MoveBy takes offsets that are not converted from design units, so the stroke is scaled here.
    const float step = 25 * eng::fx();
    // The strokes of -1, +2 and -1 steps add up to zero, so three rounds leave the spoon where it
    // began. In all it takes 1 + 0.5 + 3 x 0.8 + 0.5 = 4.4 s until Spoon_Completed().
    inHand(kSpoon)->runAction(eng::Sequence::create(
        {eng::Spawn::create(
             {eng::MoveTo::create(1, eng::designPoint({409, 629})), eng::RotateTo::create(1, -90)}),
         ZorderChange::create(20), eng::MoveTo::create(0.5f, eng::designPoint({403, 525})),
         eng::Repeat::create(eng::Sequence::create({eng::MoveBy::create(0.2f, {-step, 0}),
                                                    eng::MoveBy::create(0.4f, {2 * step, 0}),
                                                    eng::MoveBy::create(0.2f, {-step, 0})}),
                             3),
         eng::MoveTo::create(0.5f, eng::designPoint({409, 629})), ZorderChange::create(kInHandZ),
         call([this] { Spoon_Completed(); })}));
    // The mixed layer fades in from 2 to 4 s, while the spoon strokes run from 1.5 to 3.9 s.
    mixed_->runAction(
        eng::Sequence::create({eng::DelayTime::create(2), eng::FadeTo::create(2, 255)}));
}

void MilkShake::whip() {
    carrying_[index(kWhipper)] = false;
    marker_->setVisible(false);
    inHand(kWhipper)->runAction(eng::Spawn::create(
        {eng::MoveTo::create(1, eng::designPoint({544, 520})), eng::RotateTo::create(1, -90)}));
    // The drop grows from 1 to 1.5 s and falls until 1.7 s, the moment the cream below and its
    // sound begin. The final zero-length scale hides it.
    drops_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1), eng::ScaleTo::create(0.5f, eng::fx(), eng::fy()),
         eng::MoveBy::create(0.2f, {0, -90 * eng::fy()}), eng::ScaleTo::create(0, 0)}));
    // The cream overshoots to 1.1 of its height and settles, so whipperCompleted() runs at 1.7 +
    // 0.2 + 0.2 = 2.1 s.
    cream_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.7f), eng::ScaleTo::create(0.2f, eng::fx(), 1.1f * eng::fy()),
         eng::ScaleTo::create(0.2f, eng::fx(), eng::fy()), call([this] { whipperCompleted(); })}));
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.7f), SoundAction::create("cream.mp3", 0.4f)}));
}

// ---- steps -------------------------------------------------------------------------------------

void MilkShake::candy5_Done() {
    play("add some ingrediants.mp3");
    carrying_[index(kMilk)] = true;  // so that ResetFlag brings the carton home
    ResetFlag();
    Partcle_Start();
    menuOf(kMilk)->setOpacity(kDimmed);
    // Every sweet is unlocked, not just those in the recipe, so the child has to choose by the
    // strip.
    for (int sweet = 1; sweet <= kSweetCount; ++sweet) {
        if (sweet != kMilk) menuOf(sweet)->setOpacity(kEnabled);
    }
}

void MilkShake::AddCandyCompleted() {
    // The milk's mark has served the draw; left in place it would keep the check below from ever
    // passing.
    needed_[index(kMilk)] = false;
    for (bool needed : needed_) {
        if (needed) return;
    }
    // No sweet is needed any more, so this opacity locks all eight, milk included.
    for (int sweet = 1; sweet <= kSweetCount; ++sweet) menuOf(sweet)->setOpacity(kUsedUp);
    Continues_Scalling_Effect(buttonOf(kSpoon));
    play("stir it properly .mp3");
    MenuTouchDown2* spoon = menuOf(kSpoon);
    // The spoon is unlocked half a second later. The action runs on the spoon's menu itself, so
    // the captured pointer is valid whenever the call fires.
    spoon->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5f), call([spoon] { spoon->setOpacity(kEnabled); })}));
}

void MilkShake::Spoon_Completed() {
    // stir() cleared this flag; setting it again makes ResetFlag() below glide the spoon home and
    // bring its button back.
    carrying_[index(kSpoon)] = true;
    Partcle_Start();
    menuOf(kSpoon)->setOpacity(kDimmed);
    menuOf(kWhipper)->setOpacity(kEnabled);
    ResetFlag();
    play("let's do some iceing .mp3");
    Stop_Scalling_Effect(buttonOf(kSpoon));
    Continues_Scalling_Effect(buttonOf(kWhipper));
}

void MilkShake::whipperCompleted() {
    carrying_[index(kWhipper)] = true;
    Partcle_Start();
    Stop_Scalling_Effect(buttonOf(kWhipper));
    menuOf(kWhipper)->setOpacity(kDimmed);
    ResetFlag();
    // The whipper needs 0.5 s to glide home, so it is back before the view closes 1.5 s from now.
    scheduleOnce(&MilkShake::ViewCompleted, 1.5f);
}

void MilkShake::ViewCompleted(float) {
    MilkShakeDone = 1;
    play("give it to baby .mp3");
    // Kept last, because removal can destroy this object and no member may be touched after it.
    removeFromParent();
}

void MilkShake::ResetFlag() {
    marker_->setVisible(false);
    for (int thing = 1; thing <= kThingCount; ++thing) {
        // Things already taken by the cup have their flag cleared and are passed over. With
        // nothing in hand the call only hides the marker, so it can be made at any lift.
        if (!isCarrying(thing)) continue;
        carrying_[index(thing)] = false;
        const ThingRow& row = rowOf(thing);
        auto back = eng::MoveTo::create(0.5f, eng::designPoint(row.home));
        eng::Ptr<eng::FiniteTimeAction> glide = back;
        // Things that were tipped in use turn back to angle 0 during the same 0.5 s as the move.
        if (row.turns) glide = eng::Spawn::create({back, eng::RotateTo::create(0.5f, 0)});
        // The button comes back only after the sprite has arrived and been hidden, so the thing is
        // never seen twice.
        inHand(thing)->runAction(eng::Sequence::create(
            {glide, eng::Hide::create(),
             call([this, close = kOperations[index(thing)].close] { (this->*close)(); })}));
    }
}

void MilkShake::Partcle_Start() {
    starBurst_->resetSystem();
    play("particle.mp3");
}

void MilkShake::tap_sound() {
    play("put tap  button.mp3");
    Partcle_Start();
}

void MilkShake::Continues_Scalling_Effect(eng::Node* node) {
    node->runAction(kit::pulse(1.05f, 0.5f, eng::fm()));
}

void MilkShake::Stop_Scalling_Effect(eng::Node* node) {
    // The pulse can be stopped at any size, so the normal scale is restored by hand.
    node->stopAllActions();
    node->setScale(eng::fx(), eng::fy());
}

// ---- the named open and close operations -------------------------------------------------------

#define MILKSHAKE_BUTTON(Open, Close, Action, thing) \
    void MilkShake::Open() {                         \
        showButton(thing, false);                    \
    }                                                \
    void MilkShake::Close() {                        \
        showButton(thing, true);                     \
    }                                                \
    void MilkShake::Action(eng::MenuItem*) {         \
        pick(thing);                                 \
    }
// Each line defines the three methods that kOperations lists for one thing. For thing 1,
// CandyAction calls pick(1), which hides the button through Candy_Open_Animation; after a lift,
// ResetFlag() glides the sprite home and Candy_Close_Animation shows the button again. The number
// given here must match the thing's place in both tables.
MILKSHAKE_BUTTON(Candy_Open_Animation, Candy_Close_Animation, CandyAction, 1)
MILKSHAKE_BUTTON(Candy2_Open_Animation, Candy2_Close_Animation, Candy2Action, 2)
MILKSHAKE_BUTTON(Candy3_Open_Animation, Candy3_Close_Animation, Candy3Action, 3)
MILKSHAKE_BUTTON(candy4_Open_Animation, candy4_Close_Animation, candy4Action, 4)
MILKSHAKE_BUTTON(candy5_Open_Animation, candy5_Close_Animation, candy5Action, kMilk)
MILKSHAKE_BUTTON(candy6_Open_Animation, candy6_Close_Animation, candy6Action, 6)
MILKSHAKE_BUTTON(candy7_Open_Animation, candy7_Close_Animation, candy7Action, 7)
MILKSHAKE_BUTTON(candy8_Open_Animation, candy8_Close_Animation, candy8Action, 8)
MILKSHAKE_BUTTON(whipper_Open_Animation, whipper_Close_Animation, whipperAction, kWhipper)
MILKSHAKE_BUTTON(Spoon_Open_Animation, Spoon_Close_Animation, SpoonAction, kSpoon)
#undef MILKSHAKE_BUTTON
