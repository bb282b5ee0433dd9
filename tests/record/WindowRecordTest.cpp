/*
 * Plays the game in a real window with synthetic SDL events, records that input as a script,
 * replays the script headless in a separate game run and compares the two traces. A map from frame
 * number to action stands in for the player, and a frame observer fires each action when its frame
 * comes up. The window run's files are read only after its session has gone out of scope. The
 * traces are then cut down to the game's own events, and node ids are shifted so that the two runs
 * can be compared object by object.
 */
#include "app/SceneDump.h"
#include "app/Session.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/director/Runtime.h"
#include "tests/harness/LevelRun.h"
#include "tests/record/GameProcess.h"
#include "tests/sdl/KeepGlDriverLoaded.h"
#include "tests/sdl/SdlEvents.h"
#include "tests/storage/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

namespace record {
namespace {

constexpr eng::Size kWindow{360, 640};  // fits Xvfb's screen, so a window unit is a point

// ASSERT_EQ returns from the function it stands in, so it needs a void function, and a failed push
// ends only this helper: the test is marked as failed but runs on.
void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Where the running scene shows `image`, in window units (y down).
SDL_Point windowPointOf(const std::string& image) {
    // The image's centre goes from design units to screen units with y up, and the line below
    // flips y for the window. A centre 200.5 units up in the 640 high window gives 439.5, cut to
    // 439.
    eng::Vec2 at = eng::designPoint(designCentre(app::dumpRunningScene(), image));
    return {static_cast<int>(at.x), static_cast<int>(kWindow.height - at.y)};
}

// A touch screen's event at a window point, as fractions of the window.
SDL_Event fingerAt(Uint32 type, SDL_FingerID id, SDL_Point at) {
    return eng::testing::finger(type, id, static_cast<float>(at.x) / kWindow.width,
                                static_cast<float>(at.y) / kWindow.height);
}

// The events a replay must repeat, node ids shifted by `nodeOffset`.
std::vector<eng::Json> gameEvents(const std::vector<std::string>& trace, long nodeOffset = 0) {
    // Each line kept stays a whole JSON object, so every field it carries takes part in the later
    // comparison, not just the kind of event. Order is kept too. A line that is not valid JSON
    // makes parse throw.
    std::vector<eng::Json> out;
    for (const std::string& line : trace) {
        eng::Json e = eng::Json::parse(line);
        std::string ev = e["ev"];
        if (ev != "scene" && ev != "store" && ev != "anim" && ev != "sound") continue;
        if (ev == "anim") e["node"] = e["node"].get<long>() + nodeOffset;
        out.push_back(e);
    }
    return out;
}

// Gives the base for lining up node ids between two runs. A trace without an anim event gives 0.
long firstAnimNode(const std::vector<std::string>& trace) {
    for (const std::string& line : trace) {
        eng::Json e = eng::Json::parse(line);
        if (e["ev"] == "anim") return e["node"].get<long>();
    }
    return 0;
}

TEST(WindowRecord, RealWindowInputReplaysHeadlessToTheSameGameEventsAtTheSameTimes) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (the test suite runs under xvfb-run)";
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "needs the generated asset pack";
    eng::testing::TempFolder folder;
    harness::resetProcess();

    app::Options options;
    options.window = kWindow;
    options.seed = 11;
    options.assets = harness::generatedPack().string();
    options.settings = (folder / "settings.json").string();
    options.trace = (folder / "window.jsonl").string();
    options.record = (folder / "play.txt").string();
    {
        app::Session session(options);
        ASSERT_EQ(session.error(), "");
        ASSERT_TRUE(session.launch());
        // These points are filled in by the press actions and captured by reference, so the later
        // move and release use the place worked out at the press, even if the scene has moved on
        // since. The press must therefore have the lower frame number.
        SDL_Point play{}, tile{}, step{};
        // What a player does, frame by frame: the mouse on the play button, a finger on tile 1,
        // the window minimised and restored, a finger and the mouse on the level, Escape, closing
        // the window.
        const std::map<std::uint64_t, std::function<void()>> player = {
            {420,
             [&] {
                 play = windowPointOf("home mate Main_play_button.png");
                 push(eng::testing::mouseButton(SDL_MOUSEBUTTONDOWN, play.x, play.y));
             }},
            {423, [&] { push(eng::testing::mouseMotion(play.x + 3, play.y - 2)); }},
            {425,
             [&] { push(eng::testing::mouseButton(SDL_MOUSEBUTTONUP, play.x + 3, play.y - 2)); }},
            {620,
             [&] {
                 tile = windowPointOf("level mate level_1.png");
                 push(fingerAt(SDL_FINGERDOWN, 77, tile));
             }},
            {622,
             [&] {
                 push(fingerAt(SDL_FINGERMOTION, 77, {tile.x + 1, tile.y + 1}));
             }},
            {624,
             [&] {
                 push(fingerAt(SDL_FINGERUP, 77, {tile.x + 1, tile.y + 1}));
             }},
            {760, [&] { push(eng::testing::window(SDL_WINDOWEVENT_MINIMIZED)); }},
            {800, [&] { push(eng::testing::window(SDL_WINDOWEVENT_RESTORED)); }},
            // A finger and the mouse in one poll: the game gets them a frame apart.
            {900,
             [&] {
                 // The finger goes down on the level's step while the mouse presses elsewhere, so
                 // two touches are held at once until frame 903 lets both go.
                 step = windowPointOf("Phase1_left.png");
                 push(fingerAt(SDL_FINGERDOWN, 78, step));
                 push(eng::testing::mouseButton(SDL_MOUSEBUTTONDOWN, 200, 300));
             }},
            {903,
             [&] {
                 push(fingerAt(SDL_FINGERUP, 78, step));
                 push(eng::testing::mouseButton(SDL_MOUSEBUTTONUP, 200, 300));
             }},
            {960, [&] { push(eng::testing::key(SDLK_ESCAPE)); }},
            {1020,
             [&] {
                 SDL_Event quit{};
                 quit.type = SDL_QUIT;
                 push(quit);
             }},
        };
        // The observer holds session and player by reference, so it must not be called once this
        // scope has closed.
        eng::director().addFrameObserver([&] {
            // The lookup needs the exact frame count: an action whose number is never seen here
            // would be skipped, not run late.
            auto due = player.find(session.runtime().frameCount());
            if (due != player.end()) due->second();
        });
        session.runWindow();
        session.finish();
    }
    std::vector<std::string> window = lines(folder / "window.jsonl");
    // The window run's trace is already in memory, and the process state is reset before anything
    // else runs.
    harness::resetProcess();

    std::vector<std::string> recorded = lines(folder / "play.txt");
    for (const char* expected : {"background", "foreground", "back", "quit"}) {
        EXPECT_NE(std::find(recorded.begin(), recorded.end(), expected), recorded.end())
            << expected;
    }
    // Only two motions are pushed, one by the mouse at frame 423 and one by a finger at 622.
    // Finding a move for both 0 and 1 therefore means that mouse and touch screen are recorded
    // under different finger numbers.
    for (const char* touch : {"down ", "move ", "up "}) {
        for (const char* finger : {" 0", " 1"}) {
            EXPECT_TRUE(std::any_of(
                recorded.begin(), recorded.end(),
                [&](const std::string& l) { return l.starts_with(touch) && l.ends_with(finger); }))
                << touch << "with finger" << finger;
        }
    }
    // The replay writes its own trace and settings files, so it neither overwrites the window
    // run's results nor starts from the settings that run saved.
    ASSERT_EQ(runGame(replayArgs(folder / "play.txt", (folder / "play.txt").string(),
                                 (folder / "replayed.jsonl").string(),
                                 (folder / "replayed-settings.json").string()),
                      folder / "replay.err"),
              0);
    std::vector<std::string> replayed = lines(folder / "replayed.jsonl");

    // Node ids count on from whatever this test process made before; the replay's start at 1.
    long offset = firstAnimNode(replayed) - firstAnimNode(window);
    // If the first anim node is 57 in the window run and 5 in the replay, the offset is -52 and 57
    // becomes 5. One offset fits the whole trace only if both runs create their nodes in the same
    // order.
    std::vector<eng::Json> expected = gameEvents(window, offset);
    std::vector<eng::Json> got = gameEvents(replayed);
    // Two runs that both stuck on the home screen would also match, so this makes sure that the
    // comparison covers the level.
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const eng::Json& e) {
        return e["ev"] == "scene" && e["layer"] == "Phase1_toddle_trail";
    })) << "the window run reached level 1";
    // Stops here when the counts differ, because the loop indexes both lists by the same i.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << i;
}

}  // namespace
}  // namespace record
