/*
 * Sends a running game to the background and back, once with sound_flag 0 and once with 1. The
 * fixture launches the game and starts music, so there is something to pause; the test then reads
 * the director and the recorded sound after a frame.
 */
#include "Classes/GameApplication.h"
#include "Classes/GameGlobals.h"
#include "engine/director/Runtime.h"
#include "tests/app/AppFixture.h"

namespace app_test {
namespace {

class LifecycleTest : public AppFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(runtime.start());
        eng::audio().playBackgroundMusic("title.mp3");
        runtime.stepFrame();
    }
    GameApplication app{makeScene};
    eng::Runtime runtime{app};
};

TEST_P(LifecycleTest, BackgroundSilencesAndPausesForegroundResumesMusicOnlyWithSoundOn) {
    // Set after SetUp, which puts the globals back to their start values.
    sound_flag = GetParam();
    runtime.enterBackground();
    runtime.stepFrame();
    EXPECT_TRUE(eng::director().isPaused());
    EXPECT_TRUE(sound->isMusicPaused());
    EXPECT_FLOAT_EQ(sound->effectsVolume(), 0.0f);

    runtime.enterForeground();
    runtime.stepFrame();
    EXPECT_FALSE(eng::director().isPaused());
    EXPECT_FLOAT_EQ(sound->effectsVolume(), 1.0f);
    // Effects return to full volume either way, but music resumes only with flag 1; with 0 it
    // stays paused.
    EXPECT_EQ(sound->isMusicPlaying(), sound_flag == 1);
    EXPECT_EQ(sound->isMusicPaused(), sound_flag == 0);
    EXPECT_EQ(sound_flag, GetParam());  // the handlers never change the globals
}

INSTANTIATE_TEST_SUITE_P(SoundFlag, LifecycleTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace app_test
