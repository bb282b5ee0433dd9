// The level played through: kisses count only once the baby stands, twenty of
// them fill the heart, and the level screen follows 5 s later with level 8 open.
#include "Classes/PageScrollLayer.h"
#include "Classes/SettingPannel.h"
#include "Classes/levelscreen.h"
#include "tests/hugs/HugsRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hugs_test {
namespace {

constexpr double kFrame = 1.0 / 60;
const char* const kAppreciations[] = {"the baby is happy .mp3", "baby is liking it .mp3"};

struct EventAt {
    std::size_t index;  // in the whole trace
    double t;
};

// Every event of the trace that `match` accepts, in order.
template <class Match>
std::vector<EventAt> find(const HugsRun& run, Match match) {
    std::vector<EventAt> found;
    std::vector<eng::Json> all = run.events({});
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (match(all[i])) found.push_back({i, all[i]["t"].get<double>()});
    }
    return found;
}

TEST(WholeLevel, StandKissTwentyTimesAndReturnToTheLevelScreen) {
    HugsRun run(kLevel, withStoredLevel(7));
    Hugs_view& level = run.level();

    // Before the stroke the face takes no kiss (the tap may start and end a stroke).
    run.wait(0.3);
    run.tap(kKissPoint.x, kKissPoint.y);
    EXPECT_FALSE(run.touchesOn()) << "the tap on the seated baby was a stroke, lifted at once";
    run.waitUntil([&] { return run.touchesOn() && !pictureBusy(run); }, 2, "touches back");
    EXPECT_EQ(run.timesPlayed("kiss_fx.mp3"), 0);
    EXPECT_EQ(level.percent(), 0);

    eng::Vec2 end = stroke(run, kStrokeStart, {{Hugs_view::kLastFrame, kUp}});
    EXPECT_EQ(level.frameNumber(), 39);
    EXPECT_EQ(shownPicture(run), 39);
    EXPECT_TRUE(level.isStanding());
    run.up(end.x, end.y);

    // Nor during the growth: the face zone still has no size.
    run.wait(1);
    run.tap(kKissPoint.x, kKissPoint.y);
    EXPECT_EQ(run.timesPlayed("kiss_fx.mp3"), 0);
    EXPECT_EQ(level.percent(), 0);
    EXPECT_EQ(run.nodesShowing("hugs_view_pink-kiss-mark-hi.png").size(), 0u);
    run.wait(kGrowSeconds);
    ASSERT_TRUE(level.baby()->isVisible());

    kiss(run, 19, 0.5);
    EXPECT_EQ(level.percent(), 95);
    EXPECT_FLOAT_EQ(level.heartBar()->getPercentage(), 95);
    EXPECT_NEAR(HugsRun::designPosition(level.heart()).x, 582, 0.01);
    EXPECT_FALSE(level.isCompleted());
    EXPECT_EQ(run.timesPlayed("particle.mp3"), 0);

    run.wait(0.5);
    kiss(run, 1, 0);
    EXPECT_EQ(level.percent(), 100);
    EXPECT_FLOAT_EQ(level.heartBar()->getPercentage(), 100);
    EXPECT_NEAR(HugsRun::designPosition(level.heart()).x, 585, 0.01);
    EXPECT_EQ(run.timesPlayed("kiss_fx.mp3"), 20);
    EXPECT_EQ(run.nodesShowing("hugs_view_pink-kiss-mark-hi.png").size(), 20u);
    EXPECT_EQ(run.timesPlayed("particle.mp3"), 1);
    EXPECT_FALSE(run.touchesOn());
    ASSERT_NE(spHug, nullptr);
    EXPECT_TRUE(spHug->isHidden());

    std::vector<eng::Json> particles = run.events("particle");
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0]["file"], "Full_Screen_Particle.plist");
    EXPECT_NEAR(particles[0]["x"].get<double>(), 384, 0.01);
    EXPECT_NEAR(particles[0]["y"].get<double>(), 1100, 0.01);
    double done = particles[0]["t"].get<double>();

    auto levelSets = find(run, [](const eng::Json& e) {
        return e["ev"] == "store" && e["op"] == "set" && e["key"] == "levelNoSeq";
    });
    auto flushes =
        find(run, [](const eng::Json& e) { return e["ev"] == "store" && e["op"] == "flush"; });
    ASSERT_EQ(levelSets.size(), 1u);
    EXPECT_EQ(run.events({})[levelSets[0].index]["value"], 8);
    EXPECT_DOUBLE_EQ(levelSets[0].t, done);
    ASSERT_FALSE(flushes.empty());
    EXPECT_GT(flushes.back().index, levelSets[0].index);
    EXPECT_DOUBLE_EQ(flushes.back().t, done);
    EXPECT_EQ(run.storedLevelOnDisk(), 8);

    // Only one appreciation voice starts in any 2 s of kissing.
    std::vector<double> voices;
    for (const char* file : kAppreciations) {
        for (double t : playTimes(run, file)) voices.push_back(t);
    }
    std::sort(voices.begin(), voices.end());
    ASSERT_GE(voices.size(), 4u) << "kissing for 10 s starts a voice every 2 s";
    for (std::size_t i = 1; i < voices.size(); ++i) {
        EXPECT_GE(voices[i] - voices[i - 1], 2.0 - kFrame / 2) << "voice " << i;
    }

    // 5 s later every effect stops, then the level screen replaces the level.
    run.wait(5.0 - 2 * kFrame);
    EXPECT_NE(dynamic_cast<Hugs_view*>(&run.layer()), nullptr) << "left before 5 s";
    run.wait(2 * kFrame);
    auto replaced = find(run, [](const eng::Json& e) {
        return e["ev"] == "scene" && e["op"] == "replace" && e["layer"] == "levelscreen";
    });
    ASSERT_EQ(replaced.size(), 1u);
    // A timer counts from the frame after it was set; the trace rounds to milliseconds.
    EXPECT_NEAR(replaced[0].t, done + 5.0, 1.5 * kFrame);
    auto stops =
        find(run, [](const eng::Json& e) { return e["ev"] == "sound" && e["op"] == "stop_all"; });
    ASSERT_FALSE(stops.empty());
    EXPECT_LT(stops.back().index, replaced[0].index);
    EXPECT_DOUBLE_EQ(stops.back().t, replaced[0].t);

    auto* levels = dynamic_cast<levelscreen*>(&run.layer());
    ASSERT_NE(levels, nullptr);
    run.wait(1.1);
    EXPECT_EQ(levels->scrollLayer()->currentPage(), 1) << "the levels 7-11 page";
    EXPECT_EQ(levels->tile(8)->getOpacity(), 255) << "tile 8 open";
    EXPECT_EQ(levels->tile(9)->getOpacity(), 150) << "tile 9 still locked";
}

TEST(WholeLevel, ReplayingWithLaterLevelsOpenKeepsTheProgress) {
    HugsRun run(kLevel, withStoredLevel(9));
    run.wait(0.5);
    standUp(run);
    kiss(run, 20, 0.3);
    ASSERT_TRUE(run.level().isCompleted());
    run.wait(0.1);
    EXPECT_EQ(run.storedLevelOnDisk(), 9);
    for (const eng::Json& e : run.events("store")) {
        EXPECT_FALSE(e["op"] == "set" && e["key"] == "levelNoSeq") << e.dump();
    }
}

}  // namespace
}  // namespace hugs_test
