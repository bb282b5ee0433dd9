// Picking, letting go and delivering packets; what a blocked or missed touch does.
#include "tests/gift/GiftRun.h"

#include "Classes/SettingPannel.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

namespace gift_test {
namespace {

constexpr const char* kPut = "put tap  button.mp3";
constexpr const char* kShortCry = "crying ani.mp3";

// Home means the starting place, the small wrapped picture and the original drawing order, so a
// packet that kept its box picture or its raised order fails too.
void expectHome(GiftRun& run, int gift) {
    eng::Sprite* p = run.level().packet(gift);
    const eng::Vec2 at = run.designPosition(p);
    EXPECT_NEAR(at.x, at::kHomes[gift - 1].x, 0.01);
    EXPECT_NEAR(at.y, at::kHomes[gift - 1].y, 0.01);
    EXPECT_EQ(p->imageName(), "phase6_small_Object_" + std::to_string(gift) + ".png");
    // The order repeats every three gifts, as the homes do: gifts 1 and 4 share a place and order
    // 2.
    const int homeZ[] = {2, 1, 3, 2, 1, 3};
    EXPECT_EQ(p->getLocalZOrder(), homeZ[gift - 1]);
}

TEST(Packets, APickedPacketShowsItsBoxAboveTheFingerAndTheMarkerPulses) {
    GiftRun run;
    run.wait(3.5);
    run.down(at::kHomes[2].x, at::kHomes[2].y);
    eng::Sprite* p = run.level().packet(3);
    EXPECT_EQ(p->imageName(), "phase6_gift3_Object-1.png");
    // Packets at home use orders 1 to 3, so 10 draws the held one above them all.
    EXPECT_EQ(p->getLocalZOrder(), 10);
    EXPECT_TRUE(p6_setting1->isHidden());
    run.move(at::kOverFace.x, at::kOverFace.y);
    const eng::Vec2 held = run.designPosition(p);
    EXPECT_NEAR(held.x, at::kOverFace.x, 0.01);
    // The box hangs 50 above the finger: a finger at y = 400 holds it at 450.
    EXPECT_NEAR(held.y, at::kOverFace.y + 50, 0.01);
    EXPECT_EQ(run.level().dragState(), gift_view::Drag::Dragging);
    // The marker grows to its plain 0.8 in 1 s and shrinks to 0.4 in the next.
    run.wait(1);
    EXPECT_NEAR(run.level().dropMarker()->getScale(), 0.8, 0.03);
    run.wait(1);
    EXPECT_NEAR(run.level().dropMarker()->getScale(), 0.4, 0.03);
    run.up(at::kOverFace.x, at::kOverFace.y);
    // Letting go must end the pulse as well as hide the marker, as a pulse still running would
    // give it a size again.
    EXPECT_EQ(run.level().dropMarker()->getScale(), 0);
}

TEST(Packets, AnUnmovedTapGoesHomeWithoutCrying) {
    GiftRun run;
    run.wait(3.5);
    run.tap(at::kHomes[0].x, at::kHomes[0].y);
    expectHome(run, 1);
    // The put sound proves that the tap did pick the packet up, so the missing cry is not just a
    // missed touch.
    EXPECT_EQ(run.timesPlayed(kPut), 1);
    EXPECT_EQ(run.timesPlayed(kShortCry), 0);
    EXPECT_FALSE(p6_setting1->isHidden());
    EXPECT_TRUE(run.level().baby()->isVisible());
}

TEST(Packets, LetGoAwayFromTheBabyAfterAMoveItGoesHomeWithOneShortCry) {
    GiftRun run;
    run.wait(3.5);
    // Unlike the unmoved tap, this drag moves the finger before letting go, and that is what
    // brings the cry.
    run.drag(at::kHomes[1], at::kNowhere, 0.3f);
    expectHome(run, 2);
    EXPECT_TRUE(run.audibleLooped(kShortCry));
    EXPECT_TRUE(run.level().cryingBaby()->isVisible());
    EXPECT_FALSE(run.level().baby()->isVisible());
    EXPECT_EQ(run.level().chosenGift(), 0);
    // The short cry lasts about a second; a little more lets the two babies swap back and the loop
    // stop.
    run.wait(1.05);
    EXPECT_TRUE(run.level().baby()->isVisible());
    EXPECT_FALSE(run.level().cryingBaby()->isVisible());
    EXPECT_TRUE(run.audibleEffects().empty());
    // The next drag works.
    run.deliver(2);
    EXPECT_EQ(run.level().deliveredCount(), 1);
}

TEST(Packets, RightAfterADeliveryAnUnmovedTapStillCriesOnce) {
    GiftRun run;
    run.giveGift(1);
    run.waitUntilPickable();
    // Cries are compared with this count, so the checks below do not depend on what the first gift
    // brought.
    const int criesBefore = run.timesPlayed(kShortCry);
    run.tap(at::kHomes[1].x, at::kHomes[1].y);
    expectHome(run, 2);
    // The same unmoved tap makes no cry in a fresh run, so a recent delivery alone must be enough
    // to cause one.
    EXPECT_EQ(run.timesPlayed(kShortCry), criesBefore + 1);
    EXPECT_TRUE(run.level().cryingBaby()->isVisible());
    run.wait(1.05);
    EXPECT_TRUE(run.level().baby()->isVisible());
    EXPECT_FALSE(run.level().cryingBaby()->isVisible());
    EXPECT_FALSE(run.audible(kShortCry));
    // Settled again: the same tap now makes no cry.
    run.wait(0.2);
    run.tap(at::kHomes[1].x, at::kHomes[1].y);
    EXPECT_EQ(run.timesPlayed(kShortCry), criesBefore + 1);
}

TEST(Packets, ABlockedPacketCannotBePickedButTheTouchWakesASadBaby) {
    GiftRun run;
    run.wait(3.5);
    run.deliver(1);
    // The box is left unopened on purpose: this keeps packets blocked until the sad face comes.
    ASSERT_TRUE(run.level().touchBlocked());
    // The first sad face comes 20 s after the start; the touch-up of the delivery kept that clock.
    run.waitTo(20.5);
    ASSERT_FALSE(run.level().expression().woken);
    run.down(at::kHomes[1].x, at::kHomes[1].y);
    // The packet must stay unpicked although the same touch goes on to wake the baby. The
    // unchanged small picture confirms it.
    EXPECT_NE(run.level().dragState(), gift_view::Drag::Dragging);
    EXPECT_EQ(run.level().packet(2)->imageName(), "phase6_small_Object_2.png");
    const double touchedAt = run.now();
    run.up(at::kHomes[1].x, at::kHomes[1].y);
    run.wait(0.4);
    EXPECT_NEAR(run.firstSet("final_happy", touchedAt) - touchedAt, 0.3, 0.04);
}

TEST(Packets, BoxTapsBeforeUnwrappingOrBesideTheBoxDoNothing) {
    GiftRun run;
    run.wait(3.5);
    run.deliver(1);
    eng::Sprite* box = run.level().box(1);
    // This tap and the one beside the box are judged together by the single zero count below.
    run.tap(at::kBox.x, at::kBox.y);  // before the box waits for taps
    run.waitUntilUnwrapping();
    run.tap(at::kBesideBox.x, at::kBesideBox.y);
    EXPECT_EQ(run.timesPlayed("raper open.mp3"), 0);
    EXPECT_EQ(box->imageName(), "phase6_gift1_Object-1.png");

    const char* stages[] = {"phase6_gift1_Object-2.png", "phase6_gift1_Object-3.png",
                            "phase6_gift1_Object-4.png", "phase6_gift1_Object-5.png"};
    // Each tap moves the box on by one picture: tap 0 shows Object-2 and tap 3 shows Object-5. The
    // tearing sound plays on all four, the opening sound only on the last.
    for (int tap = 0; tap < 4; ++tap) {
        run.tap(at::kBox.x, at::kBox.y);
        EXPECT_EQ(box->imageName(), stages[tap]);
        EXPECT_EQ(run.timesPlayed("raper open.mp3"), tap + 1);
        EXPECT_EQ(run.timesPlayed("box open.mp3"), tap == 3 ? 1 : 0);
        run.wait(0.2);
    }
    EXPECT_FALSE(run.level().unwrapping());
    // The lid flies off to (34, 142) in 1 s; a fifth tap changes nothing.
    run.wait(1);
    const eng::Vec2 lid = run.designPosition(run.level().lid(1));
    EXPECT_NEAR(lid.x, 34, 0.5);
    EXPECT_NEAR(lid.y, 142, 0.5);
    run.tap(at::kBox.x, at::kBox.y);
    // The count stays at 4 because the box stopped waiting for taps with the fourth.
    EXPECT_EQ(run.timesPlayed("raper open.mp3"), 4);
}

TEST(Packets, TheTapHintMarksTheLowestPacketNotYetUsed) {
    GiftRun run;
    // Any running action on the packet counts, not just the hint, so this is asked only while the
    // packets are otherwise at rest.
    auto pulsing = [&run](int gift) {
        return eng::director().actionManager().numberOfRunningActionsInTarget(
                   run.level().packet(gift)) > 0;
    };
    run.wait(3.1);
    EXPECT_TRUE(pulsing(1));
    EXPECT_FALSE(pulsing(2));
    // With gifts 1 to 3 used up, 4 is the lowest left and the hint should move to it.
    for (int g = 1; g <= 3; ++g) run.giveGift(g);
    run.waitUntilPickable();
    // The hint may start slightly after packets become free, so a few frames pass before looking.
    run.wait(0.1);
    EXPECT_TRUE(pulsing(4));
    EXPECT_FALSE(pulsing(5));
}

}  // namespace
}  // namespace gift_test
