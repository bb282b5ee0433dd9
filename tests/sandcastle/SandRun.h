#pragma once
// Runs of the sand castle level on the generated pack, and the child's moves:
// each waits for the step that accepts it, so a test reads like the play.
#include "Classes/sand_castle.h"
#include "tests/harness/LevelRun.h"

namespace sand_test {

class SandRun : public harness::LevelRun<sand_castle> {
public:
    explicit SandRun(int storedLevel = 9, eng::Size window = {768, 1024});

    int step() const { return level().step(); }
    // Lets frames pass until the castle waits at `step`.
    void untilStep(int step, double limit = 10);

    // One castle from its first dig to its third stage (the clap follows).
    void buildCastle();
    // Both scoops dug, carried and poured: the pot waits to be turned over.
    void pourTwoScoops();
    // On to the heap tapped twice: the pot waits for its first growth tap.
    void readyToGrow();
    void dig();
    void dragShovelToPot();
    void pour();
    void turnAndLiftPot();
    void dragHeapToCentre();
    void tapHeapTwice();
    void growThreeStages();

    // The finger point that puts the dragged shovel's (pot's) centre on its target.
    static constexpr eng::Vec2 kShovelOnTarget{543, 677};
    static constexpr eng::Vec2 kPotOnTarget{359, 414};
};

}  // namespace sand_test
