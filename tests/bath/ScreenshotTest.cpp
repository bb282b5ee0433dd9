// Headless pictures of the bath for a person to look at: mid-bath with pink
// water and the soap bubbles on the baby, and the towel on the wet face on a
// tall phone screen.
#include "tests/bath/BathRun.h"

#include <gtest/gtest.h>

namespace bath_test {
namespace {

TEST(BathScreenshot, MidBathPinkWaterAndSoapBubbles) {
    BathRun run;
    run.waitForTouches();
    run.pourColour(Bath_View::Pink, 120);
    run.soapAll();
    run.wait(1);
    ASSERT_EQ(run.layout().pinkWater->getOpacity(), 250);
    ASSERT_EQ(run.level().boneSprites().soapBubble(0)->getOpacity(), 255);
    ASSERT_TRUE(run.screenshot(harness::screenshotPath("bath_mid_bath_pink_soap.png")));
    // The water below the baby shows pink: more red than blue.
    eng::Color4B water = run.pixelAt({560, 470});
    EXPECT_GT(water.r, water.b) << int(water.r) << " " << int(water.g) << " " << int(water.b);
}

TEST(BathScreenshot, TowelOnTheWetFaceOnATallScreen) {
    BathRun run({.window = {720, 1280}});
    run.waitForTouches();
    run.showerFace(20);
    run.wait(1.3);
    run.hold(run.layout().towel);
    eng::Vec2 face = run.shownAt(run.level().boneSprites().faceDrops());
    // Laid a little low, so the wet drops still show above the towel.
    run.rub({face.x, face.y - 170}, 31);
    ASSERT_EQ(run.level().boneSprites().faceDrops()->getOpacity(), 200);
    ASSERT_TRUE(run.screenshot(harness::screenshotPath("bath_towel_on_wet_face_720x1280.png")));
    run.lift();
}

}  // namespace
}  // namespace bath_test
