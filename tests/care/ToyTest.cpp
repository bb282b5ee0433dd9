// The toy box swaps the tool panel for four toys; a toy goes to the baby's
// hands with a praise drawn at random.
#include "tests/care/CareTasks.h"

#include <gtest/gtest.h>

namespace care_test {
namespace {

// The swap is judged by whether these five nodes are parked, so a tool left out of this list goes
// unchecked.
const char* const kTools[] = {"careview_diper.png", "careview_creamOnPanel.png",
                              "careview_powderOnPanel.png", "careview_toys_box.png",
                              "careview_tissueBox.png"};
const char* const kToys[] = {"careview_puppy.png", "careview_rabbit.png", "careview_turtle.png",
                             "careview_button.png"};

TEST(ToyBox, SwapsTheToolsForTheToysAndBack) {
    CareRun run;
    run.waitForTouches();
    run.tap(at::kToyBox.x, at::kToyBox.y);
    for (const char* tool : kTools) EXPECT_TRUE(run.isParked(run.node(tool))) << tool;
    for (const char* toy : kToys) EXPECT_FALSE(run.isParked(run.node(toy))) << toy;
    EXPECT_EQ(run.timesPlayed("careview_let's give some toys .mp3"), 1);

    run.tap(at::kBackToTools.x, at::kBackToTools.y);
    for (const char* tool : kTools) EXPECT_FALSE(run.isParked(run.node(tool))) << tool;
    for (const char* toy : kToys) EXPECT_TRUE(run.isParked(run.node(toy))) << toy;
    // Not being parked only shows that the box left its parking spot; the height shows that it
    // returned to its own place.
    EXPECT_NEAR(run.designPosition(run.node("careview_toys_box.png")).y, at::kToyBox.y, 0.01);

    // The instruction plays on the first visit only.
    run.tap(at::kToyBox.x, at::kToyBox.y);
    // The count runs over the whole test, so a 1 after the second visit means that this visit
    // added nothing.
    EXPECT_EQ(run.timesPlayed("careview_let's give some toys .mp3"), 1);
}

struct PraiseCase {
    unsigned draw;
    const char* praise;
};

class ToyPraise : public ::testing::TestWithParam<PraiseCase> {};

TEST_P(ToyPraise, AnOddDrawSaysDoingGoodAnEvenOneLooksSoHappy) {
    CareRun run;
    run.waitForTouches();
    run.tap(at::kToyBox.x, at::kToyBox.y);
    // Forced only after the toy box is open, so that the draw is still waiting when the toy is
    // tapped.
    run.forceRandom({GetParam().draw});
    run.tap(at::kPuppy.x, at::kPuppy.y);
    EXPECT_EQ(run.timesPlayed(GetParam().praise), 1);
    // Adding both counts shows that the other praise stayed silent: for draw 7, "doing good" gives
    // 1, so "looks so happy" must give 0.
    EXPECT_EQ(run.timesPlayed("careview_doing good .mp3") +
                  run.timesPlayed("careview_baby looks so happy .mp3"),
              1);
}

// Two odd and two even draws, with 0 among them, show that the parity picks the praise and not one
// particular value.
INSTANTIATE_TEST_SUITE_P(Draws, ToyPraise,
                         ::testing::Values(PraiseCase{1, "careview_doing good .mp3"},
                                           PraiseCase{7, "careview_doing good .mp3"},
                                           PraiseCase{2, "careview_baby looks so happy .mp3"},
                                           PraiseCase{0, "careview_baby looks so happy .mp3"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ, so each draw may stand in the list once.
                             return "draw_" + std::to_string(info.param.draw);
                         });

}  // namespace
}  // namespace care_test
