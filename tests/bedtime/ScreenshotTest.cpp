// Two moments of the evening as a child sees them, written to the test output
// for review: the book carried over the bed's marker, and the night fallen over
// the sleeping baby.
#include "tests/bedtime/Evening.h"

#include "Classes/ParticleCommon.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

namespace bedtime_test {
namespace {

TEST(BedtimeScreens, TheBookCarriedOverTheBedMarker) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    BedtimeRun run(kLevel, withStored(10));
    pickUpBook(run);
    // Just above the marker's ring, not yet touching it.
    run.move(kBedMarker.x, kBedMarker.y + 95);
    run.wait(0.6);
    ASSERT_EQ(run.timesPlayed("BOOK PUT.mp3"), 0);
    EXPECT_EQ(run.level().piece(Piece::CarriedBook)->getOpacity(), 255);
    EXPECT_EQ(p10_particle->indicationMarker()->getOpacity(), 255);
    EXPECT_TRUE(run.screenshot(harness::screenshotPath("bedtime_book_over_bed.png")));
}

TEST(BedtimeScreens, TheNightOverTheSleepingBaby) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    BedtimeRun run(kLevel, withStored(10));
    playUntilNight(run);
    // The moon has risen beside the bed; later on its way it crosses the baby.
    run.wait(1.6);

    eng::Node* moon = run.node("Phase10_p_moon.png");
    ASSERT_NE(moon, nullptr);
    eng::Size window = eng::director().winSize();
    EXPECT_TRUE(BedtimeRun::worldBox(moon).intersectsRect({0, 0, window.width, window.height}))
        << "the moon is on its way across the sky";
    EXPECT_EQ(run.nodesShowing("Sleeping_Star_Particle.plist").size(), 1u);
    EXPECT_EQ(run.nodesShowing("Sleeping_Particle.plist").size(), 1u);
    EXPECT_TRUE(run.screenshot(harness::screenshotPath("bedtime_night.png")));
}

}  // namespace
}  // namespace bedtime_test
