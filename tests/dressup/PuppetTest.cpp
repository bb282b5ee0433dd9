// The puppet comes alive: eyes that follow the finger once the opening voice
// is over, an idle expression, and blinking that survives every way a touch ends.
#include "tests/dressup/DressUpRun.h"

#include "engine/director/DesignCanvas.h"

#include <gtest/gtest.h>

#include <string>

namespace dressup_test {
namespace {

// One frame in seconds, the unit for timing tolerances: a timed event can only show on a frame, so
// a moment can't be checked more finely.
constexpr float kFrame = 1.0f / 60;
constexpr const char* kHappyLips = "phase4_char_Lips_1.png";
constexpr const char* kPursedLips = "phase4_char_Lips_ooo.png";

// All positions here are screen points, as the eyeballs report them. The 0.01 slack only absorbs
// float rounding.
void expectEyesAt(const DressUpRun& run, eng::Vec2 left, eng::Vec2 right) {
    const eng::Vec2 l = run.level().leftEyeball()->getPosition();
    const eng::Vec2 r = run.level().rightEyeball()->getPosition();
    EXPECT_NEAR(l.x, left.x, 0.01);
    EXPECT_NEAR(l.y, left.y, 0.01);
    EXPECT_NEAR(r.x, right.x, 0.01);
    EXPECT_NEAR(r.y, right.y, 0.01);
}

void expectEyesHome(const DressUpRun& run) {
    expectEyesAt(run, DressUpRun::leftHome(), DressUpRun::rightHome());
}

// p is in design points. Each eye leans from its own home, so the two expected positions are
// worked out separately.
void expectEyesLeaningTo(const DressUpRun& run, eng::Vec2 p) {
    expectEyesAt(run, DressUpRun::leaning(DressUpRun::leftHome(), p),
                 DressUpRun::leaning(DressUpRun::rightHome(), p));
}

// Tells whether the timer is armed, not whether the expression is showing at the moment.
bool idleScheduled(const DressUpRun& run) {
    return run.level().isScheduled(&phase4_dres_up::p4_IdealEXP);
}

bool blinkScheduled(const DressUpRun& run) {
    return run.level().isScheduled(&phase4_dres_up::p4_eyeBlinkAni);
}

// One opening voice: the seed that selects it, the file it must play, and the time on the run's
// clock at which touches come on, give or take 0.1 s.
struct VoiceCase {
    const char* name;
    unsigned seed;  // the first draw's parity picks the voice
    const char* voice;
    double seconds;
};

class OpeningVoice : public ::testing::TestWithParam<VoiceCase> {};

// Makes the same gesture twice. During the voice it must change nothing, neither the eyes nor the
// two timers. After it, the eyes follow and the timers stop until the finger lifts.
TEST_P(OpeningVoice, TheEyesFollowOnlyOnceTheVoiceIsOver) {
    const VoiceCase& k = GetParam();
    harness::LevelOptions options;
    options.seed = k.seed;
    DressUpRun run(options);
    // Comparing the whole list also proves that nothing else has played since the level was built.
    ASSERT_EQ(run.playedEffects(), std::vector<std::string>{k.voice});

    const eng::Vec2 p = kOnTheBaby + eng::Vec2{120, 60};
    run.down(kOnTheBaby.x, kOnTheBaby.y);
    run.move(p.x, p.y);
    expectEyesHome(run);
    EXPECT_TRUE(idleScheduled(run));
    EXPECT_TRUE(blinkScheduled(run));
    run.up(p.x, p.y);

    // The wait is relative, so the time already spent is taken off. With the 1.5 s voice the clock
    // reads 1.4 here and 1.6 after the next wait, one on each side of the switch.
    run.wait(k.seconds - 0.1 - run.now());
    EXPECT_FALSE(run.touchesOn());
    run.wait(0.2);
    EXPECT_TRUE(run.touchesOn());
    run.down(kOnTheBaby.x, kOnTheBaby.y);
    // The press alone stops both timers, before the finger has moved.
    EXPECT_FALSE(idleScheduled(run));
    EXPECT_FALSE(blinkScheduled(run));
    run.move(p.x, p.y);
    expectEyesLeaningTo(run, p);
    run.up(p.x, p.y);
    expectEyesHome(run);
    EXPECT_TRUE(idleScheduled(run));
    EXPECT_TRUE(blinkScheduled(run));
}

INSTANTIATE_TEST_SUITE_P(
    Voices, OpeningVoice,
    ::testing::Values(VoiceCase{"DressUpTime", 6, "it's dress up time.mp3", 1.5},
                      VoiceCase{"BabyWantsToDressUp", 2,
                                "baby wants tpo dress up let's dress the baby.mp3", 3.1}),
    [](const auto& info) { return std::string(info.param.name); });

struct FrozenCase {
    const char* name;
    eng::Vec2 at;
    bool panelOpen;
};

class FrozenEyes : public ::testing::TestWithParam<FrozenCase> {};

// One finger stays down all the way: on the baby, into the zone, out again. Inside the zone the
// eyes must keep their last lean rather than snap home, and they must follow again as soon as the
// finger leaves.
TEST_P(FrozenEyes, AFingerOverTheBarOrTheStripAreaLeavesTheEyesWhereTheyAre) {
    const FrozenCase& k = GetParam();
    DressUpRun run;
    run.waitForVoice();
    if (k.panelOpen) run.openCategory(kPants);
    const eng::Vec2 first = kOnTheBaby + eng::Vec2{-80, 100};
    const eng::Vec2 later = kOnTheBaby + eng::Vec2{150, -40};
    run.down(kOnTheBaby.x, kOnTheBaby.y);
    run.move(first.x, first.y);
    expectEyesLeaningTo(run, first);
    run.move(k.at.x, k.at.y);
    expectEyesLeaningTo(run, first);
    run.move(later.x, later.y);
    expectEyesLeaningTo(run, later);
    run.up(later.x, later.y);
}

// The strip area is ignored with or without an open panel. It also reaches past the strip's view:
// x 679 lies beyond the view's right edge at 60 + 600 = 660.
INSTANTIATE_TEST_SUITE_P(Zones, FrozenEyes,
                         ::testing::Values(FrozenCase{"CategoryBar", {100, 622}, false},
                                           FrozenCase{"StripAreaWithNoPanel", {400, 150}, false},
                                           FrozenCase{
                                               "StripAreaWithItsPanelOpen", {400, 150}, true},
                                           FrozenCase{"StripAreaRightEdge", {679, 245}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// There is no fixed leading finger: whichever moved last decides the lean, even when the other was
// pressed first.
TEST(Eyes, TheFingerThatMovedLastLeadsAndLiftingEitherSnapsThemHome) {
    DressUpRun run;
    run.waitForVoice();
    const eng::Vec2 a{450, 700}, b{650, 400};
    run.down(a.x, a.y, 0);
    run.down(b.x, b.y, 1);
    run.move(a.x + 10, a.y, 0);
    expectEyesLeaningTo(run, {a.x + 10, a.y});
    run.move(b.x - 10, b.y, 1);
    expectEyesLeaningTo(run, {b.x - 10, b.y});
    // Finger 0 is still down here, yet the eyes go home. It isn't dropped, though: its next move
    // leads them again.
    run.up(b.x - 10, b.y, 1);
    expectEyesHome(run);
    run.move(a.x + 20, a.y, 0);
    expectEyesLeaningTo(run, {a.x + 20, a.y});
    run.up(a.x + 20, a.y, 0);
    expectEyesHome(run);
}

TEST(IdleExpression, PursesTheLipsForTwoSecondsAndGlancesTheWayTheDrawSays) {
    DressUpRun run;
    run.waitForVoice();
    eng::Sprite* lips = run.level().lips();
    // The first comes 20 s after the build; an odd draw glances right.
    run.forceRandom({1});
    // The draw is forced before the wait because it is taken when the idle expression starts.
    run.waitUntil([&] { return lips->imageName() == kPursedLips; }, 21, "the first idle");
    EXPECT_NEAR(run.now(), 20, 2 * kFrame);
    run.wait(1.0);
    // The glance is 10 design points sideways, scaled to screen points because the eyeball
    // positions are.
    const eng::Vec2 glance{10 * eng::fx(), 0};
    expectEyesAt(run, DressUpRun::leftHome() + glance, DressUpRun::rightHome() + glance);
    // 1.0 + 0.9 = 1.9 s in, the lips are still pursed. At 2.1 s they must be back, which brackets
    // the two seconds.
    run.wait(0.9);
    EXPECT_EQ(lips->imageName(), kPursedLips);
    run.wait(0.2);
    EXPECT_EQ(lips->imageName(), kHappyLips);
    expectEyesHome(run);

    // A touch's end re-arms it at 15 s; an even draw glances left.
    run.tap(kOnTheBaby.x, kOnTheBaby.y);
    const double lifted = run.now();
    run.forceRandom({2});
    run.waitUntil([&] { return lips->imageName() == kPursedLips; }, 16, "the next idle");
    // Counted from the lift, not from the build: the touch replaced the old timer instead of
    // letting it run on.
    EXPECT_NEAR(run.now() - lifted, 15, 2 * kFrame);
    run.wait(1.0);
    expectEyesAt(run, DressUpRun::leftHome() - glance, DressUpRun::rightHome() - glance);
    run.wait(1.1);
    EXPECT_EQ(lips->imageName(), kHappyLips);
}

TEST(IdleExpression, ThumbnailAndCategoryTapsStopItUntilALayerTouchEnds) {
    DressUpRun run;
    run.waitForVoice();
    // A category button keeps its touch: nothing re-arms the idle expression.
    run.tapOn(run.level().categoryButton(kShoes));
    EXPECT_FALSE(idleScheduled(run));
    // The button's touch never reaches the layer, so blinking was not stopped, while the tap
    // itself stopped the idle timer.
    EXPECT_TRUE(blinkScheduled(run));
    // Lets the strip's one-second slide finish, so the thumbnail is at rest when tapped.
    run.wait(1.1);
    // A thumbnail shares its touch with the layer, whose end re-arms it.
    run.tapOn(run.thumbnail(kShoes, 0));
    EXPECT_TRUE(idleScheduled(run));
    EXPECT_TRUE(blinkScheduled(run));
}

// A glance running on through a touch would carry the eyes off again after the snap.
TEST(Eyes, ATouchInTheMiddleOfAGlanceStopsItTheFingerLeadsAndTheLiftLeavesThemHome) {
    DressUpRun run;
    run.waitForVoice();
    run.forceRandom({1});
    run.waitUntil([&] { return run.level().lips()->imageName() == kPursedLips; }, 21,
                  "the first idle");
    run.wait(0.3);
    // Guards the test: if the glance had not begun, the checks below would pass without proving
    // that a touch stops it.
    EXPECT_GT(run.level().leftEyeball()->getPosition().x, DressUpRun::leftHome().x + 1)
        << "the glance has not started";
    const eng::Vec2 p = kOnTheBaby + eng::Vec2{-100, 50};
    run.down(kOnTheBaby.x, kOnTheBaby.y);
    run.move(p.x, p.y);
    expectEyesLeaningTo(run, p);
    // The rest of the glance would have moved them by now.
    run.wait(1.5);
    expectEyesLeaningTo(run, p);
    run.up(p.x, p.y);
    expectEyesHome(run);
    // Waits again after the lift, since a glance that was only held back could resume once the
    // finger is gone.
    run.wait(2);
    expectEyesHome(run);
}

// No lift is ever sent: leaving the app has to end the touch by itself, bring the eyes home and
// re-arm both timers. Otherwise the press would leave blinking stopped for good.
TEST(Eyes, TheBabyGoesOnBlinkingAfterTheAppLeftWithAFingerDown) {
    DressUpRun run;
    run.waitForVoice();
    // Looked up by its open-eye image. The pointer is kept because a blink changes the image the
    // node shows.
    const eng::Node* lid = run.node("phase4_char_L_eye_less.png");
    const eng::Vec2 p = kOnTheBaby + eng::Vec2{60, 0};
    run.down(kOnTheBaby.x, kOnTheBaby.y);
    run.move(p.x, p.y);
    ASSERT_FALSE(blinkScheduled(run));
    run.background();
    run.foreground();
    expectEyesHome(run);
    EXPECT_TRUE(idleScheduled(run));
    // Seeing a real blink proves more than the timer being scheduled. The check after it makes
    // sure the lid opens again.
    run.waitUntil([&] { return lid->imageName() == "phase4_char_L_eye_ani_1.png"; }, 2.5,
                  "a blink");
    run.wait(0.3);
    EXPECT_EQ(lid->imageName(), "phase4_char_L_eye_less.png") << "the eye stays shut";
}

}  // namespace
}  // namespace dressup_test
