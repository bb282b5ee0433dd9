#include "Classes/NativeEntry.h"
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

}  // namespace
}  // namespace app_test
