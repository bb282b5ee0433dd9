/*
 * Plays the care level's tasks through touches alone, so tests can reach a later state in one
 * call. A tool is carried by pressing it on its panel, moving to the target and releasing; the
 * diaper and the toys are worked by taps. The level refuses touches while it reacts, so the tasks
 * wait for them to return before the next touch is sent. Each task expects the tool panel to be
 * showing and touches to be on when it starts.
 */
#include "tests/care/CareTasks.h"

#include <gtest/gtest.h>

namespace care_test {
namespace {

// A wipe is 49 steps of 5 (255 down to 10) and one finishing move.
constexpr int kWipeMoves = 50;

}  // namespace

// Alternates between two points on the nose, so that each move really changes the finger's
// position. It neither presses nor releases: the caller must already hold the tissue, and can rub
// fewer times to stop partway.
void rubNose(CareRun& run, int times) {
    for (int i = 0; i < times; ++i) {
        eng::Vec2 p = i % 2 ? at::kOnNose2 : at::kOnNose;
        run.move(p.x, p.y);
    }
}

void wipeNose(CareRun& run) {
    run.down(at::kTissueBox.x, at::kTissueBox.y);
    rubNose(run, kWipeMoves);
    run.up(at::kOnNose.x, at::kOnNose.y);
    run.waitForTouches();
}

void creamAllSpots(CareRun& run) {
    run.down(at::kCreamJar.x, at::kCreamJar.y);
    // All three spots are creamed in one carry, without lifting the finger between them.
    for (eng::Vec2 spot : at::kOnCreamSpots) run.move(spot.x, spot.y);
    // The spots clean half a second after the cream; the next move puts the jar back.
    run.wait(0.6);
    run.move(at::kNowhere.x, at::kNowhere.y);
    run.up(at::kNowhere.x, at::kNowhere.y);
    run.waitForTouches();
}

// One full carry of the bottle to one spot; powdering both spots takes two calls, each starting
// again from the panel.
static void powderAt(CareRun& run, eng::Vec2 spot) {
    run.down(at::kPowderBottle.x, at::kPowderBottle.y);
    run.move(spot.x, spot.y);
    run.up(spot.x, spot.y);
    run.waitForTouches();
}

void powderSpotA(CareRun& run) {
    powderAt(run, at::kOnPowderA);
}
void powderSpotB(CareRun& run) {
    powderAt(run, at::kOnPowderB);
}

void foldDiaper(CareRun& run) {
    run.tap(at::kDiaperButton.x, at::kDiaperButton.y);
    for (eng::Vec2 flap : at::kOpenFlaps) {
        run.tap(flap.x, flap.y);
        run.wait(0.3);
    }
    // The finished diaper shows for 0.8 s, then touches are off for 1.4 s.
    run.wait(1.0);
    // The second waited above carries the run past the 0.8 s in which touches are still on.
    // Polling earlier could find them on and return before the pause had even begun.
    run.waitForTouches();
}

void giveMilk(CareRun& run) {
    run.down(at::kMilkBottle.x, at::kMilkBottle.y);
    run.move(at::kOnMouth.x, at::kOnMouth.y);
    run.up(at::kOnMouth.x, at::kOnMouth.y);
    run.waitForTouches();
}

// Opens the toy panel, picks the toy there and returns to the tools. The wait has to come before
// the last tap, which would be lost while touches are off, leaving the next task facing the toy
// panel.
void giveToy(CareRun& run, eng::Vec2 toy) {
    run.tap(at::kToyBox.x, at::kToyBox.y);
    run.tap(toy.x, toy.y);
    run.waitForTouches();
    run.tap(at::kBackToTools.x, at::kBackToTools.y);
}

// Powder here covers spot A only; a test that needs both calls the other spot itself.
void doTask(CareRun& run, Task task) {
    switch (task) {
        case Task::Nose:
            return wipeNose(run);
        case Task::Cream:
            return creamAllSpots(run);
        case Task::Powder:
            return powderSpotA(run);
        case Task::Diaper:
            return foldDiaper(run);
        case Task::Milk:
            return giveMilk(run);
        case Task::Toy:
            return giveToy(run);
    }
}

std::string taskName(Task task) {
    switch (task) {
        case Task::Nose:
            return "nose";
        case Task::Cream:
            return "cream";
        case Task::Powder:
            return "powder";
        case Task::Diaper:
            return "diaper";
        case Task::Milk:
            return "milk";
        case Task::Toy:
            return "toy";
    }
    return "?";
}

// Gives -1 when no bubble node exists, which keeps that case apart from a bubble that is there but
// fully transparent at 0.
int bubbleOpacity(const CareRun& run) {
    eng::Node* bubble = run.node("careview_nosebubble2.png");
    return bubble ? bubble->getOpacity() : -1;
}

}  // namespace care_test
