/*
 * Checks how completed levels raise the stored progress and when that value reaches the settings
 * file. The tests compare two views: eng::settings() is the store in memory, storedSettings()
 * reads the file anew. One fixture starts with the two apart, and its tests each use another event
 * that must bring them together.
 */
#include "Classes/GameApplication.h"
#include "Classes/GameGlobals.h"
#include "engine/director/Runtime.h"
#include "tests/app/AppFixture.h"

namespace app_test {
namespace {

using ProgressTest = AppFixture;

struct ProgressCase {
    int stored;  // 0: no value stored yet
    int completed;
    int expected;
};

TEST_F(ProgressTest, CompletingALevelOpensTheNextOneAndNeverLowersProgress) {
    // The result is the larger of the stored value and the completed level plus one: stored 7 with
    // level 3 done stays 7, stored 4 with level 6 done becomes 7.
    const ProgressCase cases[] = {
        {7, 3, 7}, {7, 7, 8}, {11, 11, 12}, {1, 1, 2}, {0, 1, 2}, {12, 5, 12}, {4, 6, 7},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "stored " << c.stored << ", completed " << c.completed);
        // Without a fresh file, the value of the row before would stand in for "nothing stored".
        std::filesystem::remove(settingsFile);
        eng::openSettings(settingsFile);
        if (c.stored) eng::settings().setInt(kKeyLevelNoSeq, c.stored);
        completeLevel(c.completed);
        EXPECT_EQ(storedSettings().getInt(kKeyLevelNoSeq), c.expected);
        EXPECT_FALSE(eng::settings().isDirty());
    }
}

TEST_F(ProgressTest, ALevelIsOpenWhenTheStoredProgressReachesIt) {
    eng::settings().setInt(kKeyLevelNoSeq, 3);
    EXPECT_TRUE(isLevelOpen(1));
    EXPECT_TRUE(isLevelOpen(3));
    EXPECT_FALSE(isLevelOpen(4));
    EXPECT_FALSE(isLevelOpen(11));
}

// The room decoration level stores its progress without a flush; the next
// scene change, going to the background and the end of the run save it.
class UnflushedProgressTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app = std::make_unique<GameApplication>(makeScene);
        runtime = std::make_unique<eng::Runtime>(*app);
        ASSERT_TRUE(runtime->start());
        // Leaves 9 in memory while the file keeps the 1 written by the launch. The two checks
        // below guard this gap, without which the tests would prove nothing.
        completeLevel(8, ProgressFlush::Later);
        ASSERT_EQ(eng::settings().getInt(kKeyLevelNoSeq), 9);
        ASSERT_EQ(storedSettings().getInt(kKeyLevelNoSeq), 1);
    }

    // Held by pointers so that a test can destroy them itself, before the fixture ends.
    std::unique_ptr<GameApplication> app;
    std::unique_ptr<eng::Runtime> runtime;
};

TEST_F(UnflushedProgressTest, IsSavedWhenTheSceneIsReplaced) {
    // No frame follows, so the save must happen within the call.
    eng::director().replaceScene(makeScene());
    EXPECT_EQ(storedSettings().getInt(kKeyLevelNoSeq), 9);
}

TEST_F(UnflushedProgressTest, IsSavedWhenTheAppGoesToTheBackground) {
    runtime->enterBackground();
    runtime->stepFrame();
    EXPECT_EQ(storedSettings().getInt(kKeyLevelNoSeq), 9);
}

TEST_F(UnflushedProgressTest, IsSavedAtTheEndOfTheRun) {
    app->applicationWillExit(0);
    EXPECT_EQ(storedSettings().getInt(kKeyLevelNoSeq), 9);
}

TEST_F(UnflushedProgressTest, IsSavedWhenTheAppObjectGoesAway) {
    // The runtime was built on the app and has to go first.
    runtime.reset();
    app.reset();
    EXPECT_EQ(storedSettings().getInt(kKeyLevelNoSeq), 9);
}

TEST_F(ProgressTest, ASceneChangeWithNothingPendingWritesNothing) {
    GameApplication app(makeScene);
    eng::Runtime runtime(app);
    ASSERT_TRUE(runtime.start());
    // Counted after the launch, whose own writes would otherwise be included.
    std::size_t storeEvents = events("store").size();
    eng::director().replaceScene(makeScene());
    EXPECT_EQ(events("store").size(), storeEvents);
}

}  // namespace
}  // namespace app_test
