// Kisses: only the middle of the face counts, each leaves a turned mark that
// fades, fills the bar by 5 and moves the heart along it.
#include "engine/director/DesignCanvas.h"
#include "engine/input/Touch.h"
#include "tests/hugs/HugsRun.h"

#include <gtest/gtest.h>

namespace hugs_test {
namespace {

// Each test gets a new run, with the baby already stood up and ready to be kissed. The fatal check
// in `SetUp` keeps a test body from running when the stand-up failed.
class Kisses : public ::testing::Test {
protected:
    void SetUp() override {
        run_.wait(0.5);
        standUp(run_);
        ASSERT_TRUE(run_.level().baby()->isVisible());
    }
    std::vector<eng::Node*> marks() const {
        return run_.nodesShowing("hugs_view_pink-kiss-mark-hi.png");
    }

    HugsRun run_{kLevel};
};

TEST_F(Kisses, CheeksInsideTheFaceAreNotKisses) {
    // The same places as the left and right dummy zones in the build test.
    for (eng::Vec2 cheek : {eng::Vec2{217, 418}, eng::Vec2{593, 428}}) {
        run_.tap(cheek.x, cheek.y);
    }
    EXPECT_EQ(run_.level().percent(), 0);
    EXPECT_EQ(run_.timesPlayed("kiss_fx.mp3"), 0);
    EXPECT_TRUE(marks().empty());
    run_.tap(408, 600);  // the forehead, inside the face, outside both cheeks
    EXPECT_EQ(run_.level().percent(), 5);
    EXPECT_EQ(marks().size(), 1u);
}

// The forced draws are used in this order: 0 turns the first mark, 1 picks the voice, then 1, 2, 3
// and 4 turn the other marks. The draws 0 to 4 thus give turns of 0, 180, 450, 20 and 50.
TEST_F(Kisses, MarksTurnByTheDrawAndFadeWhereTheyLanded) {
    // Each kiss draws its turn; the first also draws its appreciation voice 0.1 s later.
    run_.forceRandom({0, 1, 1, 2, 3, 4});
    const eng::Vec2 points[] = {{400, 400}, {420, 380}, {380, 450}, {450, 420}, {350, 360}};
    for (eng::Vec2 p : points) {
        run_.tap(p.x, p.y);
        // Passes the voice's draw at 0.1 s, so that it falls between the first and second kiss.
        run_.wait(0.2);
    }
    std::vector<eng::Node*> shown = marks();
    // Fatal, since the loop uses the mark count to index `turns` and `points`.
    ASSERT_EQ(shown.size(), 5u);
    const float turns[] = {0, 180, 450, 20, 50};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_FLOAT_EQ(shown[i]->getRotation(), turns[i]) << "mark " << i;
        eng::Vec2 at = HugsRun::designPosition(shown[i]);
        EXPECT_NEAR(at.x, points[i].x, 0.01) << "mark " << i;
        EXPECT_NEAR(at.y, points[i].y, 0.01) << "mark " << i;
        EXPECT_FLOAT_EQ(shown[i]->getScaleX(), 0.2f);
    }
    EXPECT_EQ(run_.timesPlayed("the baby is happy .mp3"), 1) << "an odd draw";
    // Even the newest mark is then 2.3 s old.
    run_.wait(2.1);
    for (eng::Node* mark : marks()) EXPECT_EQ(mark->getOpacity(), 0);
    EXPECT_EQ(marks().size(), 5u) << "faded marks stay";
}

// The steps are uneven, so the places are listed one by one. The 18th kiss (90) and the 19th (95)
// share x 582, and the 20th (100) moves the heart to 585.
TEST_F(Kisses, HeartFollowsTheBarAndStaysAtNinetyFive) {
    const float heartX[] = {208, 212, 233, 260, 286, 311, 330, 355, 382, 407,
                            431, 454, 480, 504, 530, 556, 579, 582, 582, 585};
    for (int i = 0; i < 20; ++i) {
        kiss(run_, 1, 0);
        EXPECT_EQ(run_.level().percent(), 5 * (i + 1));
        EXPECT_NEAR(HugsRun::designPosition(run_.level().heart()).x, heartX[i], 0.01)
            << "kiss " << i;
        EXPECT_NEAR(HugsRun::designPosition(run_.level().heart()).y, 930, 0.01) << "kiss " << i;
        run_.wait(0.1);
    }
}

TEST_F(Kisses, EachKissPlaysTheHappyLoop) {
    kiss(run_, 1, 0);
    EXPECT_EQ(run_.level().baby()->currentAnimationName(), "final_happy");
}

// Nineteen kisses bring the bar to 95. Both touches then arrive in one call, with no frame between
// them, which separate script commands could not do. The first finger fills the bar and the second
// meets a completed level: 19 + 2 = 21 kiss sounds, but one celebration and a bar still at 100.
TEST_F(Kisses, TwoFingersOnTheLastKissCelebrateOnce) {
    kiss(run_, 19, 0.1);
    eng::Touch first(0, eng::designPoint(400, 400));
    eng::Touch second(1, eng::designPoint(420, 420));
    run_.level().onTouchesBegan({&first, &second});
    EXPECT_TRUE(run_.level().isCompleted());
    EXPECT_EQ(run_.timesPlayed("particle.mp3"), 1);
    EXPECT_EQ(run_.timesPlayed("kiss_fx.mp3"), 21) << "the other finger still kisses";
    run_.wait(0.1);
    EXPECT_EQ(run_.events("particle").size(), 1u);
    EXPECT_EQ(run_.level().percent(), 100);
    run_.wait(5);
    // The cast gives null once the running scene's first layer is of another class.
    EXPECT_EQ(dynamic_cast<Hugs_view*>(&run_.layer()), nullptr) << "the level screen followed";
}

}  // namespace
}  // namespace hugs_test
