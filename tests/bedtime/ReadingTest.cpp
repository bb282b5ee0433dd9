// The reading lasts 116 s from the song's start, whatever the child does meanwhile;
// time in the background does not count.
#include "tests/bedtime/Evening.h"

#include <gtest/gtest.h>

namespace bedtime_test {
namespace {

constexpr double kReading = 116.0;

// Returns the logged start of the song, not the time of the tap, so the 116 s are measured from
// the song itself. The short wait lets its play event reach the log before it is looked up.
double startReading(BedtimeRun& run) {
    bringBookToBed(run);
    tapOpenBook(run);
    run.wait(0.2);
    return firstTime(run, "music", "play", "the wheels on the bus.mp3");
}

TEST(BedtimeReading, TapsOnTheOpenBookChangeNothing) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    BedtimeRun run(kLevel, withStored(10));
    double reading = startReading(run);
    ASSERT_GT(reading, 0);
    for (double at : {30.0, 60.0}) {
        // Waiting for the difference to an absolute time keeps the taps at 30 s and 60 s of the
        // song, whatever time the steps before them took.
        run.wait(reading + at - run.now());
        eng::Vec2 book = inside(run.level().piece(Piece::OpenBook));
        run.tap(book.x, book.y);
    }
    double ended = waitForReadingEnd(run);
    EXPECT_NEAR(ended, reading + kReading, kTolerance);
    std::vector<std::string> during;
    // The 0.05 s margins leave out the events that belong to the song's start and to the reading's
    // end, so anything left was caused by the taps.
    for (const eng::Json& e : soundAndMusicFrom(run, reading + 0.05)) {
        if (e.value("t", 0.0) < ended - 0.05) during.push_back(e.dump());
    }
    EXPECT_TRUE(during.empty()) << during.front();
}

TEST(BedtimeReading, TimeInTheBackgroundIsNotCounted) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    BedtimeRun run(kLevel, withStored(10));
    double reading = startReading(run);
    run.wait(reading + 30 - run.now());
    run.background();
    double away = run.now();
    run.wait(20);
    run.foreground();
    // The absence is read from the run's clock instead of taken as 20 s, so frames spent on
    // leaving and returning are included.
    away = run.now() - away;
    double ended = waitForReadingEnd(run);
    EXPECT_NEAR(ended, reading + kReading + away, 3 * kFrame);
}

}  // namespace
}  // namespace bedtime_test
