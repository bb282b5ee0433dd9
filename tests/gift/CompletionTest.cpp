// Six gifts from the first packet to the automatic return to the level screen.
#include "tests/gift/GiftRun.h"

#include "Classes/GameGlobals.h"
#include "Classes/SettingPannel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gift_test {
namespace {

// The double blank is part of the name; effects are looked up by the exact string.
constexpr const char* kPut = "put tap  button.mp3";
// In the order of the gifts: the test compares the whole list, so a compliment that is missing,
// repeated or out of turn fails.
const std::vector<std::string> kCompliments = {"amazing .mp3",   "it's good .mp3",
                                               "nice gift .mp3", "oh wonderful gift .mp3",
                                               "beautiful .mp3", "baby likes the gift .mp3"};

std::vector<eng::Json> particles(const GiftRun& run, const std::string& file) {
    std::vector<eng::Json> found;
    for (const eng::Json& e : run.events("particle")) {
        if (e["file"] == file) found.push_back(e);
    }
    return found;
}

// Progress stored before the level and expected on disk after it. A stored 6 moves up to 7, while
// 8 is already further on and must not be lowered.
struct ProgressCase {
    int stored;
    int expected;
};

class SixGifts : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(SixGifts, EachGiftOnceThenTheLevelReturnsByItself) {
    const ProgressCase c = GetParam();
    GiftRun run(c.stored);
    for (int g = 1; g <= gift_view::kGiftCount; ++g) {
        SCOPED_TRACE("gift " + std::to_string(g));
        run.waitUntilPickable();
        // deliverHeld leaves the finger down, so the sound and the box are checked before up()
        // lets go. Only after that does the unwrapping start.
        const int putsBefore = run.timesPlayed(kPut);
        run.deliverHeld(g);
        EXPECT_EQ(run.level().deliveredCount(), g);
        EXPECT_EQ(run.timesPlayed(kPut), putsBefore + 1) << "before the finger lifts";
        EXPECT_TRUE(run.level().box(g)->isVisible());
        run.up(at::kOnBaby.x, at::kOnBaby.y);
        run.waitUntilUnwrapping();
        run.unwrap();
        // Expected to be 1 on every pass, not g: the count must not grow after the first gift.
        EXPECT_EQ(run.timesPlayed("box open.mp3"), 1);
        // 2 s after the fourth tap; gift 6 gets no sparkle, the celebration takes its place.
        run.wait(2.1);
        // The count adds up over the run: 3 after gift 3, 5 after gift 5, and still 5 after gift
        // 6.
        EXPECT_EQ(int(particles(run, "Main_Tap_Particle.plist").size()), std::min(g, 5));
        // The third gift brings in packets 4 to 6. They get 1 s to reach their places; kHomes
        // counts from 0, so packet 4 belongs at kHomes[3].
        if (g == 3) {
            run.wait(1);
            for (int later = 4; later <= 6; ++later) {
                const eng::Vec2 at = run.designPosition(run.level().packet(later));
                EXPECT_NEAR(at.x, at::kHomes[later - 1].x, 0.01) << "packet " << later;
                EXPECT_NEAR(at.y, at::kHomes[later - 1].y, 0.01) << "packet " << later;
            }
        }
    }
    EXPECT_EQ(run.timesPlayed("tap on the gift to open it.mp3"), 1);
    std::vector<std::string> compliments;
    for (const std::string& f : run.playedEffects()) {
        // Keeps only the compliments from all the effects played, in playing order.
        if (std::find(kCompliments.begin(), kCompliments.end(), f) != kCompliments.end()) {
            compliments.push_back(f);
        }
    }
    EXPECT_EQ(compliments, kCompliments);

    const std::vector<eng::Json> done = particles(run, "Gift_View_Done_Particle.plist");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NEAR(done[0]["x"].get<double>(), 325, 0.01);
    EXPECT_NEAR(done[0]["y"].get<double>(), 1019, 0.01);
    EXPECT_EQ(run.storedLevelOnDisk(), c.expected);
    EXPECT_TRUE(p6_setting1->isHidden());

    const double doneAt = done[0]["t"].get<double>();
    // The return is due 4 s after the celebration's particle, so 4.2 s are enough to see it. The
    // exact delay is then taken from the two trace times.
    run.wait(4.2);
    std::vector<eng::Json> scenes = run.events("scene");
    ASSERT_EQ(scenes.back()["layer"], "levelscreen");
    const double leftAt = scenes.back()["t"].get<double>();
    EXPECT_NEAR(leftAt - doneAt, 4, 0.05);
    // The search starts 0.5 ms before the scene change, so an earlier stop_all does not count: the
    // sounds must stop at the moment of leaving.
    EXPECT_NEAR(run.firstSound("stop_all", {}, leftAt - 0.0005), leftAt, 0.0015);
    EXPECT_TRUE(go_to_page1);
    // The corner menu's global went with its scene.
    EXPECT_EQ(p6_setting1, nullptr);
    EXPECT_TRUE(run.audibleEffects().empty());

    for (const eng::Json& e : run.events("log")) {
        // A log entry without a text reads as empty and passes.
        EXPECT_EQ(e.value("text", "").find("no animation"), std::string::npos) << e.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, SixGifts,
                         ::testing::Values(ProgressCase{6, 7}, ProgressCase{8, 8}),
                         [](const auto& info) {
                             // Names the cases stored6 and stored8; gtest allows only letters,
                             // digits and underscores here.
                             return "stored" + std::to_string(info.param.stored);
                         });

}  // namespace
}  // namespace gift_test
