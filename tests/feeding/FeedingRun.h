#pragma once
// A headless run of the feeding level on the generated pack (real image sizes,
// the generated skeleton), with the moves a child makes: hit points are taken
// from the boxes the nodes have at that moment.
#include "Classes/Animal_Toy.h"
#include "Classes/Food_View.h"
#include "Classes/MilkShake.h"
#include "engine/director/DesignCanvas.h"
#include "tests/harness/LevelRun.h"

#include <string>
#include <vector>

namespace feeding_test {

using Task = Food_View::Task;

enum Main { kBalloonButton = 0, kBibButton = 1, kFoodButton = 2, kMilkShakeButton = 3 };

class FeedingRun : public harness::LevelRun<Food_View> {
public:
    // "levelNoSeq" stored before the level opens, and the window.
    explicit FeedingRun(int storedLevel = 5, eng::Size window = {768, 1024});

    // The popups while they are open (null otherwise).
    MilkShake* milkShake() const;
    Animal_Toy* animalToy() const;

    void tapMain(int button);
    // Opens a list and lets its entries slide in.
    void openList(int button);
    // Taps entry n of the open list (bibs 1..12, foods 1..9).
    void tapEntry(int n);
    eng::MenuItem* entry(int n) const;
    void closeList();

    // Drags the dish food to the mouth and lets the meal end (1.6 s).
    void eat(bool waitForMeal = true);
    // Chooses food n from the list, lets it land and eats it.
    void feed(int n);
    // Drags the milk bottle to the mouth and lets it be drunk.
    void drinkMilk();
    // Picks up the tissue (finger down on the box, held).
    void takeTissue();
    // With the tissue held: `moves` moves over cheek i (0 right, 1 left).
    void wipeCheek(int cheek, int moves);
    // Takes the tissue, wipes both cheeks clean and puts it back.
    void wipeFace();
    void releaseTissue();

    // Balloon popup: opens it, picks the animal, twists it to the end.
    void openBalloonPopup();
    void pickAnimal(int animal);
    void twist();
    void makeBalloon(int animal);

    // Milkshake popup, step by step.
    void openMilkShake();
    // Drags thing (MilkShake numbering) from its button onto the cup.
    void dropInCup(int thing);
    void pourMilk();
    void addRecipe(int sweets = MilkShake::kRecipeSize);
    void stir();
    void whip();
    void makeMilkShake();

    void doTask(Task task);
    void doTasks(const std::vector<Task>& tasks);

    // The finger point whose wipe rectangle lies on cheek i.
    eng::Vec2 onCheek(int cheek) const;
    eng::Vec2 atMouth() const;

    // Ids of "file" started as looped effects, in order.
    std::vector<unsigned> loopIds(const std::string& file) const;
    // Anim events naming `name` with op set or add, as (time, loop).
    std::vector<eng::Json> animationsNamed(const std::string& name) const;
    int particlesAt(const std::string& plist, eng::Vec2 designPoint) const;
    bool isStopped(unsigned id) const;
};

const char* taskName(Task task);
// The node's position (in its parent's space) is the design point `at`.
void expectAt(const FeedingRun& run, const eng::Node* node, eng::Vec2 at);

}  // namespace feeding_test
