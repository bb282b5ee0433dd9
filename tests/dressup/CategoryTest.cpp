// The category bar: which panel shows, the prompts of first openings, and a
// panel reopened while its close is still sliding.
#include "tests/dressup/DressUpRun.h"

#include "engine/director/DesignCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace dressup_test {
namespace {

constexpr const char* kTap = "tap button.mp3";
// One frame of slack for timed steps, which can only fall on a frame.
constexpr float kFrame = 1.0f / 60;

// The sound events from `from` on, as "OP FILE" with their times.
struct SoundEvent {
    std::string what;
    double t;
};
// Keeps events stamped exactly at `from`, so a sound made by a tap at that very moment counts. An
// event without a file, such as stop_all, is given by its op alone.
std::vector<SoundEvent> soundsSince(const DressUpRun& run, double from) {
    std::vector<SoundEvent> out;
    for (const eng::Json& e : run.events("sound")) {
        const double t = e["t"].get<double>();
        if (t < from) continue;
        std::string what = e["op"].get<std::string>();
        if (e.contains("file")) what += " " + e["file"].get<std::string>();
        out.push_back({what, t});
    }
    return out;
}

// An open panel rests at (402, 175) and the others at x = -1000; the height of a hidden panel is
// not checked. A panel still sliding fails either way, so callers wait for slides to end.
void expectOnlyOpen(const DressUpRun& run, int c) {
    for (int k = 1; k <= 5; ++k) {
        const eng::Vec2 at = DressUpRun::designPosition(run.level().panel(k));
        if (k == c) {
            EXPECT_NEAR(at.x, 402, 0.01) << "panel " << k;
            EXPECT_NEAR(at.y, 175, 0.01) << "panel " << k;
        } else {
            EXPECT_NEAR(at.x, -1000, 0.01) << "panel " << k;
        }
    }
}

TEST(Categories, EachFirstOpeningTapsThenCutsToItsPromptAFifthOfASecondLater) {
    const std::array<const char*, 5> prompts = {
        "let's choose the cap for baby .mp3", "let's select the glares for baby .mp3",
        "select the t-shirt for baby .mp3", "let's choose the botoms for baby .mp3",
        "let's choose the pair of shoes .mp3"};
    DressUpRun run;
    run.wait(0.1);  // past the opening voice's start
    for (int c = 1; c <= 5; ++c) {
        SCOPED_TRACE("category " + std::to_string(c));
        // Taken before the tap, so that the tap's own sound is the first in the list.
        const double before = run.now();
        run.tapOn(run.level().categoryButton(c));
        run.wait(0.4);
        const auto sounds = soundsSince(run, before);
        ASSERT_EQ(sounds.size(), 3u);
        EXPECT_EQ(sounds[0].what, std::string("play ") + kTap);
        EXPECT_EQ(sounds[1].what, "stop_all");
        EXPECT_EQ(sounds[2].what, std::string("play ") + prompts[c - 1]);
        EXPECT_NEAR(sounds[1].t - sounds[0].t, 0.2, kFrame + 0.001);
        // The cut and the prompt share one time stamp, with the cut first; the other way round, it
        // would silence the prompt as well.
        EXPECT_EQ(sounds[2].t, sounds[1].t);
        expectOnlyOpen(run, c);
        EXPECT_EQ(run.level().openCategory(), c);
        // Together with the 0.4 above this makes 1.1 seconds, the same wait that openCategory uses
        // for the thumbnails to settle.
        run.wait(0.7);
        // The thumbnails slid in from the left.
        EXPECT_EQ(run.stripOffset(c), 0);
    }
}

TEST(Categories, ReTappingTheOpenCategoryOnlyKeepsItSelected) {
    DressUpRun run;
    run.openCategory(kGoggles);
    const std::size_t effects = run.playedEffects().size();
    eng::MenuItem* button = run.level().categoryButton(kGoggles);
    run.tapOn(button);
    // Looked at before any waiting, since a short pulse could be over half a second later.
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u) << "the button pulsed";
    run.wait(0.5);
    EXPECT_TRUE(run.playedSince(effects).empty());
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(run.level().categoryButton(k)->isSelected(), k == kGoggles) << "button " << k;
    }
    expectOnlyOpen(run, kGoggles);
}

enum class Away { Closed, OtherCategory };

class SecondOpening : public ::testing::TestWithParam<Away> {};

// Scrolls the strip, leaves the category in one of two ways and returns: the panel must stand in
// place in the same frame, with the strip where it was left.
TEST_P(SecondOpening, ShowsThePanelAtOnceWithNoPromptAndNoSlide) {
    DressUpRun run;
    run.openCategory(kCap);
    run.dragStrip(kCap, -150);
    const float offset = run.stripOffset(kCap);
    // Makes sure that the strip really moved. With an offset of 0, the last check would pass even
    // if reopening reset the strip.
    ASSERT_LT(offset, -100);
    if (GetParam() == Away::Closed) {
        run.closeCategory(kCap);
        run.wait(0.6);
    } else {
        // Opening another category needs no extra wait here, as openCategory waits for the slide
        // itself.
        run.openCategory(kPants);
    }
    const std::size_t effects = run.playedEffects().size();
    run.tapOn(run.level().categoryButton(kCap));
    // No wait comes between the tap and this check, so a panel that slid in would be caught on its
    // way.
    expectOnlyOpen(run, kCap);
    EXPECT_EQ(run.level().strip(kCap)->getContainer()->getNumberOfRunningActions(), 0u);
    run.wait(0.5);
    EXPECT_EQ(run.playedSince(effects), std::vector<std::string>{kTap});
    // Compared exactly: a strip that nobody touches must not drift at all.
    EXPECT_EQ(run.stripOffset(kCap), offset);
}

INSTANTIATE_TEST_SUITE_P(AfterA, SecondOpening,
                         ::testing::Values(Away::Closed, Away::OtherCategory),
                         [](const auto& info) {
                             return info.param == Away::Closed ? "Close" : "OtherCategory";
                         });

TEST(Categories, CloseSlidesThePanelOutAndCutsTheSoundHalfASecondLater) {
    DressUpRun run;
    run.openCategory(kShoes);
    run.closeCategory(kShoes);
    // The level counts the category as closed at once, while its panel is still running the slide.
    EXPECT_EQ(run.level().openCategory(), 0);
    EXPECT_EQ(run.level().currentCategory(), 0);
    // Still on its way out.
    EXPECT_GT(run.level().panel(kShoes)->getNumberOfRunningActions(), 0u);
    const double closed = run.now();
    run.wait(0.6);
    EXPECT_NEAR(DressUpRun::designPosition(run.level().panel(kShoes)).x, -1000, 0.01);
    const auto sounds = soundsSince(run, closed);
    // The cut is the only sound from here on, so closing starts no prompt or effect after it.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].what, "stop_all");
    // The category buttons keep their look.
    EXPECT_TRUE(run.level().categoryButton(kShoes)->isSelected());
}

// A reopen while the close still slides: the panel must stay, and work.
TEST(Categories, APanelReopenedAFifthOfASecondAfterItsCloseStaysOpen) {
    DressUpRun run;
    run.openCategory(kCap);
    run.closeCategory(kCap);
    run.wait(0.2);
    // The close has its cut due at half a second, so at 0.2 its ending is still pending. The full
    // second that follows runs past that moment and would show the panel being taken away by the
    // old close.
    run.tapOn(run.level().categoryButton(kCap));
    run.wait(1);
    expectOnlyOpen(run, kCap);
    EXPECT_EQ(run.level().openCategory(), kCap);
    // tapThumbnail opens a category only if it is not the open one. The check above rules that
    // out, so this tap tests the reopened panel itself.
    run.tapThumbnail(kCap, 0);
    EXPECT_EQ(run.level().wornItem(kCap), 0);
    EXPECT_EQ(run.level().garment(kCap)->getOpacity(), 255);
}

}  // namespace
}  // namespace dressup_test
