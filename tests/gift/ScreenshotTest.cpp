// Frames of the level drawn offscreen with the generated pack, written to the
// screens folder of the build: a packet dragged over the baby, a box half
// unwrapped and its toy risen out of it, and the long cry.
#include "tests/gift/GiftRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gift_test {
namespace {

float colourDistance(eng::Color4B a, eng::Color4B b) {
    return std::hypot(float(a.r - b.r), float(a.g - b.g), float(a.b - b.b));
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated asset pack";
    }
};

TEST_F(Screenshot, PacketDraggedOverTheBaby) {
    GiftRun run;
    run.waitTo(3.5);
    const eng::Vec2 boxCentre{at::kOverFace.x, at::kOverFace.y + 50};
    run.render();
    const eng::Color4B before = run.pixelAt(boxCentre);
    run.down(at::kHomes[0].x, at::kHomes[0].y);
    run.move(at::kOverFace.x, at::kOverFace.y);
    run.wait(0.5);
    ASSERT_TRUE(run.screenshot(harness::screenshotPath("gift_packet_over_baby.png")));
    EXPECT_GT(colourDistance(run.pixelAt(boxCentre), before), 60) << "the box shows there";
}

TEST_F(Screenshot, BoxHalfUnwrappedThenItsToyOut) {
    GiftRun run;
    run.waitTo(3.5);
    run.deliver(1);
    run.waitUntilUnwrapping();
    run.tap(at::kBox.x, at::kBox.y);
    run.wait(0.3);
    run.tap(at::kBox.x, at::kBox.y);
    ASSERT_TRUE(run.screenshot(harness::screenshotPath("gift_half_unwrapped.png")));
    run.wait(0.3);
    run.tap(at::kBox.x, at::kBox.y);
    run.wait(0.3);
    run.render();
    const eng::Vec2 toyAt{327, 412};
    const eng::Color4B empty = run.pixelAt(toyAt);
    run.tap(at::kBox.x, at::kBox.y);
    run.wait(2.2);
    ASSERT_TRUE(run.screenshot(harness::screenshotPath("gift_toy_out.png")));
    EXPECT_GT(colourDistance(run.pixelAt(toyAt), empty), 60) << "the toy shows there";
}

TEST_F(Screenshot, LongCry) {
    GiftRun run;
    run.waitTo(45);
    run.render();
    const eng::Vec2 cryingFace{322, 430};
    const eng::Color4B happy = run.pixelAt(cryingFace);
    run.waitTo(47);
    ASSERT_TRUE(run.screenshot(harness::screenshotPath("gift_long_cry.png")));
    EXPECT_GT(colourDistance(run.pixelAt(cryingFace), happy), 30) << "another baby shows";
}

}  // namespace
}  // namespace gift_test
