// What the pack draws must be where the level's targets are: the lamp's shade on
// the lamp marker, and the mobile's five lamps in sight below it.
#include "tests/bedtime/Evening.h"

#include <gtest/gtest.h>

namespace bedtime_test {
namespace {

TEST(BedtimeArt, TheLampMarkerSitsOnTheLampWhetherOnOrOff) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    BedtimeRun run(kLevel, withStored(10));
    eng::Sprite* light = run.level().piece(Piece::LampLight);
    eng::Rect on = BedtimeRun::worldBox(light);
    EXPECT_TRUE(on.containsPoint(kLampMarker)) << "the tap on the marker lands on the lamp";
    light->setTexture("phase10_lightoff.png");
    EXPECT_EQ(BedtimeRun::worldBox(light), on) << "switched off, the lamp keeps its box";
}

TEST(BedtimeArt, TheMobileLampsHangInSightAndLightUp) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    BedtimeRun run(kLevel, withStored(10));
    // 2 s in, the swing is back upright and the lamps are lit (1 s to 3 s).
    run.wait(2.0 - run.now());
    eng::Sprite* mobile = run.level().mobile();
    ASSERT_NEAR(mobile->getRotation(), 0, 1.0);
    // Each lamp's star, in design points, below the mobile's cloud.
    constexpr eng::Vec2 kStars[] = {{208, 830}, {283, 780}, {358, 750}, {433, 780}, {508, 830}};
    run.render();
    for (int i = 0; i < phase10_SleepingView::kLampCount; ++i) {
        SCOPED_TRACE("lamp " + std::to_string(i + 1));
        eng::Sprite* lamp = run.level().mobileLamp(i);
        EXPECT_EQ(lamp->imageName(), "phase4_lamp" + std::to_string(i + 1) + "_on.png");
        EXPECT_EQ(lamp->getContentSize(), mobile->getContentSize())
            << "a picture of the mobile's size";
        eng::Color4B star = run.pixelAt(kStars[i]);
        EXPECT_GT(star.r, 200) << "a lit yellow star shows there";
        EXPECT_GT(star.g, 170);
        EXPECT_LT(star.b, 170);
    }
}

}  // namespace
}  // namespace bedtime_test
