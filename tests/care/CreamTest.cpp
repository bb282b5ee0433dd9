// Cream: a spot creamed turns white, and one pending clean-up half a second
// later handles every spot creamed meanwhile; the jar goes back on the move
// after the last spot is clean.
#include "tests/care/CareTasks.h"

#include <gtest/gtest.h>

namespace care_test {
namespace {

constexpr const char* kDirt = "carevie_dirtShoulderL.png";
constexpr const char* kCreamed = "careview_creamSpot2.png";

int happyReactions(const CareRun& run) {
    int n = 0;
    for (const eng::Json& e : run.events("anim"))
        n += e["op"] == "set" && e["name"] == "final_happy";
    return n;
}

struct CreamCase {
    const char* name;
    double gap;  // seconds between two spots
    int reactions;
};

class Cream : public ::testing::TestWithParam<CreamCase> {};

TEST_P(Cream, OneCleanUpServesEverySpotCreamedWithinHalfASecond) {
    CareRun run;
    run.waitForTouches();
    run.down(at::kCreamJar.x, at::kCreamJar.y);
    for (eng::Vec2 spot : at::kOnCreamSpots) {
        run.move(spot.x, spot.y);
        run.wait(GetParam().gap);
    }
    EXPECT_EQ(run.timesPlayed("careview_cream.mp3"), 3);
    run.wait(0.6);
    EXPECT_EQ(happyReactions(run), GetParam().reactions);
    for (const char* image : {kDirt, kCreamed}) {
        for (eng::Node* spot : run.nodesShowing(image)) EXPECT_FALSE(spot->isVisible());
    }

    // Still carried until the next move, which puts the jar back on the panel.
    eng::Node* jar = run.node("careview_creamOnPanel.png");
    EXPECT_TRUE(run.isParked(jar));
    run.move(at::kNowhere.x, at::kNowhere.y);
    EXPECT_NEAR(run.designPosition(jar).y, at::kCreamJar.y, 0.01);
    EXPECT_TRUE(run.isParked(run.node("careview_creamPicked1.png")));
}

INSTANTIATE_TEST_SUITE_P(Gaps, Cream,
                         ::testing::Values(CreamCase{"together", 0, 1},
                                           CreamCase{"one_second_apart", 1.0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cream, AMissedSpotKeepsItsDirtAndItsHand) {
    CareRun run;
    run.waitForTouches();
    std::vector<eng::Node*> spots = run.nodesShowing(kDirt);
    ASSERT_EQ(spots.size(), 3u);
    run.down(at::kCreamJar.x, at::kCreamJar.y);
    run.move(at::kOnCreamSpots[0].x, at::kOnCreamSpots[0].y);
    run.move(at::kOnCreamSpots[2].x, at::kOnCreamSpots[2].y);
    std::vector<eng::Node*> hands = run.nodesShowing("Phase3_Indication.png");
    ASSERT_EQ(hands.size(), 3u);
    EXPECT_TRUE(run.isParked(hands[0]));
    EXPECT_FALSE(run.isParked(hands[1]));
    EXPECT_TRUE(run.isParked(hands[2]));
    run.wait(0.6);
    EXPECT_FALSE(spots[0]->isVisible());
    EXPECT_TRUE(spots[1]->isVisible());
    EXPECT_EQ(spots[1]->imageName(), kDirt);
    EXPECT_FALSE(spots[2]->isVisible());
    EXPECT_TRUE(run.isParked(run.node("careview_creamOnPanel.png")))
        << "the jar came back with a spot still dirty";
}

}  // namespace
}  // namespace care_test
