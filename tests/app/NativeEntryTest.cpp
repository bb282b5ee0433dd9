#include "Classes/NativeEntry.h"
#include "Classes/Phase1_toddle_trail.h"
#include "engine/host/Notifications.h"
#include "tests/app/AppFixture.h"

namespace app_test {
namespace {

class NativeEntryTest : public AppFixture {
protected:
    void TearDown() override {
        native_entry::reset();
        AppFixture::TearDown();
    }
};

TEST_F(NativeEntryTest, TheFirstSurfaceSizesTheWindowAndLaunchesTheGameOnce) {
    int foregroundPosts = 0;
    auto subscription =
        eng::notifications().subscribe("event_come_to_foreground", [&] { ++foregroundPosts; });
    EXPECT_EQ(native_entry::runtime(), nullptr);
    native_entry::drawingSurfaceReady(720, 1280, makeScene);
    ASSERT_NE(native_entry::runtime(), nullptr);
    EXPECT_EQ(eng::director().winSize(), eng::Size(720, 1280));
    EXPECT_NE(eng::director().getRunningScene(), nullptr);
    EXPECT_EQ(events("host").size(), 1u);  // the language, sent by the launch
    EXPECT_EQ(foregroundPosts, 0);

    // The surface comes back after the app returned: no second launch.
    eng::Scene* running = eng::director().getRunningScene();
    native_entry::drawingSurfaceReady(1280, 720, makeScene);
    EXPECT_EQ(foregroundPosts, 1);
    EXPECT_EQ(eng::director().getRunningScene(), running);
    EXPECT_EQ(eng::director().winSize(), eng::Size(720, 1280));
    EXPECT_EQ(events("host").size(), 1u);
    eng::notifications().unsubscribe(subscription);
}

// The phone's input path: view points (y down) through native_entry into the
// frame loop. Level 1 opens, takes its first step, and the back key leaves.
TEST_F(NativeEntryTest, TouchesAndTheBackKeyPlayTheWalkingLevel) {
    constexpr float kHeight = 1280;
    native_entry::touchesBegan(std::vector<native_entry::ViewTouch>{{0, 10, 10}});  // no game yet
    native_entry::drawingSurfaceReady(720, static_cast<int>(kHeight), Phase1_toddle_trail::scene);
    eng::Runtime& loop = *native_entry::runtime();
    loop.advance(3);  // the level's touches come on after 2.5 s
    auto* level = dynamic_cast<Phase1_toddle_trail*>(
        eng::director().getRunningScene()->getChildren().front().get());
    ASSERT_NE(level, nullptr);

    eng::Rect box = level->leftFootprint()->boundingBox();
    std::vector<native_entry::ViewTouch> finger = {{0, box.midX(), kHeight - box.midY()}};
    native_entry::touchesBegan(finger);
    loop.stepFrame();
    native_entry::touchesEnded(finger);
    loop.stepFrame();
    EXPECT_EQ(level->leftSteps(), 1);

    loop.advance(1);
    native_entry::backKey();
    loop.stepFrame();
    EXPECT_EQ(eng::Director::sceneLayerName(*eng::director().getRunningScene()), "levelscreen");
}

}  // namespace
}  // namespace app_test
