// Frames of the level drawn offscreen with the generated pack, written to the
// screens folder of the build: a packet dragged over the baby, a toy risen out
// of its open box, and the long cry.
#include "tests/gift/GiftRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace gift_test {
namespace {

float colourDistance(eng::Color4B a, eng::Color4B b) {
    return std::hypot(float(a.r - b.r), float(a.g - b.g), float(a.b - b.b));
}

// Writes the frame after `act` as `file`; what `act` brings must change the colour at `point`.
void shotAfter(GiftRun& run, const std::function<void()>& act, const char* file, eng::Vec2 point,
               float least, const char* what) {
    run.render();
    const eng::Color4B before = run.pixelAt(point);
    act();
    ASSERT_TRUE(run.screenshot(harness::screenshotPath(file)));
    EXPECT_GT(colourDistance(run.pixelAt(point), before), least) << what;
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
    shotAfter(
        run,
        [&run] {
            run.holdOverFace(1);
            run.wait(0.5);
        },
        "gift_packet_over_baby.png", {at::kOverFace.x, at::kOverFace.y + 50}, 60,
        "the box shows there");
}

TEST_F(Screenshot, ToyRisenOutOfItsOpenBox) {
    GiftRun run;
    run.waitTo(3.5);
    run.deliver(1);
    run.waitUntilUnwrapping();
    run.unwrap();
    shotAfter(
        run, [&run] { run.wait(2.2); }, "gift_toy_out.png", {327, 412}, 60, "the toy shows there");
}

TEST_F(Screenshot, LongCry) {
    GiftRun run;
    run.waitTo(45);
    shotAfter(
        run, [&run] { run.waitTo(47); }, "gift_long_cry.png", {322, 430}, 30,
        "the crying baby shows instead");
}

}  // namespace
}  // namespace gift_test
