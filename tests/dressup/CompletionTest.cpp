// One garment of each category completes the level once, whatever the order;
// the corner menu presents it and the progress is stored and flushed.
#include "Classes/SettingPannel.h"
#include "tests/dressup/DressUpRun.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dressup_test {
namespace {

// The store events as "set KEY VALUE" and "flush".
std::vector<std::string> storeWrites(const DressUpRun& run) {
    std::vector<std::string> writes;
    for (const eng::Json& e : run.events("store")) {
        if (e["op"] == "set") {
            writes.push_back("set " + e["key"].get<std::string>() + " " + e["value"].dump());
        } else {
            writes.push_back(e["op"].get<std::string>());
        }
    }
    return writes;
}

constexpr std::array<const char*, 5> kSparkles = {
    "1. sparkle for cap.mp3", "2.sparkle for goggle.mp3", "3.sparkle for dress.mp3",
    "4.sparkle for pant.mp3", "5.sparkle for shoes.mp3"};

struct CompletionCase {
    const char* name;
    std::array<int, 4> afterCap;  // the other categories, the last one completes
    int stored;
    std::vector<std::string> expectedWrites;
};

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, TheFirstDressingOfTheFifthCategoryCompletesOnce) {
    const CompletionCase& k = GetParam();
    harness::LevelOptions options;
    options.storedLevel = k.stored;
    DressUpRun run(options);
    run.waitForVoice();

    run.tapThumbnail(kCap, 0);
    run.tapThumbnail(kCap, 0);
    ASSERT_FALSE(run.level().garment(kCap)->isVisible()) << "the cap was not taken off";
    run.tapThumbnail(kCap, 1);
    ASSERT_TRUE(run.level().garment(kCap)->isVisible());
    for (int k2 = 0; k2 < 3; ++k2) run.tapThumbnail(k.afterCap[k2], 1);
    EXPECT_EQ(run.level().wornCategoryCount(), 4);
    EXPECT_TRUE(storeWrites(run).empty()) << "stored before the fifth category";
    ASSERT_NE(p4_dress_up_setting, nullptr);
    EXPECT_FALSE(p4_dress_up_setting->isOpen());

    const int last = k.afterCap[3];
    run.openCategory(last);
    const std::size_t effectsBefore = run.playedEffects().size();
    const std::size_t particlesBefore = run.events("particle").size();
    run.forceRandom({1});  // a remainder every compliment leaves silent
    run.tapOn(run.thumbnail(last, 1));
    run.wait(0.1);

    EXPECT_EQ(storeWrites(run), k.expectedWrites);
    EXPECT_EQ(run.storedLevelOnDisk(), std::max(k.stored, 5));
    EXPECT_TRUE(p4_dress_up_setting->isOpen()) << "the fan did not open";
    EXPECT_EQ(run.level().wornCategoryCount(), 0);
    // The completion has no celebration of its own: only the garment's sparkle.
    EXPECT_EQ(run.playedSince(effectsBefore), std::vector<std::string>{kSparkles[last - 1]});
    EXPECT_EQ(run.events("particle").size(), particlesBefore + 1);

    // Everything dressed again, the cap taken off and put back: nothing completes.
    const std::size_t writes = storeWrites(run).size();
    run.tapThumbnail(kCap, 1);
    run.tapThumbnail(kCap, 2);
    for (int c : k.afterCap) run.tapThumbnail(c, 2);
    run.wait(0.6);
    EXPECT_EQ(storeWrites(run).size(), writes) << "completed a second time";
    EXPECT_EQ(run.level().wornItem(kCap), 2);
}

INSTANTIATE_TEST_SUITE_P(Orders, Completion,
                         ::testing::Values(CompletionCase{"BarOrderFromLevelFour",
                                                          {kGoggles, kShirt, kPants, kShoes},
                                                          4,
                                                          {"set levelNoSeq 5", "flush"}},
                                           CompletionCase{"ShoesFirstWithLevelSevenKept",
                                                          {kShoes, kPants, kShirt, kGoggles},
                                                          7,
                                                          {"flush"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dressup_test
