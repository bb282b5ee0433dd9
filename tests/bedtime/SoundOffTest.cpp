// With the sound switched off, the two songs the evening starts stay silent:
// each start is paused again in the same frame.
#include "tests/bedtime/Evening.h"

#include "Classes/GameGlobals.h"

#include <gtest/gtest.h>

namespace bedtime_test {
namespace {

constexpr eng::Vec2 kGear{695, 936};
constexpr eng::Vec2 kSoundButtonOpen{695, 732};

// The music events of the frame at `t`, as "op file".
std::vector<std::string> musicAt(const BedtimeRun& run, double t) {
    std::vector<std::string> ops;
    for (const eng::Json& e : eventsBetween(run, "music", t, t)) {
        ops.push_back(e.value("op", "") + (e.contains("file") ? " " + e.value("file", "") : ""));
    }
    return ops;
}

TEST(BedtimeSoundOff, SongsStartPaused) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated pack";
    BedtimeRun run(kLevel, withStored(10));
    run.tap(kGear.x, kGear.y);
    run.wait(1.0);
    run.tap(kSoundButtonOpen.x, kSoundButtonOpen.y);
    ASSERT_EQ(sound_flag, 0) << "the corner menu switched the sound off";

    bringBookToBed(run);
    tapOpenBook(run);
    run.wait(0.2);
    double song = firstTime(run, "music", "play", "the wheels on the bus.mp3");
    ASSERT_GT(song, 0);
    EXPECT_EQ(musicAt(run, song),
              (std::vector<std::string>{"play the wheels on the bus.mp3", "volume", "pause"}));
    EXPECT_FALSE(run.sound().isMusicPlaying());

    double ended = waitForReadingEnd(run);
    EXPECT_EQ(musicAt(run, ended),
              (std::vector<std::string>{"play cubby_nest_Ui_Screen 1.mp3", "volume", "pause"}));
    EXPECT_FALSE(run.sound().isMusicPlaying());
}

}  // namespace
}  // namespace bedtime_test
