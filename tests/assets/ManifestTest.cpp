/*
 * Feeds short manifest texts to the parser and checks the entries or the error that come back,
 * then does the same for the repository's real manifest. Reading goes in two stages: parseManifest
 * judges lines and repeated names, and checkReferences afterwards looks at whether the things
 * entries refer to are made by the same list. The tests for bad input check the wording too, since
 * the message is what leads an editor of the manifest to the faulty line.
 */
#include "tests/assets/ManifestFixture.h"
#include "tools/assetgen/lib/Generator.h"
#include "tools/assetgen/lib/Manifest.h"

#include <gtest/gtest.h>

#include <set>

namespace assetgen {
namespace {

// Two ranges of two values give four entries, the last range changing fastest: 1-8, 1-9, 2-8, 2-9.
// In parameters $1 and $2 stand for the current values.
TEST(Manifest, RangesExpandEveryCombinationAndFillInTheirValues) {
    std::vector<Entry> entries;
    std::string error;
    ASSERT_TRUE(parseManifest("a%d_%02d.png [1-2] [8-9] | tile | 10x20 | n=$1 m=\"$2 of $1\"\n",
                              entries, error))
        << error;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "a1_08.png");
    EXPECT_EQ(entries[1].name, "a1_09.png");
    EXPECT_EQ(entries[3].name, "a2_09.png");
    EXPECT_EQ(entries[3].param("n"), "2");
    // The %02d pads the file name only; $2 gives the plain 9.
    EXPECT_EQ(entries[3].param("m"), "9 of 2");
    EXPECT_EQ(entries[0].width, 10);
    EXPECT_EQ(entries[0].height, 20);
}

// The stray bracket in "up].png" must not be taken for a range, nor the spaces inside a name for
// the end of it. The line "[bath]" on its own sets the group of the entries after it.
TEST(Manifest, NamesKeepSpacesApostrophesAndBrackets) {
    std::vector<Entry> entries;
    std::string error;
    ASSERT_TRUE(
        parseManifest("[bath]\nphase2_tube_up].png | hidden | 5x5\n"
                      "let's choose the cap for baby .mp3 | voice | -\n"
                      "phase2_leg_water_ left.png | shape | 4x4 | shape=water\n",
                      entries, error))
        << error;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "phase2_tube_up].png");
    EXPECT_EQ(entries[0].group, "bath");
    EXPECT_EQ(entries[1].name, "let's choose the cap for baby .mp3");
    EXPECT_EQ(entries[2].name, "phase2_leg_water_ left.png");
}

TEST(Manifest, FractionsAndNumbersReadFromParameters) {
    std::vector<Entry> entries;
    std::string error;
    ASSERT_TRUE(
        parseManifest("f%d.png [3-3] | emoji | 8x8 | dy=$1/-4 scale=0.5 bad=x\n", entries, error));
    // With the range [3-3], $1/-4 becomes 3/-4, which is read as a fraction: -0.75.
    EXPECT_DOUBLE_EQ(entries[0].number("dy", 0), -0.75);
    EXPECT_DOUBLE_EQ(entries[0].number("scale", 1), 0.5);
    // Text that is no number gives the caller's default, just as a missing parameter does on the
    // next line.
    EXPECT_DOUBLE_EQ(entries[0].number("bad", 7), 7);
    EXPECT_DOUBLE_EQ(entries[0].number("missing", 3), 3);
}

TEST(Manifest, BadLinesFailNamingTheEntryAndLine) {
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"zero.png | shape | 0x10 | shape=dot", "bad size"},
        {"huge.png | shape | 5000x10 | shape=dot", "bad size"},
        {"word.png | shape | wide | shape=dot", "bad size"},
        {"half.png | shape | 12 | shape=dot", "bad size"},
        {"tail.png | shape | 12x12px | shape=dot", "bad size"},
        {"odd.png | sparkles | 10x10", "unknown kind 'sparkles'"},
        {"sized.mp3 | voice | 10x10", "takes no size"},
        {"series%d.png | shape | 10x10 | shape=dot", "range per %d"},
        {"empty%d.png [5-2] | shape | 10x10 | shape=dot", "empty range"},
        {"params.png | shape | 10x10 | novalue", "bad parameters"},
        {"short.png | shape", "expected name"},
    };
    for (const Case& c : cases) {
        std::vector<Entry> entries;
        std::string error;
        std::string text = std::string("# comment\n\n") + c.line + "\n";
        EXPECT_FALSE(parseManifest(text, entries, error)) << c.line;
        // The name is cut at the first space, which works as long as the names in this table
        // contain none.
        std::string name = std::string(c.line).substr(0, std::string(c.line).find(' '));
        // The two series names are left out of this check, because their %d is a pattern and not a
        // finished name; the line number and the reason are still checked for them.
        if (name.find('%') == std::string::npos) {
            EXPECT_NE(error.find("\"" + name), std::string::npos) << error;
        }
        EXPECT_NE(error.find("line 3"), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

// The series makes b1, b2 and b3, so the second line clashes with a name that is never spelled out
// in the first.
TEST(Manifest, ANameMadeTwiceIsRefused) {
    std::vector<Entry> entries;
    std::string error;
    EXPECT_FALSE(
        parseManifest("b%d.png [1-3] | hidden | 5x5\nb2.png | hidden | 5x5\n", entries, error));
    EXPECT_NE(error.find("\"b2.png\": listed twice"), std::string::npos) << error;
}

TEST(Manifest, ParticleTexturesAndAtlasesMustBeMadeByTheManifest) {
    std::vector<Entry> entries;
    std::string error;
    // Parsing succeeds although the texture is missing. References are checked over the finished
    // list, so a plist may name a picture that is listed further down.
    ASSERT_TRUE(parseManifest("p.plist | particle | - | texture=gone.png\n", entries, error));
    EXPECT_FALSE(checkReferences(entries, error));
    EXPECT_NE(error.find("p.plist: texture 'gone.png'"), std::string::npos) << error;

    // Starts from an empty list, so that the atlas is the one entry the check can complain about.
    entries.clear();
    ASSERT_TRUE(parseManifest("lone.atlas | atlas | -\n", entries, error));
    EXPECT_FALSE(checkReferences(entries, error));
    EXPECT_NE(error.find("lone.atlas"), std::string::npos) << error;
}

TEST(Manifest, TheRepositoryManifestIsValidAndComplete) {
    auto entries = testing::repositoryManifest();
    std::string error;
    // An EXPECT and not an ASSERT, so the missing names below are reported in the same run.
    EXPECT_TRUE(checkReferences(entries, error)) << error;
    std::set<std::string> names;
    for (const Entry& e : entries) names.insert(e.name);
    // Every screen's series is there in full.
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(names.count("level mate level_" + std::to_string(i) + ".png"));
    // Forty frames, numbered from 0, unlike the level tiles above, which start at 1. The spelling
    // is part of the file name and has to stay.
    for (int i = 0; i <= 39; ++i)
        EXPECT_TRUE(names.count("huge view-drag to stnad animation" + std::to_string(i) + ".png"))
            << i;
    for (const char* lang : {"English", "Chinese", "French", "German", "Spanish", "Russian",
                             "Korian", "Japanese", "Dutch", "Arabic", "Hindi"})
        EXPECT_TRUE(names.count(std::string(lang) + ".png")) << lang;
    for (const char* odd : {"crying ani.mo3", "its time to decorate the room for baby.mp5"})
        EXPECT_TRUE(names.count(odd)) << odd;
}

}  // namespace
}  // namespace assetgen
