/*
 * Pins down the script language at two levels. parseScriptLine turns one line into a command, into
 * nothing or into an error; parseScript reads a whole stream and gives the commands in order, or
 * an error text with the line number. The ScriptLine tests look at the single result and the
 * ScriptFile tests at the list and the text. No command is carried out here.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using app::Command;
namespace cmd = app::cmd;

Command only(const std::string& line) {
    app::ParsedLine parsed = app::parseScriptLine(line);
    EXPECT_TRUE(parsed.ok) << line;
    EXPECT_TRUE(parsed.command.has_value()) << line;
    // A missing command is already recorded as a failure above; Quit only gives the function
    // something to return.
    return parsed.command.value_or(cmd::Quit{});
}

TEST(ScriptLine, TouchCommandsCarryPointPhaseAndFinger) {
    struct Case {
        std::string line;
        cmd::TouchPhase phase;
        eng::Vec2 point;
        int finger;
    };
    // The finger is an optional third number, 0 when left out. Points may be fractional or
    // negative, while a negative finger is refused, as MalformedLinesAreErrors checks.
    const Case cases[] = {
        {"down 100 200", cmd::TouchPhase::Down, {100, 200}, 0},
        {"move 1.5 -2 3", cmd::TouchPhase::Move, {1.5f, -2}, 3},
        {"up 0 0 1", cmd::TouchPhase::Up, {0, 0}, 1},
        {"cancel 5 6", cmd::TouchPhase::Cancel, {5, 6}, 0},
    };
    for (const Case& c : cases) {
        Command command = only(c.line);
        // Must stop the test on a mismatch, since the std::get below would throw.
        ASSERT_TRUE(std::holds_alternative<cmd::Touch>(command)) << c.line;
        const auto& t = std::get<cmd::Touch>(command);
        EXPECT_EQ(t.phase, c.phase) << c.line;
        EXPECT_EQ(t.point, c.point) << c.line;
        EXPECT_EQ(t.finger, c.finger) << c.line;
    }
}

TEST(ScriptLine, OtherCommandsParseTheirArguments) {
    EXPECT_FLOAT_EQ(std::get<cmd::Wait>(only("wait 2.5")).seconds, 2.5f);
    // Leading blanks and a trailing comment are dropped before the arguments are counted.
    EXPECT_EQ(std::get<cmd::Tap>(only("  tap 384 512  # play")).point, eng::Vec2(384, 512));
    auto drag = std::get<cmd::Drag>(only("drag 1 2 3 4 0.5"));
    EXPECT_EQ(drag.from, eng::Vec2(1, 2));
    EXPECT_EQ(drag.to, eng::Vec2(3, 4));
    EXPECT_FLOAT_EQ(drag.seconds, 0.5f);
    // 4294967295 is 2^32 - 1, the largest 32-bit unsigned value, so the list must not pass through
    // a signed int.
    EXPECT_EQ(std::get<cmd::ForceRandom>(only("random 5 0 4294967295")).values,
              (std::vector<unsigned>{5, 0, 4294967295u}));
    // The file name is the rest of the line, so blanks inside it are kept.
    EXPECT_EQ(std::get<cmd::Screenshot>(only("screenshot out dir/title shot.png")).file,
              "out dir/title shot.png");
    EXPECT_EQ(std::get<cmd::Dump>(only("dump a.json")).file, "a.json");
    EXPECT_TRUE(std::holds_alternative<cmd::Back>(only("back")));
    EXPECT_TRUE(std::holds_alternative<cmd::Background>(only("background")));
    EXPECT_TRUE(std::holds_alternative<cmd::Foreground>(only("foreground")));
    EXPECT_TRUE(std::holds_alternative<cmd::Quit>(only("quit")));
}

TEST(ScriptLine, BlankAndCommentLinesAreNothing) {
    // Vertical tabs and form feeds are white space too (a fuzzing find: they
    // once left a line with no word to read).
    for (const char* line :
         {"", "   ", "# a comment", "\t# indented comment", "\r", "\v", " \f\v "}) {
        app::ParsedLine parsed = app::parseScriptLine(line);
        // Good but without a command means a line to skip; a bad line has ok false instead.
        EXPECT_TRUE(parsed.ok) << line;
        EXPECT_FALSE(parsed.command.has_value()) << line;
    }
}

TEST(ScriptLine, MalformedLinesAreErrors) {
    // Unlike down, tap takes no finger, so its third number is an error. Standard float parsing
    // accepts nan and inf as numbers, so a wait has to refuse them by value.
    for (const char* line :
         {"jump 1 2", "wait", "wait -1", "wait soon", "tap 1", "tap 1 2 3", "down 1 2 3 4",
          "down 1 2 -1", "down x 2", "drag 1 2 3 4", "random", "random -1", "random 1.5",
          "back now", "quit 1", "screenshot", "dump   ", "wait nan", "wait inf"}) {
        EXPECT_FALSE(app::parseScriptLine(line).ok) << line;
    }
}

TEST(ScriptLine, WaitsAndDragsAreBoundedToADay) {
    // 24 * 60 * 60 = 86400 is itself still allowed; 86401 below is the first whole second refused.
    // 3.4e38 is close to the largest float, so the bound is tested at the far end too.
    EXPECT_FLOAT_EQ(std::get<cmd::Wait>(only("wait 86400")).seconds, app::kMaxScriptSeconds);
    EXPECT_FLOAT_EQ(std::get<cmd::Drag>(only("drag 1 2 3 4 86400")).seconds,
                    app::kMaxScriptSeconds);
    for (const char* line : {"wait 86401", "wait 1e30", "wait 3.4e38", "drag 1 2 3 4 1e20"}) {
        app::ParsedLine parsed = app::parseScriptLine(line);
        EXPECT_FALSE(parsed.ok) << line;
        EXPECT_EQ(parsed.why, "longer than 86400 s") << line;
    }
}

TEST(ScriptFile, AnOverlongWaitIsABadLineNamingTheBound) {
    // The line parser's reason is added in brackets after the quoted line.
    std::istringstream in("wait 1\nwait 1e30\n");
    EXPECT_EQ(app::parseScript(in).error,
              "script line 2: cannot parse 'wait 1e30' (longer than 86400 s)");
}

TEST(ScriptFile, AHugeBadLineIsQuotedShort) {
    // About a million digits. The quote keeps the first 80 characters, here "tap " and 76 nines,
    // and ends in three dots.
    std::string line = "tap " + std::string(1 << 20, '9');
    std::istringstream in(line + "\n");
    std::string error = app::parseScript(in).error;
    EXPECT_EQ(error, "script line 1: cannot parse '" + line.substr(0, 80) + "...'");
}

TEST(ScriptFile, ErrorNamesTheLineNumberCountingCommentsAndBlanks) {
    std::istringstream in("# title\nwait 1\n\ntap 1 2\nfly away\nquit\n");
    app::ParsedScript script = app::parseScript(in);
    EXPECT_EQ(script.error, "script line 5: cannot parse 'fly away'");
}

TEST(ScriptFile, GoodFileGivesCommandsInOrder) {
    // The last line has no newline and must still be read.
    std::istringstream in("wait 1\n# skip\ntap 1 2\nquit");
    app::ParsedScript script = app::parseScript(in);
    EXPECT_TRUE(script.error.empty());
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<cmd::Wait>(script.commands[0]));
    EXPECT_TRUE(std::holds_alternative<cmd::Tap>(script.commands[1]));
    EXPECT_TRUE(std::holds_alternative<cmd::Quit>(script.commands[2]));
}

}  // namespace
