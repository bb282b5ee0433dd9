// Wiping the nose: fifty intersecting moves, an opacity that survives a release,
// and a finish that puts the tissue down although the touch's end never comes.
#include "tests/care/CareTasks.h"

#include <gtest/gtest.h>

namespace care_test {
namespace {

constexpr const char* kTissue = "careview_tissueBig.png";

// Looks through the whole trace, so it stays true once the clapping has been set. value() supplies
// an empty string for animation events that carry no name.
bool clapped(const CareRun& run) {
    for (const eng::Json& e : run.events("anim")) {
        if (e["op"] == "set" && e.value("name", "") == "clapping_ani") return true;
    }
    return false;
}

class NoseWipe : public ::testing::TestWithParam<eng::Size> {};

// Forty-nine counted moves take the opacity from 255 to 255 - 49 * 5 = 10. The fiftieth does not
// stop at 5 but finishes the wipe at 0.
TEST_P(NoseWipe, TakesFortyNineStepsOfFiveThenTheFinishingMove) {
    RunOptions options;
    options.window = GetParam();
    CareRun run(options);
    run.waitForTouches();
    run.wait(1);  // the bubble has grown
    // Everything below is computed from a full 255, so another starting value ends the test here.
    ASSERT_EQ(bubbleOpacity(run), 255);

    run.down(at::kTissueBox.x, at::kTissueBox.y);
    rubNose(run, 20);
    EXPECT_EQ(bubbleOpacity(run), 255 - 20 * 5);
    // Moves beside the nose do not count.
    for (int i = 0; i < 5; ++i) run.move(at::kOffNose.x, at::kOffNose.y);
    EXPECT_EQ(bubbleOpacity(run), 155);
    // Together with the first 20 this makes 49 counted moves, one short of the finish.
    rubNose(run, 29);
    EXPECT_EQ(bubbleOpacity(run), 10);
    EXPECT_FALSE(clapped(run));
    EXPECT_TRUE(run.node(kTissue)->isVisible());

    rubNose(run, 1);
    EXPECT_EQ(bubbleOpacity(run), 0);
    EXPECT_TRUE(clapped(run));
    EXPECT_FALSE(run.touchesOn());
}

// The second window stretches the two axes differently (0.9375 and 1.25), so a mix-up of design
// and window points shows there.
INSTANTIATE_TEST_SUITE_P(Windows, NoseWipe,
                         ::testing::Values(eng::Size{768, 1024}, eng::Size{720, 1280}),
                         [](const auto& info) {
                             // The cast drops the decimals that to_string would print for a float;
                             // test names can't contain a dot.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

// On a 720 x 1280 window (fx 0.9375, fy 1.25) the nose is 50 x 50 points at
// (403.125, 672.5) and the tissue's 50 x 50 rectangle sits 50 points above the finger.
struct EdgeCase {
    const char* name;
    eng::Vec2 finger;
    bool counts;
};

// Both rectangles are 50 points wide and high, so they meet while their centres are less than 50
// apart on each axis. In design points the finger must be between about 376.7 and 483.3 across and
// between 458 and 538 up. For example, x = 377 is 353.4 in the window, the tissue reaches 378.4,
// and the nose begins at 378.1: it counts. With x = 376 the tissue ends at 377.5 and misses.
class NoseEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(NoseEdge, OnlyMovesWhoseTissueMeetsTheNoseCount) {
    RunOptions options;
    options.window = {720, 1280};
    CareRun run(options);
    run.waitForTouches();
    run.down(at::kTissueBox.x, at::kTissueBox.y);
    run.move(GetParam().finger.x, GetParam().finger.y);
    // One counted move takes off 5; picking up the tissue alone must take off nothing.
    EXPECT_EQ(bubbleOpacity(run), GetParam().counts ? 250 : 255);
}

INSTANTIATE_TEST_SUITE_P(Edges, NoseEdge,
                         ::testing::Values(EdgeCase{"top_inside", {440, 536}, true},
                                           EdgeCase{"top_outside", {440, 540.8f}, false},
                                           EdgeCase{"bottom_inside", {440, 458.5f}, true},
                                           EdgeCase{"bottom_outside", {440, 457}, false},
                                           EdgeCase{"right_inside", {483.2f, 505}, true},
                                           EdgeCase{"right_outside", {484.4f, 505}, false},
                                           EdgeCase{"left_inside", {377, 505}, true},
                                           EdgeCase{"left_outside", {376, 505}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NoseWipe, TheBubbleComesBackThirteenSecondsLaterAndCanBeWipedAgain) {
    CareRun run;
    run.waitForTouches();
    wipeNose(run);
    eng::Node* box = run.node("careview_tissueBox.png");
    EXPECT_EQ(box->getNumberOfRunningActions(), 0u) << "the box pulses on after the wipe";
    // Stays at -1 if no clapping is found, which the ASSERT_GT below turns into a failure.
    double wipedAt = -1;
    for (const eng::Json& e : run.events("anim")) {
        if (e.value("name", "") == "clapping_ani") wipedAt = e["t"].get<double>();
    }
    ASSERT_GT(wipedAt, 0);
    // Stops 0.1 s before the return and the next wait ends 0.1 s after it, which pins it to 13 s
    // from the clapping.
    run.wait(wipedAt + 12.9 - run.now());
    EXPECT_EQ(bubbleOpacity(run), 0);
    run.wait(0.2);
    EXPECT_EQ(bubbleOpacity(run), 255);
    // The bubble is back at full opacity but with no width yet; it grows to scale 1 within the
    // next 2.6 s. The box pulses again from the moment of the return.
    EXPECT_EQ(run.node("careview_nosebubble2.png")->getScaleX(), 0);
    EXPECT_EQ(box->getNumberOfRunningActions(), 1u);
    run.wait(2.6);
    EXPECT_FLOAT_EQ(run.node("careview_nosebubble2.png")->getScaleX(), 1);

    int clapsBefore = 0;
    for (const eng::Json& e : run.events("anim"))
        clapsBefore += e.value("name", "") == "clapping_ani";
    wipeNose(run);
    int claps = 0;
    for (const eng::Json& e : run.events("anim")) claps += e.value("name", "") == "clapping_ani";
    // Compared with the count before the second wipe, since the first clapping is still in the
    // trace.
    EXPECT_EQ(claps, clapsBefore + 1);
}

TEST(NoseWipe, TheRubbingSoundRepeatsAtMostEveryThreeTenthsOfASecond) {
    CareRun run;
    run.waitForTouches();
    run.down(at::kTissueBox.x, at::kTissueBox.y);
    double pickedAt = run.now();  // the pick-up plays the sound once itself
    // One move short of the finish, so touches stay on throughout.
    rubNose(run, 49);             // 49 frames, about 0.8 s
    std::vector<double> rubs;
    for (const eng::Json& e : run.events("sound")) {
        // The 0.008 s margin, half a frame, leaves out the pick-up's own play but keeps a rub on
        // the very next frame.
        if (e["op"] == "play" && e["file"] == "careview_tissue paper.mp3" &&
            e["t"].get<double>() > pickedAt + 0.008) {
            rubs.push_back(e["t"].get<double>());
        }
    }
    ASSERT_GE(rubs.size(), 2u);
    // In about 0.8 s, plays at least 0.3 s apart fit three times at most, such as at 0, 0.3 and
    // 0.6.
    EXPECT_LE(rubs.size(), 3u);
    for (std::size_t i = 1; i < rubs.size(); ++i) EXPECT_GE(rubs[i] - rubs[i - 1], 0.3 - 0.0015);
}

TEST(NoseWipe, AReleasedTissueKeepsTheBubblesOpacity) {
    CareRun run;
    run.waitForTouches();
    run.down(at::kTissueBox.x, at::kTissueBox.y);
    rubNose(run, 20);
    run.up(at::kOnNose.x, at::kOnNose.y);
    EXPECT_EQ(bubbleOpacity(run), 155);
    EXPECT_FALSE(run.node(kTissue)->isVisible());

    run.wait(3);
    EXPECT_EQ(bubbleOpacity(run), 155);
    run.down(at::kTissueBox.x, at::kTissueBox.y);
    rubNose(run, 1);
    // The new pick-up goes on from 155 instead of starting again at 255.
    EXPECT_EQ(bubbleOpacity(run), 150);
}

TEST(NoseWipe, TheFinishPutsTheTissueDownSoTheNextToolFollowsTheFinger) {
    CareRun run;
    run.waitForTouches();
    run.down(at::kTissueBox.x, at::kTissueBox.y);
    rubNose(run, 50);
    ASSERT_TRUE(clapped(run));
    // Touches are off now: this end is dropped, as a finger lifted after the wipe.
    run.up(at::kOnNose.x, at::kOnNose.y);
    eng::Node* tissue = run.node(kTissue);
    EXPECT_FALSE(tissue->isVisible());
    EXPECT_NEAR(run.designPosition(tissue).x, at::kTissueBox.x, 0.01);
    // With the tissue back, the box must show its full picture again and not the empty one.
    EXPECT_TRUE(run.nodesShowing("careview_tissueBoxEmpty.png").empty());
    EXPECT_EQ(run.nodesShowing("careview_tissueBox.png").size(), 1u);

    run.waitForTouches();
    run.down(at::kCreamJar.x, at::kCreamJar.y);
    run.move(at::kNowhere.x, at::kNowhere.y);
    eng::Vec2 cream = run.designPosition(run.node("careview_creamPicked1.png"));
    EXPECT_NEAR(cream.x, at::kNowhere.x, 0.01);
    EXPECT_NEAR(cream.y, at::kNowhere.y + 40, 0.01);
    // If the tissue were still the carried tool, it would follow this move too; it has to stay
    // hidden at the box.
    EXPECT_FALSE(tissue->isVisible());
    EXPECT_NEAR(run.designPosition(tissue).y, at::kTissueBox.y, 0.01);
}

TEST(NoseWipe, TheClappingHidesTheFaceSpotOnlyWhileItPlays) {
    CareRun run;
    run.waitForTouches();
    // Fetched before the wipe so that the same nodes are checked during and after the clapping.
    // The last of the three is the one on the face.
    std::vector<eng::Node*> spots = run.nodesShowing("carevie_dirtShoulderL.png");
    ASSERT_EQ(spots.size(), 3u);
    run.down(at::kTissueBox.x, at::kTissueBox.y);
    rubNose(run, 50);
    run.wait(0.1);
    EXPECT_TRUE(spots[0]->isVisible());
    EXPECT_TRUE(spots[1]->isVisible());
    EXPECT_FALSE(spots[2]->isVisible()) << "the face spot shows through the clapping";
    run.wait(2);  // the clapping gives way to the idle
    EXPECT_TRUE(spots[2]->isVisible());
}

}  // namespace
}  // namespace care_test
