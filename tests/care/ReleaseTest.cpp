// A carried tool released anywhere goes back to its panel place, and the baby's
// sad cycle starts again from its first step.
#include "Classes/LevelKit.h"
#include "tests/care/CareTasks.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <tuple>

namespace care_test {
namespace {

struct ToolCase {
    const char* name;
    eng::Vec2 panelAt;
    const char* panelImage;    // what sits on the panel
    const char* carriedImage;  // what follows the finger
    // Where the three pointing hands show while the tool is held; nullopt: parked.
    std::array<std::optional<eng::Vec2>, 3> hands;
};

class Release : public ::testing::TestWithParam<std::tuple<ToolCase, eng::Size>> {};

TEST_P(Release, ReturnsTheToolToItsPanelPlaceAndRestartsTheCycle) {
    const ToolCase& c = std::get<0>(GetParam());
    RunOptions options;
    options.window = std::get<1>(GetParam());
    CareRun run(options);
    run.waitForTouches();
    run.down(c.panelAt.x, c.panelAt.y);
    run.move(at::kNowhere.x, at::kNowhere.y);
    eng::Node* carried = run.node(c.carriedImage);
    eng::Vec2 held = run.designPosition(carried);
    ASSERT_NEAR(held.x, at::kNowhere.x, 0.01);
    ASSERT_NEAR(held.y, at::kNowhere.y + 40, 0.01);
    std::vector<eng::Node*> hands = run.nodesShowing("Phase3_Indication.png");
    ASSERT_EQ(hands.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        if (!c.hands[i]) {
            EXPECT_TRUE(run.isParked(hands[i])) << "hand " << i + 1;
            continue;
        }
        EXPECT_NEAR(run.designPosition(hands[i]).x, c.hands[i]->x, 0.01) << "hand " << i + 1;
        EXPECT_NEAR(run.designPosition(hands[i]).y, c.hands[i]->y, 0.01) << "hand " << i + 1;
    }

    std::size_t animsBefore = run.events("anim").size();
    run.up(at::kNowhere.x, at::kNowhere.y);
    eng::Node* onPanel = run.node(c.panelImage);
    eng::Vec2 back = run.designPosition(onPanel);
    EXPECT_NEAR(back.x, c.panelAt.x, 0.01);
    EXPECT_NEAR(back.y, c.panelAt.y, 0.01);
    if (carried != onPanel) {
        bool putAway = run.isParked(carried) || !carried->isVisible();
        EXPECT_TRUE(putAway) << c.carriedImage << " still shows after the release";
    }
    for (eng::Node* hand : hands) EXPECT_TRUE(run.isParked(hand));

    // The cycle restarts from the counter's first value: an eye blink a hop later.
    run.wait(2.0 / 60);
    std::vector<eng::Json> anims = run.events("anim");
    std::vector<std::string> queuedAfter;
    for (std::size_t i = animsBefore; i < anims.size(); ++i) {
        if (anims[i]["op"] == "add") queuedAfter.push_back(anims[i]["name"]);
    }
    EXPECT_EQ(queuedAfter, std::vector<std::string>{"Sad_idle_eyeblink"});
}

TEST(Release, ACancelledTouchPutsTheToolBackAsAnEndedOneDoes) {
    CareRun run;
    run.waitForTouches();
    run.down(at::kCreamJar.x, at::kCreamJar.y);
    run.move(at::kNowhere.x, at::kNowhere.y);
    run.cancel(at::kNowhere.x, at::kNowhere.y);
    EXPECT_TRUE(run.isParked(run.node("careview_creamPicked1.png")));
    EXPECT_NEAR(run.designPosition(run.node("careview_creamOnPanel.png")).y, at::kCreamJar.y, 0.01);

    // The next tool picked up follows the finger.
    run.down(at::kPowderBottle.x, at::kPowderBottle.y);
    run.move(at::kNowhere.x, at::kNowhere.y);
    EXPECT_NEAR(run.designPosition(run.node("careview_babyPowder1.png")).y, at::kNowhere.y + 40,
                0.01);
}

const ToolCase kTools[] = {
    {"tissue",
     at::kTissueBox,
     "careview_tissueBig.png",
     "careview_tissueBig.png",
     {eng::Vec2{446, 571}, std::nullopt, std::nullopt}},
    {"cream",
     at::kCreamJar,
     "careview_creamOnPanel.png",
     "careview_creamPicked1.png",
     {eng::Vec2{445, 668}, eng::Vec2{347, 558}, eng::Vec2{443, 441}}},
    {"powder",
     at::kPowderBottle,
     "careview_powderOnPanel.png",
     "careview_babyPowder1.png",
     {eng::Vec2{377, 400}, eng::Vec2{508, 378}, std::nullopt}},
    {"milk",
     at::kMilkBottle,
     "careview_milk-bottel.png",
     "careview_milk-bottel.png",
     {eng::Vec2{452, 534}, std::nullopt, std::nullopt}},
};

INSTANTIATE_TEST_SUITE_P(Tools, Release,
                         ::testing::Combine(::testing::ValuesIn(kTools),
                                            ::testing::Values(eng::Size{768, 1024},
                                                              eng::Size{720, 1280})),
                         [](const auto& info) {
                             eng::Size window = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(static_cast<int>(window.width)) + "x" +
                                    std::to_string(static_cast<int>(window.height));
                         });

// A monkey find: the lock of the wiped nose swallows the lift of the other
// finger, which carries the milk bottle. Once touches are back with no finger
// on the glass, the bottle is back on its panel and nothing stays carried.
TEST(ReleaseUnderALock, PutsBackWhatTheLiftedFingerCarried) {
    CareRun run;
    run.waitForTouches();
    run.down(at::kMilkBottle.x, at::kMilkBottle.y);
    run.move(at::kNowhere.x, at::kNowhere.y);
    run.down(at::kTissueBox.x, at::kTissueBox.y, 1);
    for (int i = 0; i < 50 && run.touchesOn(); ++i) {
        const eng::Vec2 p = i % 2 ? at::kOnNose2 : at::kOnNose;
        run.move(p.x, p.y, 1);
    }
    ASSERT_FALSE(run.touchesOn()) << "the wiped nose locks touches";
    run.up(at::kNowhere.x, at::kNowhere.y);
    run.up(at::kOnNose.x, at::kOnNose.y, 1);
    run.waitForTouches();
    EXPECT_EQ(kit::carrying(run.level()), false);
    const eng::Vec2 bottle = run.designPosition(run.node("careview_milk-bottel.png"));
    EXPECT_NEAR(bottle.x, at::kMilkBottle.x, 0.01);
    EXPECT_NEAR(bottle.y, at::kMilkBottle.y, 0.01);
}

}  // namespace
}  // namespace care_test
