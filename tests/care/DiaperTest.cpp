// The diaper popup: modal while open, four flaps in any order, finished 0.25 s
// after the fourth fold.
#include "tests/care/CareTasks.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace care_test {
namespace {

// Used as slack in the upper time limit, since a delay can only be noticed on a frame.
constexpr double kFrame = 1.0 / 60;
constexpr const char* kFinished = "careview_Diaper.png";

// Trace times in seconds, in the order played, so back() is the latest play.
std::vector<double> playTimes(const CareRun& run, const std::string& file) {
    std::vector<double> times;
    for (const eng::Json& e : run.events("sound")) {
        if (e["op"] == "play" && e["file"] == file) times.push_back(e["t"].get<double>());
    }
    return times;
}

// The format needs exactly one %d. Flap numbers in the image names start at 1, while the indexes
// into kOpenFlaps start at 0, hence the flap + 1 at the calls. A name longer than 63 characters
// would be cut off.
std::string image(const char* format, int flap) {
    char name[64];
    std::snprintf(name, sizeof name, format, flap);
    return name;
}

struct Tap {
    const char* name;
    eng::Vec2 at;
    const char* panelImage;  // the panel piece that must stay where it is
};

class OpenPopup : public ::testing::TestWithParam<Tap> {};

TEST_P(OpenPopup, IgnoresTapsOnTheToolsAndTheToyBox) {
    CareRun run;
    run.waitForTouches();
    run.tap(at::kDiaperButton.x, at::kDiaperButton.y);
    // Without an open popup the taps below would test nothing, so the test stops here. The sound
    // count is taken only afterwards, because the opening tap may add to it.
    ASSERT_FALSE(run.isParked(run.node("careview_baseDiaper.png")));
    std::size_t soundsBefore = run.playedEffects().size();
    eng::Node* piece = run.node(GetParam().panelImage);
    eng::Vec2 before = piece->getPosition();

    eng::Vec2 p = GetParam().at;
    run.down(p.x, p.y);
    run.move(at::kNowhere.x, at::kNowhere.y);
    // Checked while the finger is still down: a picked tool would follow it.
    EXPECT_EQ(run.playedEffects().size(), soundsBefore);
    // Exact equality is meant: an ignored touch leaves the panel piece's position untouched, so
    // there is no rounding to allow for.
    EXPECT_EQ(piece->getPosition(), before);
    EXPECT_TRUE(run.isParked(run.node("careview_puppy.png")));
    EXPECT_FALSE(run.node("careview_tissueBig.png")->isVisible());
    run.up(at::kNowhere.x, at::kNowhere.y);
    // Counted again after the release, to catch a button that answers when the finger lifts.
    EXPECT_EQ(run.playedEffects().size(), soundsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, OpenPopup,
    ::testing::Values(Tap{"toy_box", at::kToyBox, "careview_toys_box.png"},
                      Tap{"cream_jar", at::kCreamJar, "careview_creamOnPanel.png"},
                      Tap{"powder", at::kPowderBottle, "careview_powderOnPanel.png"},
                      Tap{"tissue", at::kTissueBox, "careview_tissueBig.png"},
                      Tap{"milk", at::kMilkBottle, "careview_milk-bottel.png"},
                      Tap{"diaper_button", at::kDiaperButton, "careview_diper.png"}),
    [](const auto& info) { return std::string(info.param.name); });

class FoldOrder : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(FoldOrder, TheFourthFoldFinishesTheDiaperAQuarterSecondLater) {
    CareRun run;
    run.waitForTouches();
    run.tap(at::kDiaperButton.x, at::kDiaperButton.y);
    eng::Node* finished = run.node(kFinished);
    for (int flap : GetParam()) {
        // Runs before every tap, so its last pass also proves that three folds are not enough.
        ASSERT_TRUE(run.isParked(finished)) << "finished before flap " << flap + 1;
        eng::Vec2 p = at::kOpenFlaps[flap];
        run.tap(p.x, p.y);
        EXPECT_TRUE(run.isParked(run.node(image("careview_unfoldedPart%d.png", flap + 1))));
        EXPECT_FALSE(run.isParked(run.node(image("careview_foldedPart%d.png", flap + 1))));
        // Longer than the 0.25 s delay, so a finish started too early shows at the next flap's
        // check, and the real one has happened when the loop ends.
        run.wait(0.4);
    }
    std::vector<double> folds = playTimes(run, "careview_diaper pad fold.mp3");
    std::vector<double> done = playTimes(run, "careview_weldone you made it .mp3");
    ASSERT_EQ(folds.size(), 4u);
    ASSERT_EQ(done.size(), 1u);
    // Trace times are rounded, so the lower limit gives way by 0.0015 s. The upper one allows two
    // frames: 0.25 + 2/60 is about 0.283 s.
    EXPECT_GE(done[0] - folds.back(), 0.25 - 0.0015);
    EXPECT_LE(done[0] - folds.back(), 0.25 + 2 * kFrame);

    eng::Vec2 shown = run.designPosition(finished);
    // Half of 768 and of 1024, the middle of the design area.
    EXPECT_NEAR(shown.x, 384, 0.01);
    EXPECT_NEAR(shown.y, 512, 0.01);
    for (int flap = 1; flap <= 4; ++flap) {
        EXPECT_TRUE(run.isParked(run.node(image("careview_foldedPart%d.png", flap))));
    }
    // 0.8 s after the finish the popup closes and the tools answer again.
    run.wait(0.8);
    EXPECT_TRUE(run.isParked(finished));
    EXPECT_TRUE(run.isParked(run.node("PopUp_Bg.png")));
    EXPECT_FALSE(run.node("careview_drt.png")->isVisible());
    run.waitForTouches();
    // The same tap that was ignored while the popup was open must now bring out the toys.
    run.tap(at::kToyBox.x, at::kToyBox.y);
    EXPECT_FALSE(run.isParked(run.node("careview_puppy.png")));
}

// The second order starts with the fourth flap and ends with the third, so a finish tied to one
// particular flap instead of the count would fail.
INSTANTIATE_TEST_SUITE_P(Orders, FoldOrder,
                         ::testing::Values(std::vector<int>{0, 1, 2, 3},
                                           std::vector<int>{3, 1, 0, 2}));

}  // namespace
}  // namespace care_test
