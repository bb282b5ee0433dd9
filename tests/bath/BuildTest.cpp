/*
 * Plays one bath from the first touch to the dried face and prints what it finds, with no check of
 * its own, so its use lies in the output. Screen positions of the drops, bubbles, dirt and shower
 * come first, before a task has changed the level. The tasks then follow in an order where each
 * builds on the one before: soap before its rinse, shampoo placed, rubbed to foam, then rinsed,
 * and the face wiped last. A screenshot closes the run.
 */
#include "tests/bath/BathRun.h"

#include "Classes/BoneSprite.h"

#include <gtest/gtest.h>
#include <cstdio>

namespace bath_test {
namespace {

TEST(BathProbe, Geometry) {
    BathRun run;
    run.waitForTouches();
    auto p = [&](const char* what, eng::Vec2 v) { std::printf("%s %.1f %.1f\n", what, v.x, v.y); };
    p("drops", run.shownAt(run.level().boneSprites().faceDrops()));
    for (int i = 0; i < 18; ++i) p("soap", run.shownAt(run.level().boneSprites().soapBubble(i)));
    for (int i = 0; i < 9; ++i) p("foam", run.shownAt(run.level().boneSprites().foamBubble(i)));
    p("ldirt", run.shownAt(run.level().boneSprites().leftDirt()));
    p("rdirt", run.shownAt(run.level().boneSprites().rightDirt()));
    auto b = run.worldBox(run.layout().shower);
    std::printf("shower %f %f %f %f\n", b.origin.x, b.origin.y, b.size.width, b.size.height);
    run.fillWithCold();
    run.pourColour(Bath_View::Pink, 120);
    run.scrubLegs();
    run.soapAll();
    std::printf("soap applied %d\n", run.level().marks().soapApplied);
    run.rinseSoap();
    run.placeShampoo();
    run.wait(3.5);
    std::printf("placed %d grab %d\n", run.level().marks().shampooPlaced, run.level().grabs().shampoo);
    run.rubShampoo(50);
    std::printf("rubs %d\n", run.level().counters().headRub);
    run.rinseShampoo();
    std::printf("rinse %d\n", run.level().counters().shampooRinse);
    run.wait(3.5);
    run.wipeFace(150);
    run.wait(2);
    auto& m = run.level().marks();
    // If the twelve marks were all set, completion has cleared them within the two-second wait and
    // left only pink: the row then reads 010000000000.
    std::printf("marks %d%d%d%d%d%d%d%d%d%d%d%d\n", m.waterUsed, m.pinkDone, m.shampooPlaced, m.shampooRinsed, m.soapApplied, m.soapRinsed, m.leftLegScrubbed, m.rightLegScrubbed, m.leftBodyRinsed, m.rightBodyRinsed, m.towelMoved, m.faceWiped);
    std::printf("full %d\n", (int)run.nodesShowing("Full_Screen_Particle.plist").size());
    run.screenshot(harness::screenshotPath("probe.png"));
}

}  // namespace
}  // namespace bath_test
