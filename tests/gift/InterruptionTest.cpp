// A child's interruptions before the first gift: whatever came in between, all
// six gifts still come and the level returns by itself with nothing looping;
// and leaving with the back key during the closing celebration is clean.
#include "tests/gift/GiftRun.h"

#include "Classes/levelscreen.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace gift_test {
namespace {

std::vector<std::string> loopsAudible(const GiftRun& run) {
    std::vector<std::string> loops;
    for (unsigned id : run.sound().playingEffects()) {
        if (run.sound().isEffectLooped(id)) loops.push_back(run.sound().effectFile(id));
    }
    return loops;
}

int levelScreenScenes(const GiftRun& run) {
    int n = 0;
    for (const eng::Json& e : run.events("scene")) n += e["layer"] == "levelscreen";
    return n;
}

struct Interruption {
    const char* name;
    std::function<void(GiftRun&)> before;
    int firstGift;  // the gift the rest of the run starts with
};

void PrintTo(const Interruption& i, std::ostream* os) {
    *os << i.name;
}

class AfterAnInterruption : public ::testing::TestWithParam<Interruption> {};

TEST_P(AfterAnInterruption, AllSixGiftsStillComeAndTheLevelReturns) {
    GiftRun run;
    GetParam().before(run);
    for (int g = GetParam().firstGift; g <= gift_view::kGiftCount; ++g) {
        SCOPED_TRACE("gift " + std::to_string(g));
        run.giveGift(g);
    }
    run.waitUntil([&] { return levelScreenScenes(run) == 1; }, 8, "the return");
    run.wait(0.1);
    EXPECT_EQ(loopsAudible(run), std::vector<std::string>{});
    EXPECT_EQ(run.storedLevelOnDisk(), 7);
}

const Interruption kInterruptions[] = {
    // Held over the face through the sad face (20 s) and the long cry (46 s), then let go.
    {"PacketHeldThroughTheLongCryAndLetGo",
     [](GiftRun& run) {
         run.waitTo(4);
         run.holdOverFace(1);
         run.waitTo(48);
         ASSERT_TRUE(run.audibleLooped("crying ani.mo3"));
         run.up(at::kOverFace.x, at::kOverFace.y);
         run.wait(1.5);
     },
     1},
    // The app leaves with a finger down on the box waiting for its taps.
    {"AppLeavesDuringAnUnwrappingTap",
     [](GiftRun& run) {
         run.waitUntilPickable();
         run.deliver(1);
         run.waitUntilUnwrapping();
         run.down(at::kBox.x, at::kBox.y);
         run.background();
         run.foreground();
         for (int tap = 0; tap < 3; ++tap) {
             run.wait(0.3);
             run.tap(at::kBox.x, at::kBox.y);
         }
         ASSERT_FALSE(run.level().unwrapping()) << "the box did not open";
     },
     2},
    // Two fingers on two packets at once, the second lifted first.
    {"TwoFingersOnTwoPackets",
     [](GiftRun& run) {
         run.waitUntilPickable();
         run.down(at::kHomes[0].x, at::kHomes[0].y, 0);
         run.down(at::kHomes[1].x, at::kHomes[1].y, 1);
         run.move(at::kOverFace.x, at::kOverFace.y, 1);
         run.up(at::kOverFace.x, at::kOverFace.y, 1);
         run.move(at::kOnBaby.x, at::kOnBaby.y, 0);
         ASSERT_EQ(run.level().deliveredCount(), 1);
         run.up(at::kOnBaby.x, at::kOnBaby.y, 0);
         run.waitUntilUnwrapping();
         run.unwrap();
     },
     2},
    // Taps all over the screen from the first frame on, the corner menu's column left out.
    {"TapsEverywhere",
     [](GiftRun& run) {
         for (float y = 40; y < 1024; y += 90) {
             for (float x = 30; x < 768; x += 80) {
                 if (x < 600 || y < 650) run.tap(x, y);
             }
         }
     },
     1},
};

INSTANTIATE_TEST_SUITE_P(Gift, AfterAnInterruption, ::testing::ValuesIn(kInterruptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeavingTheCelebration, TheBackKeyLeavesOnceAndNothingLoops) {
    GiftRun run;
    for (int g = 1; g <= gift_view::kGiftCount; ++g) run.giveGift(g);
    // Gift 6's celebration comes 2 s after its fourth tap; the return is due 4 s later.
    run.wait(2.5);
    ASSERT_EQ(run.storedLevelOnDisk(), 7);
    ASSERT_EQ(levelScreenScenes(run), 0);
    run.back();
    run.waitUntil([&] { return levelScreenScenes(run) == 1; }, 1, "the back key's return");
    run.wait(5);
    EXPECT_EQ(levelScreenScenes(run), 1) << "the level's own return came after it had gone";
    EXPECT_EQ(loopsAudible(run), std::vector<std::string>{});
}

}  // namespace
}  // namespace gift_test
