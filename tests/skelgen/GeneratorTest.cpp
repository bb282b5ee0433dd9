// Generation is repeatable and reports what it cannot do.
#include "tests/skelgen/GeneratedBaby.h"
#include "tools/skelgen/SkeletonGenerator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace skelgen::test {
namespace {

TEST(Generator, SameSkeletonTwiceGivesTheSameBytes) {
    // Separate folders keep the second run from overwriting the files it is compared with.
    std::filesystem::path first = outputFolder() / "first", second = outputFolder() / "second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    std::string error;
    ASSERT_TRUE(generateSkeleton("care view", first, error)) << error;
    ASSERT_TRUE(generateSkeleton("care view", second, error)) << error;
    for (const char* file : {"care view.json", "care view.atlas", "care view.png"}) {
        std::string a = readFile(first / file);
        // A file that is missing reads as empty, and two of those would compare equal.
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_EQ(a, readFile(second / file)) << file;
    }
}

// The game parses these on the way into a level: white space between tokens is
// bytes its parser walks for nothing.
TEST(Generator, SkeletonFileIsCompact) {
    std::string error;
    ASSERT_TRUE(generateSkeleton("care view", outputFolder(), error)) << error;
    std::string text = readFile(outputFolder() / "care view.json");
    // ordered_json keeps the keys in file order, so the dump can match byte for byte. The last
    // argument turns a syntax error into a discarded value instead of an exception.
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded());
    EXPECT_EQ(text, parsed.dump() + "\n");
}

TEST(Generator, UnknownNameIsRefusedByName) {
    std::string error;
    // Two spaces make this a different name from "care view", so the lookup must not forgive near
    // matches.
    EXPECT_FALSE(generateSkeleton("care  view", outputFolder(), error));
    EXPECT_NE(error.find("care  view"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(outputFolder() / "care  view.json"));
}

TEST(Generator, UnwritableFolderIsReported) {
    // A regular file stands where the folder should be, so nothing can be created beneath it,
    // whatever the user's rights.
    std::filesystem::path notAFolder = outputFolder() / "plain-file";
    std::ofstream(notAFolder) << "x";
    std::string error;
    EXPECT_FALSE(generateSkeleton("sleep-view", notAFolder, error));
    EXPECT_NE(error.find("sleep-view"), std::string::npos) << error;
}

}  // namespace
}  // namespace skelgen::test
