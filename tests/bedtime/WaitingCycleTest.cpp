// While the book has not reached the bed the baby waits: happy, sad from 16.4 s,
// crying from 22.8 s. A book dropped elsewhere starts that clock again; the
// pick-up stops the crying and its tap is heard.
#include "tests/bedtime/Evening.h"

#include <gtest/gtest.h>

namespace bedtime_test {
namespace {

// Takes the first matching "add" in log order, so an animation that came too early is the one
// reported. Without a match it returns -1, far from the times of 16.4 s and later that the test
// expects.
double firstAnimation(const BedtimeRun& run, const std::string& name) {
    for (const eng::Json& e : run.events("anim")) {
        if (e.value("op", "") == "add" && e.value("name", "") == name) return e.value("t", 0.0);
    }
    return -1;
}

struct WaitCase {
    const char* name;
    double pickUpAt;  // < 0: no touch at all
    double dropAt;
};

class WaitingCycle : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitingCycle, SadAndCryingCountFromTheBuildOrTheLastDrop) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    const WaitCase& c = GetParam();
    BedtimeRun run(kLevel, withStored(10));
    double start = 0;
    if (c.pickUpAt >= 0) {
        // Both waits stop one frame short of the case's time, leaving that frame for the touch
        // that follows.
        run.wait(c.pickUpAt - run.now() - kFrame);
        pickUpBook(run);
        run.move(kNowhere.x, kNowhere.y);
        run.wait(c.dropAt - run.now() - kFrame);
        run.up(kNowhere.x, kNowhere.y);
        // The drop is dated one frame before the clock's reading after the release. The assertion
        // then makes sure it fell at the case's time before anything is counted from it.
        start = run.now() - kFrame;
        ASSERT_NEAR(start, c.dropAt, kTolerance);
    }
    // Ends 0.7 s after the crying is due. Untouched, that is 23.5 s; dropped at 7.0 s, sadness is
    // due at 23.4 s, crying at 29.8 s and the wait ends at 30.5 s.
    run.wait(start + 23.5 - run.now());

    EXPECT_NEAR(firstAnimation(run, "Sad_idle 2"), start + 16.4, kTolerance)
        << "never sad while carried, and sad 16.4 s after the start or the drop";
    double crying = firstAnimation(run, "crying_ani");
    EXPECT_NEAR(crying, start + 22.8, kTolerance);
    // A far tighter limit than the one above: the sound has to start together with the animation,
    // not merely near the right time.
    EXPECT_NEAR(firstTime(run, "sound", "play", "crying ani.mp3"), crying, 1e-3);
    EXPECT_TRUE(run.audibleEffects() == std::vector<std::string>{"crying ani.mp3"});
}

INSTANTIATE_TEST_SUITE_P(Bedtime, WaitingCycle,
                         ::testing::Values(WaitCase{"untouched", -1, -1},
                                           WaitCase{"dropped_elsewhere", 6.5, 7.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BedtimeWaiting, APickUpStopsTheCryingAndThenTheTapIsHeard) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    BedtimeRun run(kLevel, withStored(10));
    // The crying is due at 22.8 s, so at 23.0 s it has just begun.
    run.wait(23.0);
    ASSERT_EQ(run.audibleEffects(), std::vector<std::string>{"crying ani.mp3"});
    double picked = pickUpBook(run);

    std::vector<std::string> atPickUp;
    // Equal bounds select the events of the pick-up's own frame.
    for (const eng::Json& e : eventsBetween(run, "sound", picked, picked)) {
        atPickUp.push_back(e.value("op", "") + " " + e.value("file", ""));
    }
    // The order matters: a stop after the tap's sound would silence it too. The stop event carries
    // no file, hence the space at the end of its text.
    EXPECT_EQ(atPickUp, (std::vector<std::string>{"stop_all ", "play tap button.mp3"}));
    EXPECT_EQ(run.audibleEffects(), std::vector<std::string>{"tap button.mp3"});
}

}  // namespace
}  // namespace bedtime_test
