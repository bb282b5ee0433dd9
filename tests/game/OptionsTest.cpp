/*
 * Checks the command line parser from both sides. parseOptions returns either an Options or an
 * OptionError, and the two helpers unwrap one side each, so a test states only its arguments and
 * the expected fields or message. The last test passes parsed options on to effectiveSeed, because
 * the seed in use depends on two options together.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

app::Options parsed(const std::vector<std::string>& args) {
    auto result = app::parseOptions(args);
    // The message operand is evaluated only when the expectation fails, which is when the variant
    // holds an OptionError. The get after it then throws std::bad_variant_access and ends the
    // test.
    EXPECT_TRUE(std::holds_alternative<app::Options>(result))
        << std::get<app::OptionError>(result).message;
    return std::get<app::Options>(result);
}

std::string errorOf(const std::vector<std::string>& args) {
    auto result = app::parseOptions(args);
    // The marker contains none of the texts the cases look for, so wrongly accepted input fails
    // the caller's search and shows up in its output.
    if (!std::holds_alternative<app::OptionError>(result)) return "<accepted>";
    return std::get<app::OptionError>(result).message;
}

TEST(Options, DefaultsWithNoArguments) {
    app::Options o = parsed({});
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.script);
    EXPECT_FALSE(o.trace);
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.window, eng::Size(768, 1024));
    EXPECT_TRUE(o.assets.empty());
}

TEST(Options, EveryOptionTakesItsValueInBothSpellings) {
    app::Options o = parsed({"--headless", "--script", "s.txt", "--trace=t.jsonl", "--assets", "/a",
                             "--settings", "st.json", "--seed", "42", "--window", "720x1280",
                             "--analytics-url", "http://localhost:1", "--tracking-id=UA-1"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.settings, "st.json");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.window, eng::Size(720, 1280));
    EXPECT_EQ(o.analyticsUrl, "http://localhost:1");
    EXPECT_EQ(o.trackingId, "UA-1");
}

TEST(Options, BadInputNamesTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Covers an unknown option, a stray word, missing values, a seed that is text or negative,
    // sizes with one or three numbers or a zero side, and a value given to a flag.
    const Case cases[] = {
        {{"--fullscreen"}, "--fullscreen"},  {{"--headless", "stray"}, "stray"},
        {{"--script"}, "--script"},          {{"--seed", "abc"}, "--seed"},
        {{"--seed", "-3"}, "--seed"},        {{"--window", "720"}, "--window"},
        {{"--window", "0x100"}, "--window"}, {{"--window", "720x1280x3"}, "--window"},
        {{"--headless=yes"}, "--headless"},
    };
    for (const Case& c : cases) {
        std::string message = errorOf(c.args);
        EXPECT_NE(message.find(c.mentions), std::string::npos) << c.args[0] << " -> " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line only: " << message;
    }
}

TEST(Options, SeedDefaultsToOneOnlyHeadless) {
    EXPECT_EQ(app::effectiveSeed(parsed({"--headless"})), 1u);
    EXPECT_EQ(app::effectiveSeed(parsed({"--headless", "--seed", "9"})), 9u);
    EXPECT_EQ(app::effectiveSeed(parsed({"--seed", "9"})), 9u);
    EXPECT_NE(app::effectiveSeed(parsed({})), 1u);
}

}  // namespace
