// Every button and carried thing of the level and its popups, with the touch
// cut off (the app leaving the foreground) half way: nothing fires or stays
// carried, and the same button or thing then does its job.
#include "tests/feeding/FeedingRun.h"

#include <gtest/gtest.h>

#include <functional>

namespace feeding_test {
namespace {

// Presses the node, moves a little and loses the touch to the background.
void cutOff(FeedingRun& run, const eng::Node* node) {
    const eng::Vec2 at = run.designCentre(node);
    run.down(at.x, at.y);
    run.move(at.x + 30, at.y - 30);
    run.background();
    run.wait(1);
    run.foreground();
    run.wait(0.6);
}

// From where the popup is now (after `stirred` or not), the rest of the shake:
// done when the level took it.
bool finishTheShake(FeedingRun& run, int cutOff, bool stirred) {
    if (run.milkShake()->isCarrying(cutOff)) return false;
    if (!stirred) run.stir();
    run.whip();
    run.wait(1.7 + 2.7);
    return run.level().isDone(Task::MilkShake);
}

struct CutCase {
    const char* what;
    // Brings the run to where the thing can be used.
    std::function<void(FeedingRun&)> prepare;
    std::function<const eng::Node*(FeedingRun&)> thing;
    // Uses it for real, then says whether it did its job.
    std::function<bool(FeedingRun&)> useAndCheck;
};

const CutCase kCases[] = {
    {"a main button", [](FeedingRun&) {},
     [](FeedingRun& run) { return run.level().mainButton(kBibButton); },
     [](FeedingRun& run) {
         run.openList(kBibButton);
         run.tapEntry(3);
         run.wait(0.6);
         run.closeList();
         return run.level().isDone(Task::Bib);
     }},
    {"a bib in the list", [](FeedingRun& run) { run.openList(kBibButton); },
     [](FeedingRun& run) { return run.entry(3); },
     [](FeedingRun& run) {
         // The cut-off press chose nothing.
         if (run.level().isDone(Task::Bib)) return false;
         run.tapEntry(3);
         run.wait(0.6);
         run.closeList();
         return run.level().isDone(Task::Bib);
     }},
    {"the tissue after a meal",
     [](FeedingRun& run) {
         run.feed(1);
         run.wait(1);
     },
     [](FeedingRun& run) { return run.level().tissueButton(); },
     [](FeedingRun& run) {
         if (run.level().tissueInHand()->isVisible()) return false;
         run.wipeFace();
         return run.level().isDone(Task::Face);
     }},
    {"an animal on the shelf", [](FeedingRun& run) { run.openBalloonPopup(); },
     [](FeedingRun& run) { return run.animalToy()->animalButton(2); },
     [](FeedingRun& run) {
         run.pickAnimal(2);
         for (int i = 0; i < 4; ++i) run.twist();
         run.wait(1.1);
         return run.level().isDone(Task::Balloon);
     }},
    {"the big balloon",
     [](FeedingRun& run) {
         run.openBalloonPopup();
         run.pickAnimal(0);
     },
     [](FeedingRun& run) { return run.animalToy()->bigBalloon(); },
     [](FeedingRun& run) {
         for (int i = 0; i < 4; ++i) run.twist();
         run.wait(1.1);
         return run.level().isDone(Task::Balloon);
     }},
    {"the spoon",
     [](FeedingRun& run) {
         run.openMilkShake();
         run.pourMilk();
         run.addRecipe();
     },
     [](FeedingRun& run) { return run.milkShake()->buttonOf(MilkShake::kSpoon); },
     [](FeedingRun& run) { return finishTheShake(run, MilkShake::kSpoon, false); }},
    {"the whipper",
     [](FeedingRun& run) {
         run.openMilkShake();
         run.pourMilk();
         run.addRecipe();
         run.stir();
     },
     [](FeedingRun& run) { return run.milkShake()->buttonOf(MilkShake::kWhipper); },
     [](FeedingRun& run) { return finishTheShake(run, MilkShake::kWhipper, true); }},
};

TEST(FeedingCutOff, EveryButtonAndThingWorksAfterItsTouchWasCutOff) {
    for (const CutCase& c : kCases) {
        SCOPED_TRACE(c.what);
        FeedingRun run;
        c.prepare(run);
        cutOff(run, c.thing(run));
        EXPECT_TRUE(c.useAndCheck(run));
        // And the main buttons are back for the next task.
        run.waitUntil([&run] { return run.level().mainButton(kFoodButton)->isEnabled(); }, 3,
                      "the main buttons");
    }
}

}  // namespace
}  // namespace feeding_test
