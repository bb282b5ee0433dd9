// The whole level on each window: the walls must meet the baby at the end of
// each crossing wherever the design factors put it.
#include "Classes/PageScrollLayer.h"
#include "Classes/levelscreen.h"
#include "engine/director/DesignCanvas.h"
#include "tests/swimming/SwimRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace swim_test {
namespace {

using Phase = swim_view::Phase;

struct Window {
    eng::Size size;
    bool water2MovesOut;
};

class SwimFullTest : public ::testing::TestWithParam<Window> {};

// A held stroke scrolls for its held time plus the frame of its first move.
constexpr double kStrokeFrames = 2 * kFrame;
constexpr double kOut = 4.9;

TEST_P(SwimFullTest, SwimsOutTurnsAtTheFarWallAndCompletesAtTheStartWall) {
    SwimRun run(GetParam().size);
    const float fx = eng::fx(), fy = eng::fy();
    const float tolerance = run.outward(kStrokeFrames);
    run.wait(0.5);
    const float start = run.worldX();
    EXPECT_NEAR(start, fx, 0.01f);

    // The first tap slides the baby in and allows no stroke.
    eng::Vec2 seat = run.babyCentre();
    run.tap(seat.x, seat.y);
    EXPECT_EQ(run.timesPlayed("water splash.mp3"), 1);
    EXPECT_EQ(run.timesPlayed("be careful .mp3"), 1);
    EXPECT_TRUE(run.level().inWater());
    EXPECT_FALSE(run.level().strokeAllowed());
    run.wait(2.0);

    // The first stroke only starts the dive, 0.1 s after its first move.
    run.press();
    const double firstMove = run.now() - kFrame;
    run.wait(1.0);
    run.lift();
    auto dive = run.animationSets("standing_water_to_swimming");
    ASSERT_EQ(dive.size(), 1u);
    EXPECT_NEAR(dive[0] - firstMove, 0.1, 1.5 * kFrame);
    EXPECT_EQ(run.worldX(), start);

    // Held strokes scroll by the held time; nothing moves between them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(run.level().farSign()->isVisible()) << "stroke " << i;
        float before = run.worldX();
        run.stroke(kOut);
        EXPECT_NEAR(before - run.worldX(), run.outward(kOut), tolerance) << "stroke " << i;
        float after = run.worldX();
        run.wait(1.0);
        EXPECT_EQ(run.worldX(), after) << "stroke " << i;
    }
    EXPECT_LE(run.worldX(), -3300);
    EXPECT_TRUE(run.level().farSign()->isVisible());
    const float water2Out = run.level().water2()->getPositionX();
    if (GetParam().water2MovesOut) {
        EXPECT_NEAR(water2Out, 3072 * fx - 2048 * fx * (3 * kOut) / 15, tolerance);
    } else {
        EXPECT_FLOAT_EQ(water2Out, 3072 * fx);
    }

    // A stroke starting on the far wall turns the baby.
    ASSERT_TRUE(run.babyOnMarker(run.level().farMarker()));
    const float atTurn = run.worldX();
    run.press();
    const double turn = run.now() - kFrame;
    EXPECT_EQ(run.level().phase(), Phase::Turning);
    EXPECT_FALSE(run.touchesOn());
    run.wait(2.1);
    auto good = run.playTimes("good 1 .mp3");
    ASSERT_EQ(good.size(), 1u);
    EXPECT_NEAR(good[0] - turn, 2.0, 1.5 * kFrame);
    EXPECT_LT(run.level().baby()->getScaleX(), 0);
    EXPECT_EQ(run.level().phase(), Phase::SwimmingBack);
    EXPECT_TRUE(run.touchesOn());
    run.lift();
    EXPECT_EQ(run.worldX(), atTurn);

    // The first return stroke arms the way back; the sign goes at the next one.
    run.stroke(1.0);
    EXPECT_EQ(run.worldX(), atTurn);
    EXPECT_TRUE(run.level().farSign()->isVisible());
    const float back = (fx - atTurn) * 5 / 15;
    eng::Sprite* water2 = run.level().water2();
    for (int i = 0; i < 3; ++i) {
        float before = run.worldX();
        float water2Before = water2->getPositionX();
        run.stroke(5.0);
        float expected = std::min(back, fx - before);
        EXPECT_NEAR(run.worldX() - before, expected, tolerance) << "return stroke " << i;
        EXPECT_FALSE(run.level().farSign()->isVisible()) << "return stroke " << i;
        if (GetParam().water2MovesOut) {
            EXPECT_GT(water2->getPositionX(), water2Before) << "return stroke " << i;
        } else {
            EXPECT_FLOAT_EQ(water2->getPositionX(), 3072 * fx) << "return stroke " << i;
        }
    }
    EXPECT_NEAR(run.worldX(), fx, 0.01f);
    EXPECT_NEAR(run.level().water2()->getPositionX(), 3072 * fx, 0.01f);
    EXPECT_TRUE(run.events("particle").empty());

    // The final stroke starts on the start wall.
    ASSERT_TRUE(run.babyOnMarker(run.level().startMarker()));
    run.press();
    const double done = run.now() - kFrame;
    auto particles = run.events("particle");
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0]["file"], "Full_Screen_Particle.plist");
    EXPECT_NEAR(particles[0]["x"].get<float>(), GetParam().size.width / 2, 0.01f);
    EXPECT_NEAR(particles[0]["y"].get<float>(), 1000 * fy, 0.01f);
    auto store = run.events("store");
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store[0]["op"], "set");
    EXPECT_EQ(store[0]["key"], "levelNoSeq");
    EXPECT_TRUE(store[0]["value"].is_number_integer());
    EXPECT_EQ(store[0]["value"], 12);
    EXPECT_EQ(store[1]["op"], "flush");
    EXPECT_EQ(run.storedLevelOnDisk(), 12);
    // The same file is also one of the compliments: the completion's is the last.
    auto goodJob = run.playTimes("phase11_god job .mp3");
    ASSERT_FALSE(goodJob.empty());
    EXPECT_NEAR(goodJob.back(), done, kFrame);

    run.waitUntil([&] { return run.layer().className() == "levelscreen"; }, 6, "the level screen");
    auto scenes = run.events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back()["op"], "replace");
    EXPECT_NEAR(scenes.back()["t"].get<double>() - done, 5.0, 1.5 * kFrame);

    // The level screen shows levels 7-11 with the twelfth tile open and inert.
    run.wait(2.0);
    auto& screen = dynamic_cast<levelscreen&>(run.layer());
    EXPECT_EQ(screen.scrollLayer()->currentPage(), 1);
    EXPECT_EQ(screen.tile(12)->getOpacity(), 255);
    const std::size_t lines = run.trace().lines().size();
    run.tapOn(screen.tile(12));
    run.wait(0.5);
    EXPECT_EQ(run.trace().lines().size(), lines);
}

INSTANTIATE_TEST_SUITE_P(Windows, SwimFullTest,
                         ::testing::Values(Window{{768, 1024}, false}, Window{{640, 960}, true},
                                           Window{{720, 1280}, false}, Window{{1024, 768}, false},
                                           Window{{1536, 2048}, false}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.size.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.size.height));
                         });

}  // namespace
}  // namespace swim_test
