// The baby's patience, its eye rolls, the long cry and the clap, with the
// level's mends: the cry never strands the castle, a touch always stops it,
// and a wake-up never undoes a clap.
#include "engine/skeleton/SkeletonNode.h"
#include "tests/sandcastle/SandRun.h"

#include <gtest/gtest.h>

namespace sand_test {
namespace {

// Times (game seconds) at which the baby node was set to `animation`.
std::vector<double> setTimes(const SandRun& run, const eng::Node* node,
                             const std::string& animation) {
    std::vector<double> times;
    for (const auto& e : run.events("anim")) {
        if (e["op"] == "set" && e["name"] == animation && e["node"] == node->id()) {
            times.push_back(e["t"]);
        }
    }
    return times;
}

TEST(Patience, TheBabyTurnsSadTwentySixSecondsAfterTheLastTouchAndCriesLater) {
    SandRun run;
    const eng::Node* baby = run.level().baby();
    run.wait(10 - run.now());
    run.tap(650, 120);
    run.wait(20 - run.now());
    run.tap(650, 120);
    run.wait(47 - run.now());
    auto sad = setTimes(run, baby, "Sad_idle 2");
    ASSERT_FALSE(sad.empty());
    EXPECT_NEAR(sad.front(), 46, 0.1);

    run.wait(73 - run.now());
    unsigned cry = 0;
    double cryAt = 0;
    for (const auto& e : run.events("sound")) {
        if (e["op"] == "play" && e["file"] == "crying ani.mp3") cry = e["id"], cryAt = e["t"];
    }
    ASSERT_NE(cry, 0u);
    EXPECT_NEAR(cryAt, 72, 0.1);
    EXPECT_TRUE(run.level().cryingBaby()->isVisible());
    EXPECT_FALSE(run.level().baby()->isVisible());

    run.wait(80 - run.now());
    run.tap(650, 120);
    run.wait(0.4);
    double stoppedAt = 0;
    for (const auto& e : run.events("sound")) {
        if (e["op"] == "stop" && e.value("id", 0u) == cry) stoppedAt = e["t"];
    }
    EXPECT_NEAR(stoppedAt, 80.3, 0.05);
    auto happy = setTimes(run, baby, "final_happy");
    ASSERT_FALSE(happy.empty());
    EXPECT_NEAR(happy.back(), 80.3, 0.05);
    EXPECT_TRUE(run.level().baby()->isVisible());
    EXPECT_FALSE(run.level().cryingBaby()->isVisible());
}

TEST(EyeRolls, ComeWheneverThePickIsTwoWithNoComparison) {
    SandRun run;
    const eng::Node* baby = run.level().baby();
    // The first happy decision at 4.2 s draws 1 (k = 2): a roll; the next at
    // 4.2 + 4.4 + 2.2 s draws 1 again: a roll again, where the gift level would blink.
    run.forceRandom({1, 1});
    run.wait(15);
    EXPECT_EQ(setTimes(run, baby, "eyeball_rotation_happy").size(), 2u);
    EXPECT_TRUE(setTimes(run, baby, "happy_idle_eyeblink").empty());
}

TEST(Mends, AShovelTapJustBeforeTheCryKeepsTheCastleGoing) {
    SandRun run;
    // No touch: sad at 26 s, the cry due at 52 s.
    run.wait(51.8 - run.now());
    ASSERT_EQ(run.step(), 1);
    run.tapOn(run.level().shovel());
    EXPECT_EQ(run.step(), 100);
    run.wait(2.3);
    EXPECT_EQ(run.step(), 2) << "the dig's next step was not cancelled";
    EXPECT_TRUE(run.level().pot(1)->isVisible());
    EXPECT_EQ(run.timesPlayed("crying ani.mp3"), 0);
    EXPECT_FALSE(run.level().cryingBaby()->isVisible());
}

TEST(Mends, TheLongCryKeepsTheCastlesPendingHint) {
    SandRun run;
    run.pourTwoScoops();
    run.turnAndLiftPot();
    // The pot held: no touch ends, so the baby turns sad 26 s after the last
    // one and cries 26 s later, while the finger still holds the pot.
    eng::Vec2 at = run.designCentre(run.level().pot(1));
    run.down(at.x, at.y);
    run.waitUntil([&] { return run.level().expression().sadMode; }, 30, "the sad face");
    run.wait(26 - 1.0);
    ASSERT_EQ(run.step(), 8);
    run.move(SandRun::kPotOnTarget.x,
             SandRun::kPotOnTarget.y);  // dropped: the hint is due in 1.5 s
    ASSERT_EQ(run.step(), 9);
    run.wait(1.2);
    ASSERT_TRUE(run.level().cryingBaby()->isVisible()) << "the cry came meanwhile";
    run.wait(0.5);
    EXPECT_EQ(run.step(), 10) << "the hint after the drop still ran";
    run.up(SandRun::kPotOnTarget.x, SandRun::kPotOnTarget.y);
}

TEST(Mends, AThirdStageTapOnASadBabyShowsOnlyTheClappingBaby) {
    SandRun run;
    run.readyToGrow();
    for (int stage = 0; stage < 2; ++stage) {
        run.untilStep(13);
        run.tapOn(run.level().pot(1));
    }
    run.untilStep(13);
    // Let the baby turn sad: 26 s after the last touch.
    run.wait(27);
    ASSERT_TRUE(run.level().expression().sadMode);
    run.tapOn(run.level().pot(1));
    run.wait(0.6);
    EXPECT_TRUE(run.level().clappingBaby()->isVisible());
    EXPECT_FALSE(run.level().baby()->isVisible());
    EXPECT_FALSE(run.level().cryingBaby()->isVisible());
    auto audible = run.audibleEffects();
    EXPECT_NE(std::find(audible.begin(), audible.end(), "BABY clapping ani.mp3"), audible.end());
    // The clap's blink, 1.5 s after it began, brings the baby back and ends its sounds.
    run.wait(1.2);
    EXPECT_FALSE(run.level().clappingBaby()->isVisible());
    EXPECT_TRUE(run.level().baby()->isVisible());
    audible = run.audibleEffects();
    EXPECT_EQ(std::find(audible.begin(), audible.end(), "BABY clapping ani.mp3"), audible.end());
}

}  // namespace
}  // namespace sand_test
