/*
 * Checks the scanner that pulls asset and animation names out of C++ source text, then turns it on
 * the game itself. The first tests feed it small made-up sources and compare the sets it returns.
 * The last one reads the sources under Classes and looks up the names found there in the
 * repository manifest, directly or, for printf-style names, through format matching. The fixture
 * finds both through PB_SOURCE_DIR, or the working directory when that is unset.
 */
#include "tests/assets/ManifestFixture.h"
#include "tools/assetgen/lib/CodeNames.h"

#include <gtest/gtest.h>

#include <set>

namespace assetgen {
namespace {

TEST(CodeNames, FindsQuotedAssetNamesWithSpacesAndFormats) {
    // A raw string, so the scanner sees the backslashes before the inner quotes just as they would
    // stand in a source file.
    const std::string source = R"(
        auto bg = Sprite::create("level mate level_background.png");
        play("let's stich baby to walk.mp3");
        snprintf(name, sizeof name, "FV_Bib%ld.png", chosen + 1);
        const char* label = "not an asset";
        load("care view.json", "care view.atlas");
        escaped("say \"hi\".png");
    )";
    auto names = quotedAssetNames(source);
    // "not an asset" is missing because it has no asset extension. The escaped name comes back as
    // spelled in the source, with its backslashes still in it.
    std::set<std::string> expected = {"level mate level_background.png",
                                      "let's stich baby to walk.mp3",
                                      "FV_Bib%ld.png",
                                      "care view.json",
                                      "care view.atlas",
                                      "say \\\"hi\\\".png"};
    EXPECT_EQ(names, expected);
}

TEST(CodeNames, FormatsMatchOnlyWhatTheyCanProduce) {
    EXPECT_TRUE(matchesFormat("level mate level_%d.png", "level mate level_12.png"));
    EXPECT_TRUE(matchesFormat("FV_Bib%ld.png", "FV_Bib3.png"));
    EXPECT_TRUE(matchesFormat("phase4_%ddress_%d.png", "phase4_3dress_9.png"));
    EXPECT_TRUE(matchesFormat("x_%02d.png", "x_07.png"));
    // A %d stands for digits, so a word in its place is no match.
    EXPECT_FALSE(matchesFormat("level mate level_%d.png", "level mate level_back.png"));
    // The dot is a plain character here and not a wildcard, as it would be in an unescaped regular
    // expression.
    EXPECT_FALSE(matchesFormat("a%d.png", "a1xpng"));
    EXPECT_FALSE(matchesFormat("phase2_tube_up].png", "phase2_tube_up.png"));
    EXPECT_TRUE(isFormat("a%d.png"));
    // A percent sign alone does not make a name a format.
    EXPECT_FALSE(isFormat("100%.png"));
}

TEST(CodeNames, FindsDrivenAnimationsThroughLiteralsConstantsAndVariables) {
    const std::string source = R"(
        constexpr const char* kNormalIdle = "Normal_idel";
        static constexpr const char* kMoods[] = {"happy_idle", "Sad_idle 2"};
        baby->setAnimation(0, "Normal_idel_EB", true);
        baby->setAnimation(0, r == 2 ? "final_happy" : "final_happy_eyeblink", true);
        baby_->addAnimation(kTrack, kNormalIdle, false, 0);
        baby_->addAnimation(0, kMoods[r % 2], true, 0);
        const char* animation = first ? "walk_left" : "walk_right_to_left";
        baby_->addAnimation(0, animation, false);
        baby_->setTimeScale(2);
        play("not an animation");
    )";
    // Both arms of a conditional count, and an indexed array contributes all its elements, since
    // the text cannot tell which one will be picked. Strings passed to other calls, such as play,
    // stay out.
    std::set<std::string> expected = {"Normal_idel",    "happy_idle",        "Sad_idle 2",
                                      "Normal_idel_EB", "final_happy",       "final_happy_eyeblink",
                                      "walk_left",      "walk_right_to_left"};
    EXPECT_EQ(drivenAnimations(source), expected);
}

// Every asset the game's code names must be made by the pack, or a player meets a
// placeholder where the code expects art or sound.
TEST(CodeNames, EveryAssetTheGameNamesIsInTheManifest) {
    auto entries = testing::repositoryManifest();
    std::set<std::string> made;
    for (const Entry& e : entries) made.insert(e.name);
    int checked = 0;
    for (const auto& file : testing::gameSources()) {
        for (const std::string& name : quotedAssetNames(testing::readText(file))) {
            ++checked;
            if (!isFormat(name)) {
                EXPECT_TRUE(made.count(name)) << file.filename() << " names \"" << name
                                              << "\", which the manifest does not make";
                continue;
            }
            bool any = false;
            // One manifest name that fits is enough: "FV_Bib%ld.png" is satisfied by FV_Bib3.png
            // alone. This does not show that the whole series exists.
            for (const std::string& m : made) any = any || matchesFormat(name, m);
            EXPECT_TRUE(any) << file.filename() << " formats \"" << name
                             << "\", which makes no manifest name";
        }
    }
    std::cout << "checked " << checked << " asset names in the game's code\n";
}

}  // namespace
}  // namespace assetgen
