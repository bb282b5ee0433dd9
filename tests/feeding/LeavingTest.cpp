// Leaving the feeding level by the corner menu or the back key in the middle of
// a meal, a drink or a cry: the level screen comes and no loop of the level
// plays on over it.
#include "tests/feeding/FeedingRun.h"

#include "Classes/SettingPannel.h"
#include "Classes/levelscreen.h"

#include <gtest/gtest.h>

#include <functional>

namespace feeding_test {
namespace {

// The level's loops: a meal, a drink, a cry.
constexpr const char* kLoops[] = {"eating.mp3", "milk suck.mp3", "baby cry.mp3"};

std::vector<std::string> loopsNotStopped(const FeedingRun& run) {
    std::vector<std::string> files;
    for (const char* loop : kLoops) {
        for (unsigned id : run.loopIds(loop)) {
            if (!run.isStopped(id)) files.push_back(loop);
        }
    }
    return files;
}

// The level-list button leaves one second after its tap.
void tapTheLevelList(FeedingRun& run) {
    run.tapOn(Food_Viewsp->levelListButton());
}

struct LeaveCase {
    const char* what;
    const char* loop;
    // Leaves (or starts leaving) with the menu open, `loop` starting meanwhile.
    std::function<void(FeedingRun&)> leave;
};

// A food on the dish, ready to eat.
void serveFood(FeedingRun& run) {
    run.openList(kFoodButton);
    run.tapEntry(1);
    run.wait(0.6);
    run.closeList();
}

// The child goes on playing in the second before the level leaves.
const LeaveCase kCases[] = {
    // The eating sound loops from 0.5 s after the food reaches the mouth.
    {"a meal right after the level-list tap", "eating.mp3",
     [](FeedingRun& run) {
         serveFood(run);
         tapTheLevelList(run);
         run.eat(false);
     }},
    // The milk sucking loops while the bottle is at the mouth.
    {"a drink right after the level-list tap", "milk suck.mp3",
     [](FeedingRun& run) {
         tapTheLevelList(run);
         const eng::Vec2 milk = run.designCentre(run.level().milkButton());
         const eng::Vec2 mouth = run.designCentre(run.level().mouthTarget());
         run.drag(milk, mouth, 0.3f);
     }},
    {"the back key in the middle of a meal", "eating.mp3",
     [](FeedingRun& run) {
         serveFood(run);
         run.eat(false);
         run.wait(0.8);
         run.back();
     }},
    {"the back key while crying", "baby cry.mp3",
     [](FeedingRun& run) {
         run.waitUntil([&run] { return !run.loopIds("baby cry.mp3").empty(); }, 30, "the cry");
         run.back();
     }},
};

TEST(FeedingLeaving, NoLoopOfTheLevelPlaysOnTheLevelScreen) {
    for (const LeaveCase& c : kCases) {
        SCOPED_TRACE(c.what);
        FeedingRun run;
        run.wait(1.5);
        run.tapOn(Food_Viewsp->gear());
        run.wait(1);
        c.leave(run);
        run.waitUntil([&run] { return dynamic_cast<levelscreen*>(&run.layer()) != nullptr; }, 1.2,
                      "the level screen");
        run.wait(0.1);
        // The loop did start before the level left: the case probes what it says.
        EXPECT_GE(run.timesPlayed(c.loop), 1);
        EXPECT_EQ(loopsNotStopped(run), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace feeding_test
