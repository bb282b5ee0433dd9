/*
 * Runs a popup in which the child picks one of four balloon animals and taps it into shape, then
 * reports the pick through two globals. init lays out the shelf; SelectAnimal stores the pick in
 * chosen_ and builds the big balloon. From then on each tap runs ChangeAnimalAnimation,
 * ChangeAnimalTexture and Animal_Enable in turn, and the last of these either unlocks the balloon
 * for another tap or starts the exit that ends in Close_View. twists_ serves both as the tap count
 * and as the number of the picture shown.
 */
#include "Classes/Animal_Toy.h"

#include "Classes/Food_View.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Random.h"
#include "engine/director/DesignCanvas.h"

#include <cstdio>
#include <string>

namespace {

using eng::Vec2;
using feeding::design;

constexpr Vec2 kCentre{384, 512};
// The animals' places on the shelf, from the shelf's centre (design units).
constexpr Vec2 kAnimalOffsets[] = {{-110, 120}, {-150, -150}, {130, 170}, {120, -150}};
// Where each big balloon turns around, per animal.
constexpr Vec2 kBigBalloonAnchors[] = {{0.5f, 0.48f}, {0.52f, 0.5f}, {0.48f, 0.4f}, {0.5f, 0.6f}};
// Stands for two things in Animal_Enable, the animal's index and its number of twists, which both
// happen to be 3. Changing it moves both.
constexpr int kShortAnimal = 3;  // done after three twists
constexpr int kLastTwist = 4;

// Frame 0 is the untwisted big balloon, 1 to 4 are its looks after each twist and 5 is the shelf
// picture: animal 2 on the shelf is "FV_Animal2_anim_5.png".
std::string animalImage(int animal, int frame) {
    char name[64];
    std::snprintf(name, sizeof name, "FV_Animal%d_anim_%d.png", animal, frame);
    return name;
}

}  // namespace

eng::Ptr<Animal_Toy> Animal_Toy::create() {
    return eng::createBuilt<Animal_Toy>();
}

bool Animal_Toy::init() {
    eng::audio().stopAllEffects();
    eng::audio().playEffect("open popUp window.mp3");
    eng::audio().playEffect("let's choose toys for baby .mp3");
    setTouchEnabled(true);
    // Cleared on opening, so a 1 left by an earlier popup's Close_View is not taken for this one's
    // end.
    BallonClose = 0;

    backdropMenu_ = addBlankButton("FV_PopUp_Bg.png");
    shelfMenu_ = addBlankButton("FV_shelf.png");
    shelfMenu_->setPosition(design({-kCentre.x, kCentre.y}));
    shelfMenu_->runAction(eng::EaseBounceOut::create(eng::MoveTo::create(1, design(kCentre))));

    std::vector<eng::Ptr<eng::MenuItem>> animals;
    for (int i = 0; i < kAnimalCount; ++i) {
        const std::string image = animalImage(i, 5);
        auto button = eng::MenuItemImage::create(
            image, image, [this](eng::MenuItem* item) { SelectAnimal(item); });
        button->setTag(kFirstAnimalTag + i);
        button->setPosition(design(kAnimalOffsets[i]));
        button->setScale(0);
        // The animals wait for the shelf's one-second slide, then pop up one after another, at
        // 1.1, 1.35, 1.6 and 1.85 s.
        button->runAction(eng::Sequence::create(
            {eng::DelayTime::create(1.1f + 0.25f * static_cast<float>(i)),
             eng::EaseBounceOut::create(eng::ScaleTo::create(0.5f, eng::fm()))}));
        animals.push_back(button);
    }
    auto menu = eng::Menu::createWithArray(animals);
    menu->setPosition(design(kCentre));
    animalMenu_ = menu.get();
    addChild(menu);
    twists_ = 0;
    return true;
}

eng::Menu* Animal_Toy::addBlankButton(const char* image) {
    auto button = eng::MenuItemImage::create(
        image, image, [this](eng::MenuItem* item) { Common_Blank_Mettod(item); });
    button->setScale(eng::fx(), eng::fy());
    auto menu = eng::Menu::create({button});
    menu->setPosition(design(kCentre));
    eng::Menu* raw = menu.get();
    addChild(menu);
    return raw;
}

eng::MenuItem* Animal_Toy::animalButton(int animal) const {
    return static_cast<eng::MenuItem*>(animalMenu_->getChildByTag(kFirstAnimalTag + animal));
}

void Animal_Toy::Common_Blank_Mettod(eng::MenuItem*) {}

void Animal_Toy::SelectAnimal(eng::MenuItem* item) {
    const int animal = item->getTag() - kFirstAnimalTag;
    // Locked before anything else happens, so a second animal cannot be picked while the first is
    // on its way.
    animalMenu_->setEnabled(false);
    eng::audio().playEffect("tap button.mp3");
    WhichBallon = animal;
    chosen_ = animal;
    const float big = 1.1f * eng::fm();
    // Two pulses take 0.4 s, then the others leave while this one moves to the menu's origin, the
    // canvas centre. It starts shrinking at 0.4 + 1 + 0.5 = 1.9 s, just as the big balloon starts
    // to grow in its place.
    item->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.1f, big), eng::ScaleTo::create(0.1f, eng::fm()),
         eng::ScaleTo::create(0.1f, big), eng::ScaleTo::create(0.1f, eng::fm()),
         eng::CallFunc::create([this] { Animal_Effect(); }),
         eng::EaseBackInOut::create(eng::MoveTo::create(1, {0, 0})), eng::DelayTime::create(0.5f),
         eng::ScaleTo::create(0.3f, 0)}));
    createBigBalloon();
}

void Animal_Toy::Animal_Effect() {
    for (int i = 0; i < kAnimalCount; ++i) {
        if (i == chosen_) continue;
        // Animals 0 and 1 stand on the left half of the shelf and 2 and 3 on the right, so each
        // leaves by its nearer side.
        const float dx = (i <= 1 ? -500 : 500) * eng::fx();
        animalButton(i)->runAction(eng::EaseBackInOut::create(eng::MoveBy::create(1, {dx, 0})));
    }
}

void Animal_Toy::createBigBalloon() {
    const std::string image = animalImage(chosen_, 0);
    auto balloon = eng::MenuItemImage::create(
        image, image, [this](eng::MenuItem* item) { ChangeAnimalAnimation(item); });
    balloon->setScale(0);
    balloon->setAnchorPoint(kBigBalloonAnchors[chosen_]);
    bigBalloon_ = balloon.get();
    auto menu = eng::Menu::create({balloon});
    // Parked far off the canvas, disabled and at scale 0; Place brings the menu to the centre
    // after 0.5 s, well before the balloon grows at 1.9 s.
    menu->setPosition(384000 * eng::fx(), 512 * eng::fy());
    menu->setEnabled(false);
    menu->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.5f), eng::Place::create(design(kCentre))}));
    bigMenu_ = menu.get();
    addChild(menu);
    balloon->runAction(
        eng::Sequence::create({eng::DelayTime::create(1.9f), eng::ScaleTo::create(0.3f, eng::fm()),
                               eng::CallFunc::create([this] { Animal_Enable(); })}));
}

void Animal_Toy::ChangeAnimalAnimation(eng::MenuItem* item) {
    // Stays locked until Animal_Enable, so a fast second tap cannot raise twists_ in the middle of
    // a turn and skip a picture.
    bigMenu_->setEnabled(false);
    ++twists_;
    eng::audio().playEffect("balloon make.mp3");
    item->runAction(
        eng::EaseBackOut::create(eng::RotateBy::create(1, twists_ % 2 == 1 ? 360 : -360)));
    // Runs beside the one-second turn and lasts as long. The picture is swapped at scale 0, where
    // the change cannot be seen.
    item->runAction(eng::Sequence::create({eng::ScaleTo::create(0.5f, 0),
                                           eng::CallFunc::create([this] { ChangeAnimalTexture(); }),
                                           eng::ScaleTo::create(0.5f, eng::fm()),
                                           eng::CallFunc::create([this] { Animal_Enable(); })}));
}

void Animal_Toy::ChangeAnimalTexture() {
    const std::string image = animalImage(chosen_, twists_);
    bigBalloon_->setNormalImage(image);
    bigBalloon_->setSelectedImage(image);
}

// Runs once the balloon has appeared and again after each twist. With twists left it only unlocks
// the balloon; after the last one it sends balloon, backdrop and shelf away, all within 1 s.
void Animal_Toy::Animal_Enable() {
    if (twists_ >= kLastTwist) {
        bigMenu_->setEnabled(false);
        bigMenu_->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.5f), eng::MoveTo::create(0.5f, design({544, 828})),
             eng::CallFunc::create([this] { Close_View(); })}));
        backdropMenu_->runAction(
            eng::EaseBackInOut::create(eng::MoveBy::create(1, {-1536 * eng::fx(), 0})));
        shelfMenu_->runAction(
            eng::EaseBackInOut::create(eng::MoveBy::create(1, {1024 * eng::fx(), 0})));
    } else if (chosen_ == kShortAnimal && twists_ == kShortAnimal) {
        bigMenu_->setEnabled(false);
        // The short animal jumps to the final count and calls this method once more, which now
        // takes the first branch. Its picture stays at frame 3.
        twists_ = kLastTwist;
        Animal_Enable();
    } else {
        bigMenu_->setEnabled(true);
    }
}

void Animal_Toy::Close_View() {
    BallonClose = 1;
    constexpr const char* kCompliments[] = {"aw thay are so different .mp3", "lovely .mp3",
                                            "great color .mp3"};
    eng::audio().playEffect(kCompliments[eng::random().next() % 3]);
    // Comes last because leaving the parent may release the popup, after which no member may be
    // touched.
    removeFromParent();
}
