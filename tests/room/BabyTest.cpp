// The baby's expression cycle in this level: the untouched timeline, the eye-roll
// rule, and claps at different spacings of two changes.
#include "tests/room/RoomRun.h"

#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace room_test;

constexpr double kFrame = 1.0 / 60;
constexpr eng::Vec2 kWall{300, 650};

using Step = void (room_decoration::*)(float);
// Steps of the expression cycle that can be waiting in the scheduler. A new step has to be added
// here, or the check that crying stops the cycle would not notice it.
constexpr Step kCycleSteps[] = {&room_decoration::p8_happy_expression,
                                &room_decoration::p8_happy_blink_expression,
                                &room_decoration::p8_eyeball_rotate_happy,
                                &room_decoration::p8_idle_expression,
                                &room_decoration::p8_idle_blink_expression,
                                &room_decoration::p8_eyeball_rotate_sad,
                                &room_decoration::p8_long_idle,
                                &room_decoration::p8_happy_aftr_sad,
                                &room_decoration::p8_clapping_expression};

int pendingCycleSteps(const room_decoration& level) {
    return static_cast<int>(std::count_if(std::begin(kCycleSteps), std::end(kCycleSteps),
                                          [&](Step s) { return level.isScheduled(s); }));
}

// Asks what is sounding now, whereas plays counts starts: an effect that was started and then
// stopped is counted there but is not audible here.
bool audible(const RoomRun& run, const std::string& file) {
    auto files = run.audibleEffects();
    return std::find(files.begin(), files.end(), file) != files.end();
}

// The first "set" of one of `names` on the baby at or after `from`; -1 when none.
double firstSet(const RoomRun& run, std::initializer_list<const char*> names, double from) {
    // A negative time means not found, so it must not take part in the minimum, or one missing
    // name would hide the others.
    double first = -1;
    for (const char* name : names) {
        double t = firstTime(run, "anim", "set", name, from);
        if (t >= 0 && (first < 0 || t < first)) first = t;
    }
    return first;
}

TEST(RoomBaby, UntouchedTheBabyTurnsSadThenCriesAndATouchCheersItUp) {
    RoomRun run(8);
    room_decoration& level = run.level();
    eng::SkeletonNode* baby = level.baby();
    // The waits stop just before and just after 26.2 s, so the change is shown to be neither early
    // nor late.
    run.wait(26.1);
    EXPECT_LT(firstTime(run, "anim", "set", "Sad_idle 2"), 0);

    run.wait(0.2);
    const double sad = firstTime(run, "anim", "set", "Sad_idle 2");
    EXPECT_NEAR(sad, 26.2, 1.5 * kFrame);
    EXPECT_EQ(callsAt(run, baby, sad),
              (std::vector<std::string>{"clear", "setup_pose", "time_scale 0.6", "set Sad_idle 2",
                                        "stop_all"}));
    EXPECT_TRUE(level.cycle().sadMode);
    EXPECT_FALSE(level.cycle().woken);
    EXPECT_FALSE(level.isScheduled(&room_decoration::p8_happy_blink_expression));

    // The sad blink decision 4.5 s later; a pick of 1 rolls the eyes only on the
    // counter's turn.
    run.wait(sad + 4.4 - run.now());
    // Read before the decision is made, because the decision may move the counter on.
    const bool counterTurn = level.cycle().pickCounter == 2;
    // Forced only 0.1 s ahead, so that the decision is the draw that takes it. A forced 0 is a
    // pick of 1.
    run.forceRandom({0});
    run.wait(0.3);
    const double blink = firstSet(run, {"Sad_idle_eyeblink", "eyeball_rotation_sad"}, sad + 0.1);
    EXPECT_NEAR(blink, sad + 4.5, 2 * kFrame);
    // The time found above is the earlier of the two faces; this checks that it belongs to the
    // face the counter calls for.
    EXPECT_EQ(firstTime(run, "anim", "set",
                        counterTurn ? "eyeball_rotation_sad" : "Sad_idle_eyeblink", sad + 0.1),
              blink);

    run.wait(52.1 - run.now());
    EXPECT_EQ(plays(run, "crying ani.mp3"), 0);
    run.wait(0.2);
    const double cry = firstTime(run, "sound", "play", "crying ani.mp3");
    EXPECT_NEAR(cry, 52.2, 1.5 * kFrame);
    // The search starts half a frame early to include a stop_all logged just ahead of the cry in
    // the same frame, and the tight tolerance rules out a neighbouring frame.
    EXPECT_NEAR(firstTime(run, "sound", "stop_all", "", cry - kFrame / 2), cry, 1e-4);
    EXPECT_TRUE(audible(run, "crying ani.mp3"));
    EXPECT_TRUE(level.cryingBaby()->isVisible());
    EXPECT_FALSE(level.baby()->isVisible());
    EXPECT_FALSE(level.clappingBaby()->isVisible());
    EXPECT_EQ(pendingCycleSteps(level), 0) << "the cry stops the cycle";

    run.wait(3);
    EXPECT_TRUE(audible(run, "crying ani.mp3")) << "the cry lasts until a touch";
    run.tap(kWall.x, kWall.y);
    // Taken after the tap, so the 0.3 s until the happy face is counted from the touch and not
    // from the cry.
    const double touched = run.now();
    run.wait(0.4);
    const double happy = firstTime(run, "anim", "set", "happy_idle", touched);
    EXPECT_NEAR(happy - touched, 0.3, 2 * kFrame);
    EXPECT_TRUE(level.baby()->isVisible());
    EXPECT_FALSE(level.cryingBaby()->isVisible());
    EXPECT_FALSE(audible(run, "crying ani.mp3"));
    EXPECT_FALSE(level.cycle().sadMode);
    EXPECT_FALSE(level.cycle().longIdleArmed);
    EXPECT_TRUE(level.isScheduled(&room_decoration::p8_happy_blink_expression));
}

// An eye roll needs a pick other than the previous decision's, whether that led to
// a roll or to a plain blink.
TEST(RoomBaby, AnEyeRollNeedsAPickOtherThanThePreviousDecisions) {
    RoomRun run(8);
    // Four liked numbers at 1 s, then the happy decisions at 4.4, 11.0, 15.4, 19.8, 24.2 s.
    run.forceRandom({0, 1, 2, 3, /*k*/ 1, 1, 0, 0, 2});
    // The forced values give picks of 2, 2, 1, 1 and 3. The first decision rolls the eyes and
    // holds the next one back for 6.6 s; the plain blinks follow each other at 4.4 s.
    run.wait(26);
    std::vector<std::string> faces;
    // Starting at 4 s leaves out the faces set while the level opens, so the list begins with the
    // first decision.
    for (const std::string& call : animCalls(run, run.level().baby(), 4)) {
        if (call.starts_with("set ")) faces.push_back(call.substr(4));
    }
    // Five decisions give nine faces, since at 26 s the baby has not yet gone back to happy_idle
    // after the last one.
    const std::vector<std::string> expected = {
        "eyeball_rotation_happy",  // k 2, nothing before it
        "happy_idle",
        "happy_idle_eyeblink",  // k 2 again: the same pick as the previous decision
        "happy_idle",
        "happy_idle_eyeblink",  // k 1, counter 1: not due
        "happy_idle",
        "happy_idle_eyeblink",  // k 1, counter 2: due, but the same pick as before
        "happy_idle",
        "happy_idle_eyeblink"};  // k 3, counter back at 0
    EXPECT_EQ(faces, expected);
    EXPECT_EQ(plays(run, "eyeball_rotation_happy.mp3"), 1);
}

TEST(RoomBaby, AClapShowsTheClappingBabyForOneSecondWithItsSounds) {
    RoomRun run(8);
    room_decoration& level = run.level();
    waitForBedStrip(run);
    tapThumbnail(run, 202);
    // The clap does not start at the tap itself, so the test waits up to 0.6 s for it. The start
    // is then put one frame before the moment the wait returned.
    run.waitUntil([&] { return level.clappingBaby()->isVisible(); }, 0.6, "the clap");
    const double clap = run.now() - kFrame;
    EXPECT_FALSE(level.baby()->isVisible());
    EXPECT_FALSE(level.cryingBaby()->isVisible());
    EXPECT_TRUE(audible(run, "BABY clapping ani.mp3"));
    EXPECT_TRUE(audible(run, "BABY clapping AMILE ani.mp3"));
    for (const eng::Json& e : run.events("sound")) {
        // Events such as stop_all may carry no file, so the empty default keeps them out of the
        // loop check.
        if (e.value("file", "").starts_with("BABY clapping")) {
            EXPECT_TRUE(e.value("loop", false));
        }
    }
    // Looks 0.95 s and then 1.05 s after the start, which holds the clap's length to one second
    // within 0.05 s.
    run.wait(clap + 0.95 - run.now());
    EXPECT_TRUE(level.clappingBaby()->isVisible());
    run.wait(0.1);
    EXPECT_TRUE(level.baby()->isVisible());
    EXPECT_FALSE(level.clappingBaby()->isVisible());
    EXPECT_TRUE(run.audibleEffects().empty()) << "the happy face stops every effect";
    EXPECT_TRUE(level.justClapped());
    EXPECT_EQ(level.baby()->currentAnimationName(), "happy_idle");
}

TEST(RoomBaby, TwoChangesClapByTheirSpacing) {
    struct Case {
        double gap;
        int changes;
        int claps;        // pairs of clapping sounds
        bool quickSmile;  // the second change smiles at full speed instead
    };
    // At 0.3 s the second tap takes the place of the first, leaving one change and one clap. At
    // 0.8 s both changes go through and each claps. At 2.5 s the second change gets the quick
    // smile instead of a clap.
    const Case cases[] = {{0.3, 1, 1, false}, {0.8, 2, 2, false}, {2.5, 2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gap << " s apart");
        RoomRun run(8);
        waitForBedStrip(run);
        tapThumbnail(run, 201);
        run.wait(c.gap - 2 * kFrame);
        const double second = run.now();
        tapThumbnail(run, 202);
        run.wait(3);
        EXPECT_EQ(changes(run), c.changes);
        EXPECT_EQ(plays(run, "BABY clapping ani.mp3"), c.claps);
        EXPECT_EQ(plays(run, "BABY clapping AMILE ani.mp3"), c.claps);
        // Holds for all three spacings: the item tapped last is the one on show, even when only
        // one change was counted.
        EXPECT_EQ(run.level().roomObject(1)->imageName(), "phase8_bedFront2.png");
        const double smile = firstTime(run, "anim", "set", "final_happy");
        if (!c.quickSmile) {
            // firstTime gives a negative time when the face was never set, so this says that no
            // quick smile came.
            EXPECT_LT(smile, 0);
            continue;
        }
        // Also fails for a smile that never came, so the checks below do not run on a time of -1.
        ASSERT_GE(smile, second);
        EXPECT_EQ(callsAt(run, run.level().baby(), smile),
                  (std::vector<std::string>{"clear", "time_scale 1.0", "set final_happy"}));
        EXPECT_EQ(plays(run, "BABY clapping ani.mp3", second), 0);
        const double back = firstTime(run, "anim", "set", "happy_idle", smile);
        EXPECT_NEAR(back - smile, 1.38, kFrame);
        // Only the presence of stop_all at that moment matters here, not its place among the other
        // calls.
        const auto after = callsAt(run, run.level().baby(), back);
        EXPECT_NE(std::find(after.begin(), after.end(), "stop_all"), after.end());
    }
}

}  // namespace
