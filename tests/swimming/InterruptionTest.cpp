// A child interrupts a held stroke on the way out and again on the way back:
// a second finger, the app sent away, a long pause. After each, the next plain
// stroke scrolls the pool again, and the swim can still be finished.
#include "Classes/SettingPannel.h"
#include "tests/swimming/SwimRun.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace swim_test {
namespace {

constexpr int kSecondFinger = 1;
constexpr int kMostStrokes = 12;

struct Interruption {
    const char* name;
    void (*whileHeld)(SwimRun&);
    double pauseAfter;  // seconds without a touch after the lift
};

void secondFingerOnTheBaby(SwimRun& run) {
    eng::Vec2 c = run.babyCentre();
    run.down(c.x, c.y, kSecondFinger);
    run.move(c.x + 3, c.y, kSecondFinger);
    run.wait(0.5);
    run.up(c.x + 3, c.y, kSecondFinger);
}

void secondFingerElsewhere(SwimRun& run) {
    run.down(650, 150, kSecondFinger);
    run.move(660, 160, kSecondFinger);
    run.up(660, 160, kSecondFinger);
}

void gearWithSecondFinger(SwimRun& run) {
    eng::Vec2 gear = SwimRun::designCentre(setting1->gear());
    run.down(gear.x, gear.y, kSecondFinger);
    run.up(gear.x, gear.y, kSecondFinger);
}

void awayAndBack(SwimRun& run) {
    run.background();
    run.wait(2);
    run.foreground();
}

void nothing(SwimRun&) {}

const Interruption kInterruptions[] = {
    {"secondFingerOnTheBaby", secondFingerOnTheBaby, 0.5},
    {"secondFingerElsewhere", secondFingerElsewhere, 0.5},
    {"cornerMenuOpened", gearWithSecondFinger, 0.5},
    {"appSentAway", awayAndBack, 0.5},
    {"aLongPause", nothing, 60},
};

void PrintTo(const Interruption& c, std::ostream* os) {
    *os << c.name;
}

void interruptAHeldStroke(SwimRun& run, const Interruption& c) {
    run.press();
    run.wait(1);
    c.whileHeld(run);
    run.wait(1);
    run.lift();
    run.wait(c.pauseAfter);
}

// Plain strokes until `done`; false when they do not get there.
template <class Done>
bool strokeUntil(SwimRun& run, Done done) {
    for (int i = 0; i < kMostStrokes && !done(); ++i) run.stroke(2.5);
    return done();
}

class SwimInterrupted : public ::testing::TestWithParam<Interruption> {};

TEST_P(SwimInterrupted, TheNextStrokeScrollsAndTheSwimStillEnds) {
    const Interruption& c = GetParam();
    SwimRun run;
    run.slideIn();
    run.swimOut(6);

    interruptAHeldStroke(run, c);
    float before = run.worldX();
    run.stroke(1);
    EXPECT_NEAR(before - run.worldX(), run.outward(1), run.outward(2 * kFrame)) << "way out";

    ASSERT_TRUE(strokeUntil(run, [&] { return run.level().turned(); }))
        << "the turn at the far wall";
    run.wait(2.1);
    run.stroke(0.5);  // arms the way back
    run.stroke(3);

    interruptAHeldStroke(run, c);
    before = run.worldX();
    run.stroke(1);
    EXPECT_NEAR(run.worldX() - before, run.outward(1), run.outward(2 * kFrame)) << "way back";

    ASSERT_TRUE(strokeUntil(run, [&] { return run.storedLevelOnDisk() == 12; }))
        << "the completion at the start wall";
    run.waitUntil([&] { return run.layer().className() == "levelscreen"; }, 6, "the level screen");
}

INSTANTIATE_TEST_SUITE_P(Child, SwimInterrupted, ::testing::ValuesIn(kInterruptions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace swim_test
