// Compliments: a liked item speaks one of eleven, never the same twice in a row.
#include "tests/room/RoomRun.h"

#include <gtest/gtest.h>

namespace {

using namespace room_test;

constexpr double kFrame = 1.0 / 60;

const char* const kCompliments[] = {"make it more beautiful .mp3",
                                    "good color .mp3",
                                    "great color .mp3",
                                    "fantastic .mp3",
                                    "looks so good .mp3",
                                    "great design .mp3",
                                    "suitable .mp3",
                                    "hmmm nice .mp3",
                                    "melodious .mp3",
                                    "amazing .mp3",
                                    "awesome .mp3"};

int compliments(const RoomRun& run) {
    int n = 0;
    for (const char* file : kCompliments) n += plays(run, file);
    return n;
}

double changedAt(const RoomRun& run, double from) {
    return firstTime(run, "particle", "", "", from);
}

TEST(RoomCompliments, LikedItemsSpeakAndAnEqualDrawIsDrawnAgainNextFrame) {
    RoomRun run(8);
    // The bed likes 1, 2, 3 and 4.
    run.forceRandom({0, 1, 2, 3});
    waitForBedStrip(run);
    ASSERT_EQ(run.level().likedNumbers(), (std::array<int, 4>{1, 2, 3, 4}));

    // A liked item: the draw 2 picks compliment 3.
    run.forceRandom({2});
    double tapped = run.now();
    tapThumbnail(run, 201);
    run.wait(0.7);
    EXPECT_EQ(compliments(run), 1);
    EXPECT_EQ(plays(run, "great color .mp3"), 1);
    EXPECT_NEAR(
        firstTime(run, "sound", "play", "great color .mp3", tapped) - changedAt(run, tapped),
        kFrame, 1e-3);

    // Item 0 is never liked: no compliment.
    run.wait(1.3);
    tapThumbnail(run, 200);
    run.wait(1.5);
    EXPECT_EQ(changes(run), 2);
    EXPECT_EQ(compliments(run), 1);

    // Compliment 3 again is drawn again one frame later, and gives compliment 5.
    run.forceRandom({2, 4});
    tapped = run.now();
    tapThumbnail(run, 202);
    run.wait(0.7);
    EXPECT_EQ(plays(run, "great color .mp3"), 1);
    EXPECT_EQ(plays(run, "looks so good .mp3"), 1);
    EXPECT_NEAR(
        firstTime(run, "sound", "play", "looks so good .mp3", tapped) - changedAt(run, tapped),
        2 * kFrame, 1e-3);
}

TEST(RoomCompliments, ItemsOutsideTheLikedNumbersStaySilent) {
    RoomRun run(8);
    // The bed likes 5, 6, 7 and 8: thumbnails 1-5 carry items 0-4.
    run.forceRandom({4, 5, 6, 7});
    waitForBedStrip(run);
    for (int tag : {200, 201, 202, 203}) {
        tapThumbnail(run, tag);
        run.wait(1.6);
    }
    EXPECT_EQ(changes(run), 4);
    EXPECT_EQ(compliments(run), 0);
}

}  // namespace
