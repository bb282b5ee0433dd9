// Powder counts for the level on spot A; spot B is optional.
#include "tests/care/CareTasks.h"

#include <gtest/gtest.h>

namespace care_test {
namespace {

struct PowderCase {
    const char* name;
    // Run in this order; a list lets a case powder the same spot twice or change spots.
    std::vector<void (*)(CareRun&)> powderings;
    bool levelEnds;
};

class Powder : public ::testing::TestWithParam<PowderCase> {};

TEST_P(Powder, CompletesTheTaskOnSpotAOnly) {
    CareRun run;
    run.waitForTouches();
    // The other five tasks come first, so powder alone decides whether the level ends.
    for (Task task : {Task::Nose, Task::Cream, Task::Diaper, Task::Milk, Task::Toy}) {
        doTask(run, task);
    }
    run.wait(1.5);
    // Waits out a late completion check first: without powder the level must not have ended, or
    // the cases below would prove nothing.
    ASSERT_EQ(run.timesPlayed("careview_thank you so much .mp3"), 0);

    for (auto powder : GetParam().powderings) powder(run);
    run.wait(1.5);
    // Each powdering plays the shake, whether it counts for the level or not: "spot_B_twice"
    // expects two shakes and still no celebration.
    EXPECT_EQ(run.timesPlayed("careview_powder shake.mp3"), int(GetParam().powderings.size()));
    EXPECT_EQ(run.timesPlayed("careview_thank you so much .mp3"), GetParam().levelEnds ? 1 : 0);
    // 3 is the level the run starts with, so an unfinished level leaves it as it was.
    EXPECT_EQ(run.storedLevelOnDisk(), GetParam().levelEnds ? 4 : 3);
}

// Two powderings of B must not add up to one of A, and B done first must not keep A from counting
// afterwards.
INSTANTIATE_TEST_SUITE_P(
    Spots, Powder,
    ::testing::Values(PowderCase{"spot_A_alone", {powderSpotA}, true},
                      PowderCase{"spot_B_alone", {powderSpotB}, false},
                      PowderCase{"spot_B_twice", {powderSpotB, powderSpotB}, false},
                      PowderCase{"spot_B_then_A", {powderSpotB, powderSpotA}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Powder, TheShakeEndsWithTheBottleBackOnThePanel) {
    CareRun run;
    run.waitForTouches();
    run.down(at::kPowderBottle.x, at::kPowderBottle.y);
    run.move(at::kOnPowderA.x, at::kOnPowderA.y);
    eng::Node* bottle = run.node("careview_powderOnPanel.png");
    eng::Node* inHand = run.node("careview_babyPowder1.png");
    EXPECT_TRUE(run.isParked(bottle));
    EXPECT_FALSE(run.touchesOn());
    // By then the shake must be over: the panel bottle is back in its place and the one in the
    // hand is parked, turned to 45 degrees again.
    run.wait(1.3);
    EXPECT_NEAR(run.designPosition(bottle).x, at::kPowderBottle.x, 0.01);
    EXPECT_NEAR(run.designPosition(bottle).y, at::kPowderBottle.y, 0.01);
    EXPECT_TRUE(run.isParked(inHand));
    EXPECT_FLOAT_EQ(inHand->getRotation(), 45);
}

struct ShakeCase {
    const char* name;
    eng::Vec2 finger;
    eng::Vec2 powder;   // where the powder cloud shows
    eng::Vec2 sparkle;  // where the finish sparkle shows
};

class Shake : public ::testing::TestWithParam<ShakeCase> {};

// The one particle node of `file`, placed at `at` (design points) above the scene.
void expectOneParticle(const CareRun& run, const std::string& file, eng::Vec2 at) {
    auto found = run.nodesShowing(file);
    // Leaves the helper when there is no such node or more than one, so found[0] is valid below
    // and a doubled effect fails.
    ASSERT_EQ(found.size(), 1u) << file;
    eng::Vec2 p = run.designPosition(found[0]);
    EXPECT_NEAR(p.x, at.x, 0.01) << file;
    EXPECT_NEAR(p.y, at.y, 0.01) << file;
    EXPECT_EQ(found[0]->getLocalZOrder(), 100) << file;
}

TEST_P(Shake, ThePowderCloudThenTheSparkleOfItsSpotAndTouchesBack) {
    const ShakeCase& c = GetParam();
    CareRun run;
    run.waitForTouches();
    run.down(at::kPowderBottle.x, at::kPowderBottle.y);
    run.move(c.finger.x, c.finger.y);
    // Checked without a wait: the cloud belongs to the move that reaches the spot, while the
    // sparkle must not exist yet.
    expectOneParticle(run, "Powder_particle.plist", c.powder);
    ASSERT_TRUE(run.nodesShowing("tool_Completion.plist").empty());
    // The sound may have been played before, so only the increase is checked.
    int sparkleSounds = run.timesPlayed("particle 2.mp3");

    run.wait(1.5);
    expectOneParticle(run, "tool_Completion.plist", c.sparkle);
    EXPECT_EQ(run.timesPlayed("particle 2.mp3"), sparkleSounds + 1);
    // The sparkle does not give the touches back at once. They are still off 1.5 s after the move
    // and on again by 1.5 + 1.85 = 3.35 s.
    EXPECT_FALSE(run.touchesOn());
    run.wait(1.85);
    EXPECT_TRUE(run.touchesOn());
}

// Cloud and sparkle have their own places for each spot, so an effect shown at the other spot's
// place fails.
INSTANTIATE_TEST_SUITE_P(Spots, Shake,
                         ::testing::Values(ShakeCase{"A", at::kOnPowderA, {418, 373}, {367, 349}},
                                           ShakeCase{"B", at::kOnPowderB, {524, 348}, {513, 340}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace care_test
