/*
 * Runs the game in this process through its command line and judges it by what a caller sees: exit
 * status, standard error, and the trace, dump and settings files. Each test gets a folder of its
 * own, and most build an argument list, run the game to its end and then read what it left there.
 * The last test drives a session directly instead, so that it can look at the trace between one
 * script line and the next. The default asset folder is never created, so the runs need no game
 * files.
 */
#include "Classes/GameGlobals.h"
#include "app/Session.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

class CommandLine : public testing::Test {
protected:
    void SetUp() override {
        eng::log::setQuiet(true);
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests running at the same time in separate folders.
        // What an earlier run left under the same name is removed first, or an old settings or
        // trace file could decide a check.
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("cli-") + info->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string writeScript(const std::string& text) const {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is handed out. The name is fixed: a second call in one test replaces the first
        // script.
        std::ofstream(path("script.txt")) << text;
        return path("script.txt");
    }
    // Runs the game as main() does; stderr is captured into `error`.
    int runGame(std::vector<std::string> args, std::string& error) {
        // GoogleTest allows one stderr capture at a time, so each start needs its matching read;
        // keep early returns out from between them.
        testing::internal::CaptureStderr();
        int status = app::runGame(args);
        error = testing::internal::GetCapturedStderr();
        return status;
    }
    // Each line of the trace is a JSON value of its own. A trace file that does not exist gives an
    // empty list, so callers check for that first.
    std::vector<eng::Json> traceLines() const {
        std::vector<eng::Json> lines;
        std::ifstream in(path("trace.jsonl"));
        for (std::string line; std::getline(in, line);) lines.push_back(eng::Json::parse(line));
        return lines;
    }
    // The order matters: the asset folder is at index 4, where one test puts a different folder.
    std::vector<std::string> headless() const {
        return {"--headless", "--settings", path("settings.json"), "--assets", path("no-assets")};
    }

    std::filesystem::path dir_;
};

TEST_F(CommandLine, BadInputIsOneLineAndExitStatusTwoWithNothingRun) {
    // The extra arguments follow the headless ones, and the error line must contain the text in
    // mentions.
    struct Case {
        const char* what;
        std::vector<std::string> extra;
        std::string mentions;
    };
    std::string badLine = writeScript("wait 1\n\nsmile 3\nquit\n");
    const Case cases[] = {
        {"unknown option", {"--colour"}, "--colour"},
        {"unparsable script line", {"--script", badLine}, "script line 3"},
        {"script that cannot be opened", {"--script", path("missing.txt")}, "missing.txt"},
        {"script that is a folder", {"--script", dir_.string()}, dir_.string()},
        {"trace file that is a folder", {"--trace", dir_.string()}, dir_.string()},
        {"bad window size", {"--window", "big"}, "--window"},
        {"window taller than the renderer draws", {"--window", "1024x8193"}, "--window"},
        {"window wider than the renderer draws", {"--window", "16384x16384"}, "--window"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = headless();
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        std::string error;
        EXPECT_EQ(runGame(args, error), 2) << c.what;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
        // Exactly one newline means exactly one line of error.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << c.what << ": " << error;
        // The settings file stands for a started game. All cases share one folder, so a file
        // written by one case would make the later ones fail too.
        EXPECT_FALSE(std::filesystem::exists(path("settings.json")))
            << c.what << ": the game must not start";
    }
}

TEST_F(CommandLine, ScriptRunsWritesTheTraceAndExitsZero) {
    std::vector<std::string> args = headless();
    // The two empty strings hold places for paths. After the loop the last four entries are
    // --trace, its value, --script and its value, so size() - 3 is the trace path and back() is
    // the script path.
    for (const char* a : {"--trace", "", "--script", ""}) args.push_back(a);
    args[args.size() - 3] = path("trace.jsonl");
    args.back() = writeScript("wait 1.1\nquit\nwait 100\n");
    std::string error;
    ASSERT_EQ(runGame(args, error), 0) << error;

    auto lines = traceLines();
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> scenes;
    double last = 0;
    for (const auto& e : lines) {
        ASSERT_TRUE(e.contains("t") && e.contains("ev")) << e.dump();
        // Equal times are allowed, since several events can fall in the same frame.
        EXPECT_GE(e["t"].get<double>(), last) << "time never goes back";
        last = e["t"].get<double>();
        if (e["ev"] == "scene")
            scenes.push_back(e["op"].get<std::string>() + " " + e["layer"].get<std::string>());
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"run SplashScreen", "replace Mainscreen"}));
    EXPECT_LT(last, 2.0) << "quit ends the run: the wait after it never happens";

    // A second run appends to the same trace file.
    ASSERT_EQ(runGame(args, error), 0) << error;
    auto appended = traceLines();
    ASSERT_GT(appended.size(), lines.size());
    // Compares the leading entries with the whole first trace, so a run that replaced or changed
    // the old lines would fail here.
    EXPECT_EQ(std::vector<eng::Json>(appended.begin(),
                                     appended.begin() + static_cast<long>(lines.size())),
              lines);
    // The index lines.size() is the first entry of the second run, and the check above makes sure
    // that it exists.
    EXPECT_EQ(appended[lines.size()]["t"], 0.0)
        << "the second run starts its own trace after the first";
}

TEST_F(CommandLine, HeadlessRunsTraceEmptyAndGarbledSoundsAsBadAndMissingOnesAsMissing) {
    std::filesystem::create_directories(path("sounds"));
    std::ofstream(path("sounds/cubby_nest_Ui_Screen 1.mp3"));  // the title's music, empty
    // The text begins with the mark of an MP3 tag but has no audio after it, so neither the file
    // name nor the first bytes make it a good sound.
    std::ofstream(path("sounds/eyeball_rotation_happy.mp3")) << "ID3 but no audio at all";
    std::vector<std::string> args = headless();
    // Replaces the folder that does not exist with the one holding the two broken files.
    args[4] = path("sounds");
    for (const std::string& a : {std::string("--trace"), path("trace.jsonl"),
                                 std::string("--script"), writeScript("wait 2.5\nquit\n")})
        args.push_back(a);
    std::string error;
    ASSERT_EQ(runGame(args, error), 0) << error;
    std::map<std::string, std::string> first;  // sound -> its first asset event
    for (const auto& e : traceLines()) {
        // Events without a file get an empty name, which the .mp3 test then drops. Only the first
        // event for a sound is kept.
        std::string file = e.value("file", "");
        if (e["ev"] == "asset" && file.ends_with(".mp3") && !first.contains(file))
            first[file] = e["op"].get<std::string>() + ": " + e["why"].get<std::string>();
    }
    // Looking up a sound that was never traced adds an empty string to the map, so the check fails
    // with a readable difference.
    EXPECT_EQ(first["cubby_nest_Ui_Screen 1.mp3"], "bad: empty file");
    EXPECT_EQ(first["eyeball_rotation_happy.mp3"], "bad: not an audio stream");
    EXPECT_EQ(first["ui_cubby nestling.mp3"], "missing: not found");
}

TEST_F(CommandLine, DumpDescribesTheRunningSceneGraph) {
    std::vector<std::string> args = headless();
    // The script has no quit: the run ends with status 0 after its last line. At 1.5 seconds the
    // title screen is up but does not take touches yet.
    args.insert(args.end(), {"--window", "720x1280", "--script",
                             writeScript("wait 1.5\ndump " + path("d.json"))});
    std::string error;
    ASSERT_EQ(runGame(args, error), 0) << error;
    std::ifstream in(path("d.json"));
    ASSERT_TRUE(in);
    eng::Json dump = eng::Json::parse(in);
    EXPECT_EQ(dump["window"], eng::Json::array({720, 1280}));
    const eng::Json& scene = dump["scene"];
    EXPECT_EQ(scene["type"], "Scene");
    ASSERT_FALSE(scene["children"].empty());
    const eng::Json& layer = scene["children"][0];
    EXPECT_EQ(layer["type"], "Layer");
    EXPECT_EQ(layer["class"], "Mainscreen");
    EXPECT_EQ(layer["touch"], false) << "the title screen takes touches only from 5.2 s";
    bool sawSkeleton = false, sawPlay = false;
    for (const auto& child : layer["children"]) {
        // The full set is asked of every child, whatever its type, so a program reading dumps can
        // rely on the keys being there.
        for (const char* key : {"id", "type", "image", "tag", "z", "pos", "scale", "rotation",
                                "opacity", "visible", "box", "paused", "actions", "children"}) {
            EXPECT_TRUE(child.contains(key)) << key << " in " << child["type"];
        }
        if (child["type"] == "Skeleton") {
            sawSkeleton = true;
            EXPECT_EQ(child["image"], "Hugs view.json");
            EXPECT_TRUE(child.contains("anim"));
        }
        if (child["image"] == "home mate Main_play_button.png") {
            sawPlay = true;
            EXPECT_EQ(child["z"], 2);
            // The window is 720 by 1280 and the design 768 by 1024, so the width scales by 720 /
            // 768 = 0.9375 and the height by 1280 / 1024 = 1.25. The button's height has a further
            // factor of 0.85, which makes 1.0625.
            EXPECT_FLOAT_EQ(child["scale"][0].get<float>(), 0.9375f);
            EXPECT_FLOAT_EQ(child["scale"][1].get<float>(), 1.25f * 0.85f);
        }
    }
    // The checks inside the loop run only for a child that was found; without these flags a
    // missing skeleton or button would pass unnoticed.
    EXPECT_TRUE(sawSkeleton);
    EXPECT_TRUE(sawPlay);
}

// A stream that hands out one line at a time and, before each, notes how many
// lines the trace file holds: what a program driving the game through a pipe sees.
class WatchingBuf : public std::streambuf {
public:
    WatchingBuf(std::vector<std::string> lines, std::string trace)
        : lines_(std::move(lines)), trace_(std::move(trace)) {}
    // Entry 0 is the count before the first script line is handed out, entry 1 the count before
    // the second, and so on.
    std::vector<std::size_t> traceLinesBeforeEachRead;

protected:
    // The stream calls this when its buffer is used up, which here is once per line. At the end it
    // returns before counting, so the list has an entry only for lines really handed out.
    int_type underflow() override {
        if (next_ >= lines_.size()) return traits_type::eof();
        std::ifstream in(trace_);
        std::size_t count = 0;
        for (std::string line; std::getline(in, line);) ++count;
        traceLinesBeforeEachRead.push_back(count);
        // The text is kept in a member because setg() stores pointers into it. The newline lets
        // the reader finish a line without asking for more; without it the next count would be
        // taken before this line's command had run.
        current_ = lines_[next_++] + "\n";
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

private:
    std::vector<std::string> lines_;
    std::string trace_;
    std::string current_;
    std::size_t next_ = 0;
};

TEST_F(CommandLine, LineByLineScriptsFlushTheTraceBeforeTheNextRead) {
    app::Options options;
    options.headless = true;
    options.settings = path("settings.json");
    options.assets = path("no-assets");
    options.trace = path("trace.jsonl");
    app::Session session(options);
    ASSERT_TRUE(session.launch());
    // The third line does not parse and must stop the script, so the fourth is there only to show
    // that it is never asked for.
    WatchingBuf buf({"wait 1.1", "dump " + path("live.json"), "bogus", "wait 1"},
                    path("trace.jsonl"));
    std::istream in(&buf);
    std::string error;
    EXPECT_FALSE(session.runner().runLines(in, error));
    EXPECT_EQ(error, "script line 3: cannot parse 'bogus'");
    // Three reads: the two good lines and the bad one. The checks below index the list, so its
    // size is settled first.
    ASSERT_EQ(buf.traceLinesBeforeEachRead.size(), 3u);
    EXPECT_GT(buf.traceLinesBeforeEachRead[0], 0u) << "the launch is on disk before the first line";
    EXPECT_GT(buf.traceLinesBeforeEachRead[1], buf.traceLinesBeforeEachRead[0])
        << "the title screen's events";
    EXPECT_TRUE(std::filesystem::exists(path("live.json")))
        << "the dump is written before the next read";
}

}  // namespace
