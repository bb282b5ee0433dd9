/*
 * Plays the game in a child process that records its input, runs the recording in a second process
 * and compares the traces of the two. The fixture supplies a folder for the files of both runs and
 * the way from the title to level 1. Since trace events carry their times, a replay has to match
 * in timing as well as in order and content. Two further tests give the recorder a target that
 * cannot be written or cannot be opened, and check the exit status and the error output.
 */
#include "tests/harness/LevelRun.h"
#include "tests/record/GameProcess.h"
#include "tests/storage/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace record {
namespace {

using eng::testing::TempFolder;
using testing::HasSubstr;

// std::to_string writes six decimals, so 60.5 is sent as 60.500000.
std::string tap(eng::Vec2 at) {
    return "tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
}

// Expects one JSON value a line; parse throws on a line cut short, which fails the test.
std::vector<eng::Json> events(const std::vector<std::string>& traceLines) {
    std::vector<eng::Json> out;
    for (const std::string& line : traceLines) out.push_back(eng::Json::parse(line));
    return out;
}

class RecordReplay : public testing::Test {
protected:
    void SetUp() override {
        if (!harness::hasGeneratedPack()) GTEST_SKIP() << "needs the generated asset pack";
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    // A headless game fed line by line, recording and tracing.
    std::unique_ptr<GameProcess> startRecorded(const std::string& record = "play.txt") {
        // replayArgs() adds no seed, window or asset pack of its own, so a replay gets these
        // values only through the recording's first line.
        return std::make_unique<GameProcess>(
            std::vector<std::string>{"--headless", "--script", "-", "--record", path(record),
                                     "--trace", path("played.jsonl"), "--settings",
                                     path("played-settings.json"), "--seed", "7", "--window",
                                     "720x1280", "--assets", harness::generatedPack().string()},
            folder / "played.err", true);
    }

    // From the title to level 1, past its closed touches.
    void reachLevelOne(GameProcess& game, unsigned voice) {
        // Each dump returns only after the game has worked through the lines before it, so the
        // button is looked up on the screen those waits led to.
        game.send("wait 6.5\n");
        game.send(
            tap(designCentre(game.dump(folder / "title.json"), "home mate Main_play_button.png")) +
            "wait 3\n");
        // The level's first draw picks its opening voice: forced here, so the replay must force it.
        game.send(tap(designCentre(game.dump(folder / "levels.json"), "level mate level_1.png")) +
                  "random " + std::to_string(voice) + "\nwait 3\n");
    }

    // A test's local GameProcess is destroyed before this member, so its child has ended by the
    // time the folder object goes.
    TempFolder folder;
};

TEST_F(RecordReplay, AScriptedPlayOfLevelOneReplaysEventForEventAndToTheSameScene) {
    auto game = startRecorded();
    reachLevelOne(*game, 1);
    eng::Json level = game->dump(folder / "level.json");
    // Both points are taken from one dump and serve for all the steps that follow.
    std::string left = tap(designCentre(level, "Phase1_left.png"));
    std::string right = tap(designCentre(level, "Phase1_right.png"));
    // Fourteen left and right pairs and the left step after the loop make 29 steps. Each wait of
    // 0.6 s outlasts the 0.5 s in which a footprint takes no tap. The drag, the second finger and
    // the trip to the background put other kinds of input into the recording.
    for (int pair = 0; pair < 14; ++pair) {
        game->send(left + "wait 0.6\n");
        if (pair == 2) game->send("drag 300 700 500 650 0.3\n");
        if (pair == 4) {
            // A second finger while the first is held, then the first one taken away.
            game->send(
                "down 400 800\ndown 420.5 820.25 1\nmove 430 830 1\nup 430 830 1\n"
                "cancel 400 800\n");
        }
        if (pair == 6) game->send("background\nwait 1\nforeground\n");
        game->send(right + "wait 0.6\n");
    }
    game->send(left + "wait 3\nback\nwait 2\ndump " + path("played-end.json") + "\nquit\n");
    // The exit comes first, so that the trace, the recording and the final dump are complete when
    // they are read below.
    ASSERT_EQ(game->finish(), 0);

    std::vector<std::string> played = lines(folder / "played.jsonl");
    auto stored = events(played);
    EXPECT_TRUE(std::any_of(stored.begin(), stored.end(), [](const eng::Json& e) {
        return e["ev"] == "store" && e.value("key", "") == "levelNoSeq" && e.value("value", 0) == 2;
    })) << "level 1 was played to its end";
    EXPECT_TRUE(std::any_of(stored.begin(), stored.end(), [](const eng::Json& e) {
        return e["ev"] == "sound" &&
               e.value("file", "") == "baby wants to learn walking let's help the baby .mp3";
    })) << "the forced voice";

    // The replay ends where the play did, then dumps.
    std::vector<std::string> recorded = lines(folder / "play.txt");
    // The last quit is replaced by a dump and a new quit, so the replay writes its scene at the
    // point where the play wrote its own.
    ASSERT_EQ(recorded.back(), "quit");
    for (const char* command :
         {"down ", "move ", "up ", "cancel ", "background", "foreground", "back", "wait "}) {
        EXPECT_TRUE(std::any_of(recorded.begin(), recorded.end(),
                                [&](const std::string& l) { return l.starts_with(command); }))
            << "no " << command;
    }
    // Both fractions are exact in binary, so the coordinates must come back in the same text as
    // they were sent.
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "down 420.5 820.25 1"), recorded.end());
    recorded.back() = "dump " + path("replayed-end.json");
    recorded.push_back("quit");
    std::ofstream replay(path("replay.txt"));
    for (const std::string& line : recorded) replay << line << "\n";
    // Closing writes out what the stream still buffers, before the child opens the file.
    replay.close();

    ASSERT_EQ(runGame(replayArgs(folder / "play.txt", path("replay.txt"), path("replayed.jsonl"),
                                 path("replayed-settings.json")),
                      folder / "replay.err"),
              0)
        << eng::testing::readText(folder / "replay.err");
    std::vector<std::string> replayed = lines(folder / "replayed.jsonl");
    // Equal sizes keep the index below in range; the loop then stops at the first event that
    // differs.
    ASSERT_EQ(replayed.size(), played.size());
    for (std::size_t i = 0; i < played.size(); ++i)
        ASSERT_EQ(replayed[i], played[i]) << "event " << i;
    EXPECT_EQ(eng::testing::readText(folder / "replayed-end.json"),
              eng::testing::readText(folder / "played-end.json"));
    EXPECT_EQ(eng::testing::readText(folder / "played.err"), "");
}

TEST_F(RecordReplay, AKilledRunReplaysUpToItsLastInput) {
    auto game = startRecorded();
    reachLevelOne(*game, 0);
    game->send("down 100 200\nmove 140 260\nwait 2\n");
    // This returns once the 2 s wait has run and the trace is flushed, so the kill cannot take
    // those events away.
    game->dump(folder / "before-kill.json");
    game->kill();

    std::vector<std::string> recorded = lines(folder / "play.txt");
    ASSERT_FALSE(recorded.empty());
    // The move was sent without a finger number, and the recording writes it out as 0.
    EXPECT_EQ(recorded.back(), "move 140 260 0") << "every input up to the kill, nothing after";

    // The recording is replayed as the kill left it, with no quit at its end, and the run must
    // still exit with 0.
    ASSERT_EQ(runGame(replayArgs(folder / "play.txt", path("play.txt"), path("replayed.jsonl"),
                                 path("replayed-settings.json")),
                      folder / "replay.err"),
              0);
    std::vector<eng::Json> played = events(lines(folder / "played.jsonl"));
    std::vector<eng::Json> replayed = events(lines(folder / "replayed.jsonl"));
    ASSERT_FALSE(replayed.empty());
    // The replay stops after the frame of the last input, then the run's end adds its own.
    double lastInput = replayed.back()["t"].get<double>();
    // If the last input fell at 20 s, the killed run must have events later than 21.9 s. That
    // shows it went on after the point where the replay stops.
    ASSERT_GT(played.back()["t"].get<double>(), lastInput + 1.9) << "the kill came 2 s later";
    // Counts the played events up to and including that time, relying on times that never fall: 1,
    // 2, 2, 3 with a last input at 2 gives 3.
    std::size_t upToLastInput = 0;
    while (upToLastInput < played.size() && played[upToLastInput]["t"].get<double>() <= lastInput)
        ++upToLastInput;
    ASSERT_GE(replayed.size(), upToLastInput);
    for (std::size_t i = 0; i < upToLastInput; ++i) EXPECT_EQ(replayed[i], played[i]) << i;
    // Events beyond the shared part may come only from the replay's end, so they must all bear its
    // final time.
    for (std::size_t i = upToLastInput; i < replayed.size(); ++i)
        EXPECT_EQ(replayed[i]["t"], replayed.back()["t"]) << replayed[i].dump();
}

// On Linux /dev/full opens normally but refuses every write for lack of space, so the failure
// comes while the game is already running.
TEST_F(RecordReplay, AFullDiskStopsTheRecordingWithOneWarningAndChangesNothing) {
    const std::string script = path("short.txt");
    eng::testing::writeText(script, "wait 6.5\ntap 308 456\nwait 3\ntap 220 800\nwait 4\n");
    // The name keeps the trace, settings and errors of the two runs apart, so the second does not
    // start from settings the first one stored.
    auto run = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless",
                                      "--script",
                                      script,
                                      "--trace",
                                      path(name + ".jsonl"),
                                      "--settings",
                                      path(name + "-settings.json"),
                                      "--assets",
                                      harness::generatedPack().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runGame(args, folder / (name + ".err"));
    };
    ASSERT_EQ(run("plain", {}), 0);
    ASSERT_EQ(run("full", {"--record", "/dev/full"}), 0);
    std::vector<std::string> plain = lines(folder / "plain.jsonl");
    // Without this, two empty traces would pass as equal.
    EXPECT_GT(plain.size(), 10u);
    EXPECT_EQ(lines(folder / "full.jsonl"), plain);
    std::vector<std::string> warning = lines(folder / "full.err");
    ASSERT_EQ(warning.size(), 1u);
    EXPECT_THAT(warning[0], HasSubstr("recording stopped"));
    EXPECT_THAT(warning[0], HasSubstr("/dev/full"));
}

TEST_F(RecordReplay, AnUnwritableRecordPathIsOneLineAndStatusTwoBeforeAnything) {
    // One path is a folder itself, the other a file in a folder that does not exist; neither can
    // be opened for writing.
    for (const std::string& bad : {folder.path().string(), path("no-folder/play.txt")}) {
        std::vector<std::string> args{
            "--headless", "--record",         bad, "--settings", path("settings.json"),
            "--trace",    path("trace.jsonl")};
        EXPECT_EQ(runGame(args, folder / "bad.err"), 2) << bad;
        std::vector<std::string> error = lines(folder / "bad.err");
        ASSERT_EQ(error.size(), 1u) << bad;
        EXPECT_THAT(error[0], HasSubstr(bad));
        // No settings file and an empty trace show that the run ended before it stored or traced
        // something.
        EXPECT_FALSE(std::filesystem::exists(path("settings.json"))) << bad;
        EXPECT_EQ(eng::testing::readText(folder / "trace.jsonl"), "") << bad;
    }
}

}  // namespace
}  // namespace record
