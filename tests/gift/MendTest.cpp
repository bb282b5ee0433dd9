// States the long timers of the baby's cycle can meet during play: none may
// leave a box shut, a packet stuck or a cry looping.
#include "tests/gift/GiftRun.h"

#include "Classes/SettingPannel.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

namespace gift_test {
namespace {

constexpr double kFrames = 3.0 / 60;
constexpr const char* kLongCry = "crying ani.mo3";

// Unwraps the box now waiting and checks the toy comes out.
void expectUnwraps(GiftRun& run, int gift) {
    run.waitUntilUnwrapping();
    run.unwrap();
    run.wait(1.1);
    EXPECT_EQ(run.nodesShowing("phase6_Toys" + std::to_string(gift) + ".png").size(), 1u);
}

// The first gift opened slowly: its fourth tap at 19.5 s, just before the sad face at 20 s.
void slowFirstGift(GiftRun& run) {
    run.waitTo(3.5);
    run.deliver(1);
    run.waitUntilUnwrapping();
    for (double t : {16.0, 17.0, 18.0, 19.5}) {
        run.waitTo(t);
        run.tap(at::kBox.x, at::kBox.y);
    }
    ASSERT_FALSE(run.level().unwrapping());
}

TEST(LongCry, APacketHeldThroughTheCryStillOpens) {
    GiftRun run;
    run.waitTo(4);
    run.holdOverFace(1);
    run.waitTo(45);
    run.move(at::kOnBaby.x, at::kOnBaby.y);
    ASSERT_EQ(run.level().deliveredCount(), 1);
    run.up(at::kOnBaby.x, at::kOnBaby.y);
    run.waitTo(46.2);
    ASSERT_TRUE(run.audibleLooped(kLongCry));
    // The first tap wakes the baby and tears the wrapping.
    expectUnwraps(run, 1);
    EXPECT_FALSE(run.audible(kLongCry));
    EXPECT_TRUE(run.level().baby()->isVisible());
}

TEST(LongCry, NoCryAfterAToyCheeredTheBabyUp) {
    GiftRun run;
    slowFirstGift(run);
    run.waitTo(20.2);
    EXPECT_NEAR(run.firstSet("Sad_idle 2"), 20, kFrames);
    run.waitTo(44.8);
    run.deliver(2);
    expectUnwraps(run, 2);
    run.wait(2);
    EXPECT_EQ(run.timesPlayed(kLongCry), 0);
    EXPECT_TRUE(run.level().baby()->isVisible());
    EXPECT_FALSE(run.level().cryingBaby()->isVisible());
}

TEST(LongCry, TheClapEndsTheSadCycleSoTheNextSadFaceRunsAlone) {
    GiftRun run;
    slowFirstGift(run);
    // The clap at 22 s restarts the patience 3 s after its end: the next sad face at 46.5 s.
    run.waitTo(72);
    const double sadAgain = run.firstSet("Sad_idle 2", 30);
    EXPECT_NEAR(sadAgain, 46.5, kFrames);
    const std::set<std::string> sad = {"Sad_idle 2", "Sad_idle_eyeblink", "eyeball_rotation_sad"};
    const std::vector<std::string> after = run.babyAnimations(sadAgain);
    EXPECT_GE(after.size(), 6u);
    for (const std::string& name : after) EXPECT_TRUE(sad.contains(name)) << name;
    // And the long cry of that sad face comes 26 s later, as usual.
    run.waitTo(72.7);
    EXPECT_TRUE(run.audibleLooped(kLongCry));
}

TEST(HeldPacket, TheTapHintLeavesADragAlone) {
    GiftRun run;
    run.waitTo(1);
    run.holdOverFace(1);
    run.waitTo(4);
    ASSERT_EQ(run.level().dragState(), gift_view::Drag::Dragging);
    run.move(at::kOnBaby.x, at::kOnBaby.y);
    EXPECT_EQ(run.level().deliveredCount(), 1);
    EXPECT_TRUE(run.level().box(1)->isVisible());
    run.up(at::kOnBaby.x, at::kOnBaby.y);
    expectUnwraps(run, 1);
}

TEST(HeldPacket, ASecondFingerOnlyWakesTheBaby) {
    GiftRun run;
    run.waitTo(4);
    run.holdOverFace(1);
    run.waitTo(21);
    ASSERT_FALSE(run.level().expression().woken);
    const double touchedAt = run.now();
    run.down(at::kHomes[1].x, at::kHomes[1].y, 1);
    run.move(at::kNowhere.x, at::kNowhere.y, 1);
    run.up(at::kNowhere.x, at::kNowhere.y, 1);
    EXPECT_EQ(run.level().chosenGift(), 1);
    EXPECT_EQ(run.level().dragState(), gift_view::Drag::Dragging);
    EXPECT_EQ(run.level().packet(2)->imageName(), "phase6_small_Object_2.png");
    const eng::Vec2 held = run.designPosition(run.level().packet(1));
    EXPECT_NEAR(held.x, at::kOverFace.x, 0.01);
    EXPECT_NEAR(held.y, at::kOverFace.y + 50, 0.01);
    run.wait(0.4);
    EXPECT_NEAR(run.firstSet("final_happy", touchedAt) - touchedAt, 0.3, kFrames);
    // The first finger still carries the packet to the baby.
    run.move(at::kOnBaby.x, at::kOnBaby.y);
    EXPECT_EQ(run.level().deliveredCount(), 1);
}

TEST(FirstFrame, ATouchBeforeThePacketsExistFindsNothing) {
    GiftRun run;
    ASSERT_EQ(run.level().packet(1), nullptr);
    run.down(at::kHomes[0].x, at::kHomes[0].y);
    run.move(at::kOnBaby.x, at::kOnBaby.y);
    // The packets are there by now; the touch that found none still carries nothing.
    ASSERT_NE(run.level().packet(1), nullptr);
    run.up(at::kOnBaby.x, at::kOnBaby.y);
    EXPECT_EQ(run.level().chosenGift(), 0);
    EXPECT_EQ(run.level().deliveredCount(), 0);
    EXPECT_EQ(run.timesPlayed("put tap  button.mp3"), 0);
    EXPECT_FALSE(run.level().box(1)->isVisible());
    run.waitTo(3.5);
    run.deliver(1);
    EXPECT_EQ(run.level().deliveredCount(), 1);
}

TEST(Background, ADragCutOffGoesHomeAndTheNextDragWorks) {
    GiftRun run;
    run.waitTo(3.5);
    run.holdOverFace(1);
    run.background();
    const eng::Vec2 home = run.designPosition(run.level().packet(1));
    EXPECT_NEAR(home.x, at::kHomes[0].x, 0.01);
    EXPECT_NEAR(home.y, at::kHomes[0].y, 0.01);
    EXPECT_EQ(run.level().chosenGift(), 0);
    EXPECT_FALSE(p6_setting1->isHidden());
    run.foreground();
    run.wait(1.2);
    run.deliver(1);
    EXPECT_EQ(run.level().deliveredCount(), 1);
}

struct LeaveCase {
    const char* name;
    const char* loop;
    // Brings the run to the gear tap; the level-list tap follows 1 s later.
    std::function<void(GiftRun&)> prepare;
    // After the level-list tap, in the second before the level leaves.
    std::function<void(GiftRun&)> meanwhile;
};

const LeaveCase kLeaveCases[] = {
    {"eyeRoll", "eyeball_rotation_happy.mp3",
     [](GiftRun& run) {
         run.forceRandom({1});  // the first happy blink decision (4.2 s) rolls the eyes
         run.waitTo(2.6);
     },
     [](GiftRun&) {}},
    {"clapping", "BABY clapping ani.mp3",
     [](GiftRun& run) {
         run.giveGift(1);
         run.wait(0.8);  // the clap comes 2.5 s after the fourth tap
     },
     [](GiftRun&) {}},
    {"shortCry", "crying ani.mp3", [](GiftRun& run) { run.waitTo(3.5); },
     [](GiftRun& run) { run.drag(at::kHomes[0], at::kNowhere, 0.3f); }},
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelListLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LevelListLeave, ALoopStartedInTheLastSecondStopsWithTheLevel) {
    const LeaveCase& c = GetParam();
    GiftRun run;
    c.prepare(run);
    run.tapOn(p6_setting1->gear());
    run.wait(1);
    run.tapOn(p6_setting1->levelListButton());
    c.meanwhile(run);
    run.waitUntil([&run, &c] { return run.audibleLooped(c.loop); }, 1, "the loop starts");
    ASSERT_EQ(run.events("scene").back()["layer"], "gift_view");
    run.waitUntil([&run] { return run.events("scene").back()["layer"] == "levelscreen"; }, 1.1,
                  "the level leaves");
    EXPECT_TRUE(run.audibleEffects().empty());
}

INSTANTIATE_TEST_SUITE_P(Loops, LevelListLeave, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gift_test
