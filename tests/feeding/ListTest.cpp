// The bib and food lists: entries act only for a touch that went down inside
// the list's visible band; bibs change what the baby wears.
#include "Classes/BoneSprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/feeding/FeedingRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace feeding_test {
namespace {

// Searches the baby's own children and returns the first one showing a bib image. The baby wears
// FV_Bib1.png before any choice, which is why callers use the result without a null check.
eng::Node* wornBib(const FeedingRun& run) {
    for (const auto& child : run.level().baby()->getChildren()) {
        if (child->imageName().starts_with("FV_Bib")) return child.get();
    }
    return nullptr;
}

TEST(FeedingLists, ABibInTheBandIsWornWithASparkle) {
    FeedingRun run;
    run.forceRandom({1});  // the compliment: "lovely .mp3"
    run.openList(kBibButton);
    EXPECT_EQ(run.timesPlayed("select baby's apron.mp3"), 1);
    run.tapEntry(3);
    run.wait(0.6);
    EXPECT_EQ(wornBib(run)->imageName(), "FV_Bib3.png");
    EXPECT_EQ(run.timesPlayed("bib sparkle.mp3"), 1);
    EXPECT_EQ(run.timesPlayed("lovely .mp3"), 1);
    EXPECT_EQ(run.particlesAt("Phase1_color_completion.plist", {396, 374}), 1);
    EXPECT_TRUE(run.level().isDone(Task::Bib));
}

TEST(FeedingLists, EveryThirdBibAfterTheFirstIsPraised) {
    FeedingRun run;
    run.openList(kBibButton);
    const std::vector<std::string> compliments{"aw thay are so different .mp3", "lovely .mp3",
                                               "great color .mp3", "great 1 .mp3"};
    // The draw is not forced here, so any of the four compliments may play. All of them are
    // counted together, over the whole run so far.
    auto praised = [&] {
        int n = 0;
        for (const std::string& file : run.playedEffects()) {
            n += std::find(compliments.begin(), compliments.end(), file) != compliments.end();
        }
        return n;
    };
    std::vector<int> counts;
    for (int n = 1; n <= 4; ++n) {
        run.tapEntry(n);
        run.wait(0.6);
        counts.push_back(praised());
    }
    // These are running totals, not praise per bib: bib 1 brings the first compliment, bibs 2 and
    // 3 add none, and bib 4 brings the second.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 2}));
}

TEST(FeedingLists, AFoodInTheBandLandsOnTheDish) {
    FeedingRun run;
    run.openList(kFoodButton);
    run.tapEntry(4);
    run.wait(0.6);
    ASSERT_NE(run.level().dishFood(), nullptr);
    EXPECT_EQ(run.level().dishFood()->imageName(), "FV_food4.png");
    expectAt(run, run.level().dishFood(), {374, 250});
    EXPECT_FALSE(run.level().isDone(Task::Food)) << "chosen, not eaten yet";
}

TEST(FeedingLists, AnEntryAboveTheBandFiresAndDoesNothing) {
    FeedingRun run;
    run.openList(kBibButton);
    // Entry 5 lies under (85, 870), above the band, past the list's visible end.
    ASSERT_TRUE(run.worldBox(run.entry(5)).containsPoint(eng::designPoint(85, 870)));
    // Counted after the list has opened, so that sounds from opening it cannot hide or fake one
    // from the tap below.
    const int taps = run.timesPlayed("tap button.mp3");
    run.tap(85, 870);
    run.wait(0.6);
    EXPECT_EQ(run.timesPlayed("tap button.mp3"), taps);
    // The baby still wears the bib it started with, so the tap changed nothing.
    EXPECT_EQ(wornBib(run)->imageName(), "FV_Bib1.png");
    EXPECT_FALSE(run.level().isDone(Task::Bib));
    EXPECT_TRUE(run.nodesShowing("FV_Bib5.png").empty()) << "no bib flew";
}

TEST(FeedingLists, ClosingBringsTheMainButtonsBack) {
    FeedingRun run;
    run.openList(kFoodButton);
    // While a list is open the main buttons are shrunk to nothing and switched off. One button is
    // checked for its scale and another for its enabled flag.
    EXPECT_EQ(run.level().mainButton(0)->getScaleX(), 0);
    EXPECT_FALSE(run.level().mainButton(kFoodButton)->isEnabled());
    run.closeList();
    // The list node must be gone, not just hidden: entry() takes the first list it finds by tag,
    // so a leftover bib list would be searched before the food list.
    EXPECT_EQ(run.level().getChildByTag(Food_View::kFoodListTag), nullptr);
    for (int i = 0; i < 4; ++i) {
        // Full size is eng::fm(), the window's scale, and not 1.
        EXPECT_FLOAT_EQ(run.level().mainButton(i)->getScaleX(), eng::fm());
        EXPECT_TRUE(run.level().mainButton(i)->isEnabled());
    }
}

}  // namespace
}  // namespace feeding_test
