// Powder counts for the level on spot A; spot B is optional.
#include "tests/care/CareTasks.h"

#include <gtest/gtest.h>

namespace care_test {
namespace {

struct PowderCase {
    const char* name;
    std::vector<void (*)(CareRun&)> powderings;
    bool levelEnds;
};

class Powder : public ::testing::TestWithParam<PowderCase> {};

TEST_P(Powder, CompletesTheTaskOnSpotAOnly) {
    CareRun run;
    run.waitForTouches();
    for (Task task : {Task::Nose, Task::Cream, Task::Diaper, Task::Milk, Task::Toy}) {
        doTask(run, task);
    }
    run.wait(1.5);
    ASSERT_EQ(run.timesPlayed("careview_thank you so much .mp3"), 0);

    for (auto powder : GetParam().powderings) powder(run);
    run.wait(1.5);
    EXPECT_EQ(run.timesPlayed("careview_powder shake.mp3"), int(GetParam().powderings.size()));
    EXPECT_EQ(run.timesPlayed("careview_thank you so much .mp3"), GetParam().levelEnds ? 1 : 0);
    EXPECT_EQ(run.storedLevelOnDisk(), GetParam().levelEnds ? 4 : 3);
}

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
    run.wait(1.3);
    EXPECT_NEAR(run.designPosition(bottle).x, at::kPowderBottle.x, 0.01);
    EXPECT_NEAR(run.designPosition(bottle).y, at::kPowderBottle.y, 0.01);
    EXPECT_TRUE(run.isParked(inHand));
    EXPECT_FLOAT_EQ(inHand->getRotation(), 45);
}

}  // namespace
}  // namespace care_test
