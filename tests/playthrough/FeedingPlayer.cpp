#include "Classes/Animal_Toy.h"
#include "Classes/BoneSprite.h"
#include "Classes/Food_View.h"
#include "Classes/MenuTouchDown2.h"
#include "Classes/MilkShake.h"
#include "engine/director/DesignCanvas.h"
#include "engine/scene/Menu.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/playthrough/Players.h"

#include <vector>

namespace play {
namespace {

using Task = Food_View::Task;

enum Main { kBalloonButton = 0, kBibButton = 1, kFoodButton = 2, kMilkShakeButton = 3 };
// The entries chosen: a bib, a food; the balloon animal and its twists.
constexpr int kBib = 3, kFood = 1, kAnimal = 1;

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

// The balloon popup, one step: pick the animal, then twist the balloon.
void stepBalloon(Driver& d, const Animal_Toy& popup) {
    // Another hand may have chosen an animal already: its big balloon shows.
    if (!popup.bigBalloon()) {
        d.tapOn(popup.animalButton(kAnimal));
        d.wait(2.3);
        return;
    }
    d.tapOn(popup.bigBalloon());
    d.wait(1.1);
}

// The milkshake popup, one step: the next thing of milk, recipe, spoon and
// whipper whose button takes a drop now (the others are dimmed or used up)
// and, of the recipe, only the sweets still needed.
void stepMilkShake(Driver& d, const MilkShake& popup) {
    std::vector<int> order{MilkShake::kMilk};
    for (int sweet : popup.recipe()) {
        if (popup.isNeeded(sweet)) order.push_back(sweet);  // a sweet in the cup stays lit
    }
    order.insert(order.end(), {MilkShake::kSpoon, MilkShake::kWhipper});
    for (int thing : order) {
        if (popup.menuOf(thing)->getOpacity() != MilkShake::kEnabled) continue;
        carry(d, popup.buttonOf(thing), popup.cupTarget());
        d.wait(0.6);
        return;
    }
    d.wait(0.2);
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

// An open list closed first, an open popup carried on, then the first task
// not done yet: balloon, bib, food,
// milkshake, milk, face.
bool playFeeding(Driver& d) {
    auto* level = Driver::level<Food_View>();
    if (!level) return false;
    if (!level->isTouchEnabled()) {
        d.wait(0.1);
        return true;
    }
    if (closeOpenList(d, *level)) return true;
    if (const auto* shake = popupOf<MilkShake>(*level)) {
        stepMilkShake(d, *shake);
    } else if (const auto* toy = popupOf<Animal_Toy>(*level)) {
        stepBalloon(d, *toy);
    } else if (!level->isDone(Task::Balloon)) {
        d.tapOn(level->mainButton(kBalloonButton));
        d.wait(2.5);
    } else if (!level->isDone(Task::Bib)) {
        chooseFromList(d, *level, kBibButton, kBib);
    } else if (!level->isDone(Task::Food)) {
        chooseFromList(d, *level, kFoodButton, kFood);
        d.drag(Driver::inside(level->dishFood()), Driver::inside(level->bottleAtMouth()), 0.3);
        d.wait(1.6);
    } else if (!level->isDone(Task::MilkShake)) {
        d.tapOn(level->mainButton(kMilkShakeButton));
        d.wait(0.2);
    } else if (!level->isDone(Task::Milk)) {
        carry(d, level->milkButton(), level->mouthTarget());
        d.wait(1.7);
    } else {
        wipeFace(d, *level);
    }
    return true;
}

}  // namespace play
