// Taps on an object in a step that does not wait for it do nothing: no sound,
// no step change.
#include "tests/sandcastle/SandRun.h"

#include <gtest/gtest.h>

#include <functional>

namespace sand_test {
namespace {

struct WrongTap {
    const char* what;
    std::function<void(SandRun&)> reach;     // brings the castle to the step
    std::function<eng::Node*(SandRun&)> on;  // the object tapped
};

void dug(SandRun& run) {
    run.untilStep(1);
    run.tapOn(run.level().shovel());  // step 100 while the dig runs
}

void poured(SandRun& run) {
    run.dig();
    run.dragShovelToPot();
    run.pour();
    run.dig();
    run.dragShovelToPot();
    run.pour();  // the shovel is dimmed to 254
    run.wait(1.3);
}

void betweenStages(SandRun& run) {
    poured(run);
    run.turnAndLiftPot();
    run.dragHeapToCentre();
    run.tapHeapTwice();
    run.untilStep(13);
    run.tapOn(run.level().pot(1));  // step 0 until the stage shows and the marker comes
    run.wait(0.2);
}

const WrongTap kWrongTaps[] = {
    {"the shovel while it digs", dug, [](SandRun& r) { return r.level().shovel(); }},
    {"the dimmed shovel after the second pour", poured,
     [](SandRun& r) { return r.level().shovel(); }},
    {"the pot before it can be turned", [](SandRun& r) { r.dig(); },
     [](SandRun& r) { return r.level().pot(1); }},
    {"the marker while it waits for the pot", [](SandRun& r) { r.dig(); },
     [](SandRun& r) { return r.level().marker(); }},
    {"the pot between growth stages", betweenStages, [](SandRun& r) { return r.level().pot(1); }},
};

TEST(WrongTaps, DoNothing) {
    for (const WrongTap& c : kWrongTaps) {
        SCOPED_TRACE(c.what);
        SandRun run;
        c.reach(run);
        int step = run.step();
        std::size_t sounds = run.playedEffects().size();
        eng::Node* target = c.on(run);
        // The marker sits at scale 0 away from its steps: tap where it stands.
        eng::Vec2 at = target == run.level().marker() ? run.designPosition(target)
                                                      : harness::LevelRunBase::designCentre(target);
        run.tap(at.x, at.y);
        EXPECT_EQ(run.step(), step);
        // The dig's particle sound may be due meanwhile; nothing else plays.
        for (std::size_t i = sounds; i < run.playedEffects().size(); ++i) {
            EXPECT_EQ(run.playedEffects()[i], "particle.mp3");
        }
    }
}

}  // namespace
}  // namespace sand_test
