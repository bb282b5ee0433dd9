/*
 * Plays the sand castle level as a child would, by waiting for a castle step and then tapping or
 * dragging. The moves build on each other: two scoops, the pot turned and lifted, the heap dragged
 * to the centre, two marker taps, then three growth taps. They must run in this order, because the
 * steps they wait for come about through the moves before.
 */
#include "tests/sandcastle/SandRun.h"

namespace sand_test {

namespace {
harness::LevelOptions optionsFor(int storedLevel, eng::Size window) {
    harness::LevelOptions options;
    options.storedLevel = storedLevel;
    options.window = window;
    return options;
}
}  // namespace

SandRun::SandRun(int storedLevel, eng::Size window)
    : LevelRun(9, optionsFor(storedLevel, window)) {}

void SandRun::untilStep(int wanted, double limit) {
    waitUntil([&] { return step() == wanted; }, limit, "the castle's next step");
}

void SandRun::dig() {
    untilStep(1);
    // The second scoop waits for the hint that brings the shovel home.
    waitUntil([&] { return designPosition(level().shovel()).y > 470; }, 3, "the shovel home");
    tapOn(level().shovel());
    untilStep(2);
}

// Does not wait by itself: it relies on dig() having left the castle at step 2.
void SandRun::dragShovelToPot() {
    eng::Vec2 at = designCentre(level().shovel());
    down(at.x, at.y);
    move(kShovelOnTarget.x, kShovelOnTarget.y);
    up(kShovelOnTarget.x, kShovelOnTarget.y);
}

void SandRun::pour() {
    untilStep(4);
    tapOn(level().shovel());
}

void SandRun::turnAndLiftPot() {
    untilStep(50);
    // The pot is looked up by the current castle, so the same moves serve both castles.
    tapOn(level().pot(level().castle()));
    untilStep(5);
    tapOn(level().pot(level().castle()));
    untilStep(7);
}

void SandRun::dragHeapToCentre() {
    eng::Vec2 at = designCentre(level().pot(level().castle()));
    down(at.x, at.y);
    move(kPotOnTarget.x, kPotOnTarget.y);
    up(kPotOnTarget.x, kPotOnTarget.y);
}

void SandRun::tapHeapTwice() {
    untilStep(10);
    tapOn(level().marker());
    untilStep(12);
    tapOn(level().marker());
}

void SandRun::growThreeStages() {
    // Castle 1 takes its growth taps at step 13, castle 2 at step 14.
    int grow = level().castle() == 1 ? 13 : 14;
    for (int stage = 0; stage < 3; ++stage) {
        untilStep(grow);
        tapOn(level().pot(level().castle()));
    }
}

void SandRun::pourTwoScoops() {
    for (int scoop = 0; scoop < 2; ++scoop) {
        dig();
        dragShovelToPot();
        pour();
    }
}

void SandRun::readyToGrow() {
    pourTwoScoops();
    turnAndLiftPot();
    dragHeapToCentre();
    tapHeapTwice();
}

void SandRun::buildCastle() {
    readyToGrow();
    growThreeStages();
}

}  // namespace sand_test
