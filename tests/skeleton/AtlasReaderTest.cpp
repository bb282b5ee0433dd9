/*
 * Feeds atlas text to readAtlas and checks the pages and regions it returns, or the error it
 * gives. A good read fills read.atlas. A failed one leaves it empty and puts the reason in
 * read.error, so the success tests assert on the atlas first and print the error if that fails.
 * Bad input runs from a table of cases.
 */
#include "PuppetFixture.h"
#include "engine/skeleton/Atlas.h"

#include <gtest/gtest.h>

using eng::skel::readAtlas;

namespace {

TEST(AtlasReader, ReadsTheOlderRegionProperties) {
    auto read = readAtlas(test_support::readFixture("puppet.atlas"));
    ASSERT_TRUE(read.atlas) << read.error;
    ASSERT_EQ(read.atlas->pages.size(), 1u);
    EXPECT_EQ(read.atlas->pages[0].name, "puppet.png");
    EXPECT_EQ(read.atlas->pages[0].width, 256);
    ASSERT_EQ(read.atlas->regions.size(), 5u);
    const auto* arm = read.atlas->findRegion("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->degrees, 90);
    EXPECT_EQ(arm->x, 104);
    EXPECT_EQ(arm->width, 40);
    const auto* head = read.atlas->findRegion("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->originalWidth, 80);
    EXPECT_EQ(head->offsetX, 10);
    EXPECT_EQ(head->offsetY, 4);
    // An unknown name gives null, not an error.
    EXPECT_EQ(read.atlas->findRegion("tail"), nullptr);
}

TEST(AtlasReader, ReadsTheNewerLayoutWithSeveralPages) {
    // Here `bounds` is x, y, width, height in one property, and `offsets` is the two offsets
    // followed by the original size. A blank line ends a page. The second page indents its
    // properties and puts spaces after the colons, and both styles must read alike.
    auto read = readAtlas(
        "page1.png\nsize:640,480\nfilter:Linear,Linear\npma:true\ndagger\nbounds:372,100,26,108\n"
        "head\nindex:0\nbounds:2,21,103,81\nrotate:90\n\n"
        "page2.png\n   size: 64, 32\nbg\n   bounds: 5, 6, 17, 38\n   offsets: 2, 2, 21, 42\n");
    ASSERT_TRUE(read.atlas) << read.error;
    ASSERT_EQ(read.atlas->pages.size(), 2u);
    const auto* dagger = read.atlas->findRegion("dagger");
    ASSERT_NE(dagger, nullptr);
    // The page is an index into `pages`, counted from 0.
    EXPECT_EQ(dagger->page, 0);
    EXPECT_EQ(dagger->height, 108);
    EXPECT_EQ(dagger->originalWidth, 26);  // no whitespace stripped: original = packed
    EXPECT_EQ(read.atlas->findRegion("head")->degrees, 90);
    const auto* bg = read.atlas->findRegion("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->page, 1);
    EXPECT_EQ(bg->originalHeight, 42);
    EXPECT_EQ(bg->offsetY, 2);
}

TEST(AtlasReader, AcceptsWindowsLineEnds) {
    auto read = readAtlas("p.png\r\nsize: 8, 8\r\nr\r\n  xy: 1, 2\r\n  size: 3, 4\r\n");
    ASSERT_TRUE(read.atlas) << read.error;
    // If the carriage return stayed on the line, the region would be named "r\r" and this lookup
    // would find nothing.
    ASSERT_NE(read.atlas->findRegion("r"), nullptr);
    EXPECT_EQ(read.atlas->findRegion("r")->height, 4);
}

// `error` is a fragment to look for in the message, not the whole text. `name` becomes part of the
// test's name, where GoogleTest allows just letters, digits and underscores.
struct BadAtlas {
    const char* name;
    const char* text;
    const char* error;
};

class AtlasReaderBadInput : public testing::TestWithParam<BadAtlas> {};

TEST_P(AtlasReaderBadInput, FailsWithTheLine) {
    auto read = readAtlas(GetParam().text);
    EXPECT_FALSE(read.atlas);
    EXPECT_NE(read.error.find(GetParam().error), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtlasReaderBadInput,
    testing::Values(BadAtlas{"Empty", "", "no pages"},
                    BadAtlas{"PropertyFirst", "size: 1, 2\npage.png\n", "line 1: property before"},
                    BadAtlas{"NotANumber", "p.png\nr\n xy: one, 2\n", "line 3: expected 2 whole"},
                    BadAtlas{"TooFewNumbers", "p.png\nr\n bounds: 1, 2, 3\n", "line 3: expected 4"},
                    BadAtlas{"HugeNumber", "p.png\nr\n xy: 99999999999, 2\n", "line 3"},
                    BadAtlas{"NegativeSize", "p.png\nr\n size: -4, 2\n", "negative size"},
                    BadAtlas{"OddRotation", "p.png\nr\n rotate: 45\n", "rotation must be"},
                    BadAtlas{"RegionWithoutSize", "p.png\nsize: 8, 8\nr\n xy: 1, 1\n",
                             "line 3: region r has no size"}),
    [](const testing::TestParamInfo<BadAtlas>& info) { return info.param.name; });

}  // namespace
