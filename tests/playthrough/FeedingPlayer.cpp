#include "Classes/Animal_Toy.h"
#include "Classes/BoneSprite.h"
#include "Classes/Food_View.h"
#include "Classes/MilkShake.h"
#include "engine/director/DesignCanvas.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/playthrough/Players.h"

namespace play {
namespace {

using Task = Food_View::Task;

enum Main { kBalloonButton = 0, kBibButton = 1, kFoodButton = 2, kMilkShakeButton = 3 };
// The entries chosen: a bib, a food; the balloon animal and its twists.
constexpr int kBib = 3, kFood = 1, kAnimal = 1, kTwists = 4;

template <class Popup>
Popup* popupOf(const Food_View& level) {
    for (const auto& child : level.getChildren()) {
        if (auto* popup = dynamic_cast<Popup*>(child.get())) return popup;
    }
    return nullptr;
}

eng::Vec2 toDesign(eng::Vec2 world) {
    return {world.x / eng::fx(), world.y / eng::fy()};
}

void carry(Driver& d, const eng::Node* from, const eng::Node* to) {
    d.drag(Driver::inside(from), Driver::inside(to), 0.3);
}

// Entry n of the open list (bibs 1..12, foods 1..9).
eng::Node* entry(const Food_View& level, int button, int n) {
    const bool bibs = button == kBibButton;
    const eng::Node* list =
        level.getChildByTag(bibs ? Food_View::kBibListTag : Food_View::kFoodListTag);
    if (!list) return nullptr;
    return Driver::withTag(list,
                           (bibs ? Food_View::kFirstBibTag : Food_View::kFirstFoodTag) - 1 + n);
}

// Closes the bib or food list when one is open (its main buttons are shrunk away then).
bool closeOpenList(Driver& d, const Food_View& level) {
    for (int tag : {Food_View::kBibCloseTag, Food_View::kFoodCloseTag}) {
        const eng::Node* close = level.getChildByTag(tag)->getChildren().front().get();
        if (close->getScaleX() > 0.5f * eng::fm()) {
            d.tapOn(close);
            d.wait(0.4);
            return true;
        }
    }
    return false;
}

// Opens a list, taps entry n once it has slid in, and closes the list again.
void chooseFromList(Driver& d, const Food_View& level, int button, int n) {
    d.tapOn(level.mainButton(button));
    d.wait(1.1);
    if (const eng::Node* item = entry(level, button, n)) d.tapOn(item);
    d.wait(0.6);
    closeOpenList(d, level);
}

void makeBalloon(Driver& d, const Food_View& level) {
    d.tapOn(level.mainButton(kBalloonButton));
    d.wait(2.5);
    Animal_Toy* popup = popupOf<Animal_Toy>(level);
    if (!popup) return;
    d.tapOn(popup->animalButton(kAnimal));
    d.wait(2.3);
    for (int i = 0; i < kTwists && popupOf<Animal_Toy>(level); ++i) {
        d.tapOn(popup->bigBalloon());
        d.wait(1.1);
    }
    d.wait(1.1);
}

void makeMilkShake(Driver& d, const Food_View& level) {
    d.tapOn(level.mainButton(kMilkShakeButton));
    d.wait(0.2);
    MilkShake* popup = popupOf<MilkShake>(level);
    if (!popup) return;
    auto drop = [&](int thing, double then) {
        carry(d, popup->buttonOf(thing), popup->cupTarget());
        d.wait(then);
    };
    drop(MilkShake::kMilk, 2.7);  // poured, and the carton is back on the shelf
    for (int sweet : popup->recipe()) drop(sweet, 0.6);
    drop(MilkShake::kSpoon, 4.6);
    drop(MilkShake::kWhipper, 2.3);
    d.wait(4.4);  // the popup closes, the baby drinks, the cup leaves
}

// The finger point whose wipe rectangle lies on cheek i.
eng::Vec2 onCheek(const Food_View& level, int cheek) {
    const eng::Rect box = level.cheekDirt(cheek)->boundingBox();  // in the baby's space
    return toDesign(level.baby()->convertToWorldSpace({box.midX() - 50, box.midY() - 150}));
}

void wipeFace(Driver& d, const Food_View& level) {
    d.down(Driver::inside(level.tissueButton()));
    for (int cheek : {1, 0}) {
        for (int i = 0; i < 42; ++i) d.move(onCheek(level, cheek));
    }
    d.up({600, 300});
    d.wait(0.6);
}

}  // namespace

// An open list closed first, then the first task not done yet, whole: balloon, bib, food,
// milkshake, milk, face.
bool playFeeding(Driver& d) {
    auto* level = Driver::level<Food_View>();
    if (!level) return false;
    if (!level->isTouchEnabled()) {
        d.wait(0.1);
        return true;
    }
    if (closeOpenList(d, *level)) return true;
    if (!level->isDone(Task::Balloon)) {
        makeBalloon(d, *level);
    } else if (!level->isDone(Task::Bib)) {
        chooseFromList(d, *level, kBibButton, kBib);
    } else if (!level->isDone(Task::Food)) {
        chooseFromList(d, *level, kFoodButton, kFood);
        d.drag(Driver::inside(level->dishFood()), Driver::inside(level->bottleAtMouth()), 0.3);
        d.wait(1.6);
    } else if (!level->isDone(Task::MilkShake)) {
        makeMilkShake(d, *level);
    } else if (!level->isDone(Task::Milk)) {
        carry(d, level->milkButton(), level->mouthTarget());
        d.wait(1.7);
    } else {
        wipeFace(d, *level);
    }
    return true;
}

}  // namespace play
