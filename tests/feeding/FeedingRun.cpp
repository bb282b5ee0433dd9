/*
 * Turns a child's moves in the feeding level into touches, with a wait after most of them so that
 * the animation it starts can play out. Small steps such as tapMain, tapEntry and dropInCup are
 * built into whole tasks, which doTask picks by number and doTasks checks against the level. Hit
 * points are read from live nodes, so a step is only right once the one before it has settled. The
 * queries near the end touch nothing: they read the recorded events and the sounds now playing.
 */
#include "tests/feeding/FeedingRun.h"

#include "Classes/BoneSprite.h"
#include "engine/director/DesignCanvas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ScrollView.h"
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <cmath>

namespace feeding_test {

namespace {

// Touches are given in design units while nodes report world units, so each axis is divided by its
// own factor. With fx() at 0.5, world x 100 becomes design x 200.
eng::Vec2 toDesign(eng::Vec2 world) {
    return {world.x / eng::fx(), world.y / eng::fy()};
}

// Looks only at the level's direct children and returns the first of the wanted type. Null means
// that no such popup is open, and tests rely on that to see a popup close.
template <class Popup>
Popup* childOf(const Food_View& level) {
    for (const auto& child : level.getChildren()) {
        if (auto* popup = dynamic_cast<Popup*>(child.get())) return popup;
    }
    return nullptr;
}

harness::LevelOptions options(int storedLevel, eng::Size window) {
    harness::LevelOptions options;
    options.storedLevel = storedLevel;
    options.window = window;
    return options;
}
}  // namespace

FeedingRun::FeedingRun(int storedLevel, eng::Size window)
    : harness::LevelRun<Food_View>(5, options(storedLevel, window)) {}

MilkShake* FeedingRun::milkShake() const {
    return childOf<MilkShake>(level());
}

Animal_Toy* FeedingRun::animalToy() const {
    return childOf<Animal_Toy>(level());
}

void FeedingRun::tapMain(int button) {
    tapOn(level().mainButton(button));
}

void FeedingRun::openList(int button) {
    tapMain(button);
    wait(1.1);
}

// Entry n carries the tag first - 1 + n, so entry 1 has the list's first tag itself. The items lie
// one level down, inside the menus of the scroll container. The bib list is tried before the food
// list, so at most one of them should be open. If neither holds the entry, the test is marked
// failed and null comes back.
eng::MenuItem* FeedingRun::entry(int n) const {
    for (int tag : {Food_View::kBibListTag, Food_View::kFoodListTag}) {
        auto* list = dynamic_cast<eng::ScrollView*>(level().getChildByTag(tag));
        if (!list) continue;
        const int first =
            tag == Food_View::kBibListTag ? Food_View::kFirstBibTag : Food_View::kFirstFoodTag;
        for (const auto& menu : list->getContainer()->getChildren()) {
            if (eng::Node* item = menu->getChildByTag(first - 1 + n)) {
                return static_cast<eng::MenuItem*>(item);
            }
        }
    }
    ADD_FAILURE() << "no list entry " << n;
    return nullptr;
}

void FeedingRun::tapEntry(int n) {
    tapOn(entry(n));
}

// Both close menus exist whether or not their list is open, so the scale of the button inside
// tells them apart: the one above half of full size belongs to the open list.
void FeedingRun::closeList() {
    for (int tag : {Food_View::kBibCloseTag, Food_View::kFoodCloseTag}) {
        eng::Node* close = level().getChildByTag(tag)->getChildren().front().get();
        if (close->getScaleX() > 0.5f * eng::fm()) {
            tapOn(close);
            wait(0.4);
            return;
        }
    }
    ADD_FAILURE() << "no list is open";
}

eng::Vec2 FeedingRun::atMouth() const {
    return designCentre(level().bottleAtMouth());
}

// Food must already lie on the dish. With waitForMeal false the call returns as soon as the drag
// ends, so a test can act while the meal is still going on.
void FeedingRun::eat(bool waitForMeal) {
    drag(designCentre(level().dishFood()), atMouth(), 0.3f);
    if (waitForMeal) wait(1.6);
}

void FeedingRun::feed(int n) {
    openList(kFoodButton);
    tapEntry(n);
    wait(0.6);
    closeList();
    eat();
}

void FeedingRun::drinkMilk() {
    drag(designCentre(level().milkButton()), designCentre(level().mouthTarget()), 0.3f);
    wait(1.7);
}

void FeedingRun::takeTissue() {
    eng::Vec2 at = designCentre(level().tissueButton());
    down(at.x, at.y);
}

eng::Vec2 FeedingRun::onCheek(int cheek) const {
    BoneSprite* dirt = level().cheekDirt(cheek);
    eng::Rect box = dirt->boundingBox();  // in the baby's space
    // The finger sits 50 and 150 units short of the middle of the dirt's box, so a box centred on
    // (300, 400) gives (250, 250). The offset is applied in the baby's space, before the
    // conversion, and so scales with the baby.
    eng::Vec2 finger{box.midX() - 50, box.midY() - 150};
    return toDesign(level().baby()->convertToWorldSpace(finger));
}

// Sends moves only, so takeTissue must have put the finger down first and releaseTissue must lift
// it afterwards. The point is worked out anew for each move, which keeps it on the dirt if the box
// shifts.
void FeedingRun::wipeCheek(int cheek, int moves) {
    for (int i = 0; i < moves; ++i) {
        eng::Vec2 p = onCheek(cheek);
        move(p.x, p.y);
    }
}

void FeedingRun::releaseTissue() {
    up(600, 300);
    wait(0.6);
}

void FeedingRun::wipeFace() {
    takeTissue();
    wipeCheek(1, 42);
    wipeCheek(0, 42);
    releaseTissue();
}

void FeedingRun::openBalloonPopup() {
    tapMain(kBalloonButton);
    wait(2.5);
}

void FeedingRun::pickAnimal(int animal) {
    tapOn(animalToy()->animalButton(animal));
    wait(2.3);
}

void FeedingRun::twist() {
    tapOn(animalToy()->bigBalloon());
    wait(1.1);
}

void FeedingRun::makeBalloon(int animal) {
    openBalloonPopup();
    pickAnimal(animal);
    // Animal 3 gets three twists and the others four; each twist waits for its own step before the
    // next tap.
    for (int i = 0; i < (animal == 3 ? 3 : 4); ++i) twist();
    wait(1.1);
}

void FeedingRun::openMilkShake() {
    tapMain(kMilkShakeButton);
    wait(0.2);
}

// The popup must be open, because the pointer is used at once. Returns when the finger lifts,
// without telling whether the cup took the thing, so callers wait and check for themselves.
void FeedingRun::dropInCup(int thing) {
    MilkShake* popup = milkShake();
    drag(designCentre(popup->buttonOf(thing)), designCentre(popup->cupTarget()), 0.3f);
}

void FeedingRun::pourMilk() {
    dropInCup(MilkShake::kMilk);
    wait(2.7);  // poured, and the carton is back on the shelf
}

// Starts from the first sweet on each call, so a later call offers the earlier ones again. The
// count must not exceed the recipe's length, as the index is not checked.
void FeedingRun::addRecipe(int sweets) {
    const std::vector<int> recipe = milkShake()->recipe();
    for (int i = 0; i < sweets; ++i) {
        dropInCup(recipe[static_cast<std::size_t>(i)]);
        wait(0.6);
    }
}

void FeedingRun::stir() {
    dropInCup(MilkShake::kSpoon);
    wait(4.6);
}

void FeedingRun::whip() {
    dropInCup(MilkShake::kWhipper);
    wait(2.3);
}

// The order is fixed by the popup: sweets are dimmed until the milk is in, the spoon until the
// last sweet, the whipper until the stirring is done. No closing tap is needed, since the popup
// closes by itself after the cream.
void FeedingRun::makeMilkShake() {
    openMilkShake();
    pourMilk();
    addRecipe();
    stir();
    whip();
    wait(1.7);  // the popup closes and the level takes the shake
    wait(2.7);  // the baby drinks; the cup leaves
}

void FeedingRun::doTask(Task task) {
    switch (task) {
        case Task::Balloon:
            makeBalloon(1);
            break;
        case Task::Bib:
            openList(kBibButton);
            tapEntry(3);
            wait(0.6);
            closeList();
            break;
        case Task::Food:
            feed(1);
            break;
        case Task::MilkShake:
            makeMilkShake();
            break;
        case Task::Milk:
            drinkMilk();
            break;
        case Task::Face:
            wipeFace();
            break;
        // Count is no task, and is listed only so that the switch names each value.
        case Task::Count:
            break;
    }
}

void FeedingRun::doTasks(const std::vector<Task>& tasks) {
    for (Task task : tasks) {
        doTask(task);
        // A failed check does not stop the run, so the later tasks are still tried in the same
        // level.
        EXPECT_TRUE(level().isDone(task)) << taskName(task) << " not done";
    }
}

std::vector<unsigned> FeedingRun::loopIds(const std::string& file) const {
    std::vector<unsigned> ids;
    for (const eng::Json& e : events("sound")) {
        if (e["op"] == "play" && e["file"] == file && e.value("loop", false)) {
            ids.push_back(e["id"].get<unsigned>());
        }
    }
    return ids;
}

// Gives back the whole events in recorded order, so callers can tell a set from a queued add and
// read the time and loop flag.
std::vector<eng::Json> FeedingRun::animationsNamed(const std::string& name) const {
    std::vector<eng::Json> found;
    for (const eng::Json& e : events("anim")) {
        if ((e["op"] == "set" || e["op"] == "add") && e.value("name", "") == name) {
            found.push_back(e);
        }
    }
    return found;
}

int FeedingRun::particlesAt(const std::string& plist, eng::Vec2 designPoint) const {
    int n = 0;
    for (const eng::Json& e : events("particle")) {
        if (e["file"] != plist) continue;
        const float x = e["x"].get<float>() / eng::fx();
        const float y = e["y"].get<float>() / eng::fy();
        // Events hold world positions, hence the division above. Both axes must be less than half
        // a design unit off: for x 396, a burst at 396.4 counts and one at 396.5 does not. The
        // comparison adds 0 or 1.
        n += std::abs(x - designPoint.x) < 0.5f && std::abs(y - designPoint.y) < 0.5f;
    }
    return n;
}

// An id that never played also counts as stopped, so tests first check that the sound was started.
bool FeedingRun::isStopped(unsigned id) const {
    const auto playing = sound().playingEffects();
    return std::find(playing.begin(), playing.end(), id) == playing.end();
}

void expectAt(const FeedingRun& run, const eng::Node* node, eng::Vec2 at) {
    // A null node ends this helper only; the calling test goes on after it.
    ASSERT_NE(node, nullptr);
    const eng::Vec2 p = run.designPosition(node);
    EXPECT_NEAR(p.x, at.x, 0.01);
    EXPECT_NEAR(p.y, at.y, 0.01);
}

const char* taskName(Task task) {
    // Indexed by the enum value, so the names must keep the order of Food_View::Task. Count has no
    // name and must not be passed.
    constexpr const char* kNames[] = {"balloon", "bib", "food", "milkshake", "milk", "face"};
    return kNames[static_cast<int>(task)];
}

}  // namespace feeding_test
