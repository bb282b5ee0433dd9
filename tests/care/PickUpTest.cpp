// A carried tool that is still within reach (the milk bottle and the tissue
// follow the finger) is not picked up a second time by another finger.
#include "tests/care/CareTasks.h"

#include <gtest/gtest.h>

namespace care_test {
namespace {

struct CarriedCase {
    const char* name;
    eng::Vec2 tool;     // where the tool is picked up
    const char* image;  // the node that follows the finger
    const char* sound;  // what every pick-up plays
};

class Carried : public ::testing::TestWithParam<CarriedCase> {};

TEST_P(Carried, ASecondFingerOnItDoesNotRestartThePickUp) {
    const CarriedCase& c = GetParam();
    CareRun run;
    run.waitForTouches();
    run.down(c.tool.x, c.tool.y);
    run.move(at::kNowhere.x, at::kNowhere.y);
    eng::Vec2 carried = run.designPosition(run.node(c.image));
    ASSERT_NEAR(carried.y, at::kNowhere.y + 40, 0.01) << "the tool follows the finger";
    ASSERT_EQ(run.timesPlayed(c.sound), 1);
    std::size_t soundsBefore = run.playedEffects().size();

    run.down(carried.x, carried.y, 1);
    EXPECT_EQ(run.playedEffects().size(), soundsBefore);
    EXPECT_EQ(run.timesPlayed(c.sound), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, Carried,
    ::testing::Values(CarriedCase{"milk", at::kMilkBottle, "careview_milk-bottel.png",
                                  "careview_tap button.mp3"},
                      CarriedCase{"tissue", at::kTissueBox, "careview_tissueBig.png",
                                  "careview_tissue paper.mp3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace care_test
