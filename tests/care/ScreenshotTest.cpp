// Two frames of the level mid-play, drawn offscreen with the generated pack and
// written under the build folder: the tissue carried over the nose, and the
// diaper popup with two flaps folded.
#include "engine/sdl/Offscreen.h"
#include "tests/care/CareTasks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace care_test {
namespace {

constexpr eng::Size kWindow{768, 1024};
constexpr float kSameColour = 40;

std::filesystem::path screenshotDir() {
    auto dir = std::filesystem::path(PB_CARE_BINARY_DIR) / "care_screens";
    std::filesystem::create_directories(dir);
    return dir;
}

float colourDistance(eng::Color4B a, eng::Color4B b) {
    return std::hypot(float(a.r - b.r), float(a.g - b.g), float(a.b - b.b));
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(generatedPack() / "care view.json")) {
            GTEST_SKIP() << "no generated asset pack at " << generatedPack();
        }
        RunOptions options;
        options.window = kWindow;
        options.pack = generatedPack();
        run_ = std::make_unique<CareRun>(options);
        screen_ = std::make_unique<eng::sdl::Offscreen>(kWindow);
        run_->waitForTouches();
        run_->wait(1);  // the nose bubble has grown
    }

    eng::Color4B pixel(eng::Vec2 designPoint) const { return screen_->pixelAt(designPoint); }

    std::unique_ptr<CareRun> run_;
    std::unique_ptr<eng::sdl::Offscreen> screen_;
};

TEST_F(Screenshot, TissueCarriedOverTheNose) {
    eng::Vec2 tissueAt{at::kOnNose.x, at::kOnNose.y + 40};
    screen_->render();
    eng::Color4B before = pixel(tissueAt);

    run_->down(at::kTissueBox.x, at::kTissueBox.y);
    rubNose(*run_, 20);
    auto file = screenshotDir() / "care_tissue_over_nose.png";
    ASSERT_TRUE(screen_->screenshot(file));
    EXPECT_TRUE(std::filesystem::exists(file));
    eng::Color4B tissue = pixel(tissueAt);
    EXPECT_GT(colourDistance(before, tissue), kSameColour) << "the tissue is not drawn there";
    EXPECT_EQ(bubbleOpacity(*run_), 155);
}

TEST_F(Screenshot, DiaperPopupWithTwoFlapsFolded) {
    run_->tap(at::kDiaperButton.x, at::kDiaperButton.y);
    run_->tap(at::kOpenFlaps[0].x, at::kOpenFlaps[0].y);
    run_->wait(0.4);
    run_->tap(at::kOpenFlaps[1].x, at::kOpenFlaps[1].y);
    run_->wait(0.4);
    auto file = screenshotDir() / "care_diaper_two_flaps_folded.png";
    ASSERT_TRUE(screen_->screenshot(file));

    // Where flaps 1 and 2 lay open the backdrop shows; flaps 3 and 4 still lie open.
    eng::Color4B gone1 = pixel(at::kOpenFlaps[0]), gone2 = pixel(at::kOpenFlaps[1]);
    eng::Color4B open3 = pixel(at::kOpenFlaps[2]), open4 = pixel(at::kOpenFlaps[3]);
    EXPECT_LT(colourDistance(gone1, gone2), kSameColour);
    EXPECT_LT(colourDistance(open3, open4), kSameColour);
    EXPECT_GT(colourDistance(gone1, open3), kSameColour);
}

}  // namespace
}  // namespace care_test
