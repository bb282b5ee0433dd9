// Two frames of the level drawn with the generated pack: the baby half way up
// the stand-up, and the standing baby with the heart bar half full and fresh
// kiss marks on its face.
#include "tests/hugs/HugsRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace hugs_test {
namespace {

float colourDistance(eng::Color4B a, eng::Color4B b) {
    return std::hypot(float(a.r - b.r), float(a.g - b.g), float(a.b - b.b));
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated asset pack";
        run_.emplace(kLevel);
        run_->wait(0.5);
    }
    std::optional<HugsRun> run_;
};

TEST_F(Screenshot, StandUpPictureMidStroke) {
    HugsRun& run = *run_;
    stroke(run, kStrokeStart, {{20, kUp}});
    ASSERT_EQ(shownPicture(run), 20);
    auto file = harness::screenshotPath("hugs_standing_up_mid_stroke.png");
    ASSERT_TRUE(run.screenshot(file));
    EXPECT_TRUE(std::filesystem::exists(file));
    // The picture covers the middle of the screen, where the carpet's room shows otherwise.
    eng::Color4B middle = run.pixelAt({384, 512});
    eng::Color4B corner = run.pixelAt({20, 700});
    EXPECT_GT(colourDistance(middle, corner), 40) << "the stand-up picture is not drawn";
}

TEST_F(Screenshot, StandingBabyWithHalfTheHeartsAndKissMarks) {
    HugsRun& run = *run_;
    standUp(run);
    run.render();
    eng::Color4B emptyBar = run.pixelAt({300, 933});
    eng::Color4B farEnd = run.pixelAt({560, 933});
    // Spread over the face, clear of both cheeks.
    const eng::Vec2 kisses[] = {{408, 400}, {340, 600}, {470, 600}, {408, 620}, {330, 220},
                                {480, 220}, {408, 180}, {405, 290}, {360, 420}, {455, 420}};
    for (eng::Vec2 p : kisses) {
        run.tap(p.x, p.y);
        run.wait(0.05);
    }
    ASSERT_EQ(run.level().percent(), 50);
    auto file = harness::screenshotPath("hugs_standing_half_hearts.png");
    ASSERT_TRUE(run.screenshot(file));
    EXPECT_TRUE(std::filesystem::exists(file));
    // The filled half of the bar changed colour; the empty half did not.
    EXPECT_GT(colourDistance(run.pixelAt({300, 933}), emptyBar), 40) << "the fill is not drawn";
    EXPECT_LT(colourDistance(run.pixelAt({560, 933}), farEnd), 10) << "filled past half";
}

}  // namespace
}  // namespace hugs_test
