/*
 * Feeds a recorder inputs at chosen frame numbers, then compares the file it leaves with the
 * expected script lines. One test covers frame gaps turned into waits and screen points turned
 * into design coordinates; the other covers the replay command on the first line. In both, an
 * inner scope destroys the recorder before the file is read.
 */
#include "app/ScriptRecorder.h"
#include "engine/director/Director.h"
#include "tests/record/GameProcess.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Kind = eng::Runtime::Kind;

TEST(ScriptRecorder, WritesEachInputAtItsFrameWithWaitsBetween) {
    eng::testing::TempFolder folder;
    eng::director().setWinSize({720, 1280});  // fx 0.9375, fy 1.25
    Options options;
    options.window = {720, 1280};
    {
        ScriptRecorder recorder((folder / "play.txt").string());
        ASSERT_TRUE(recorder.isOpen());
        recorder.header(options, 42);
        // Screen points are divided by the window's factors: 93.75 / 0.9375 = 100 and 250 / 1.25 =
        // 200. The 390 frames before this one become wait 6.5 at 60 frames a second.
        recorder.input({Kind::Down, 0, {93.75f, 250}}, 391);  // after 390 frames
        recorder.input({Kind::Move, 2, {94, 251}}, 392);      // the very next frame
        recorder.forced({3, 4}, 392);
        // Frames 393 to 399 lie between the two inputs, so the wait is 7 frames, 0.116667 s, and
        // not 8.
        recorder.input({Kind::Cancel, 2, {94, 251}}, 400);
        recorder.input({Kind::Background, 0, {}}, 401);
        recorder.input({Kind::Back, 0, {}}, 402);
        recorder.finish(462);
    }
    eng::director().reset();
    EXPECT_EQ(
        record::lines(folder / "play.txt"),
        (std::vector<std::string>{
            "# replay: ./play --headless --script " + (folder / "play.txt").string() +
                " --seed 42 --window 720x1280",
            "wait 6.5", "down 100 200 0", "move 100.26666 200.8 2", "random 3 4", "wait 0.116667",
            "cancel 100.26666 200.8 2", "background", "back", "wait 1", "quit"}));
}

TEST(ScriptRecorder, FirstLineQuotesWhatAShellWouldSplit) {
    eng::testing::TempFolder folder;
    struct Case {
        std::string file, assets, expected;
    };
    const std::string dir = folder.path().string();
    // A shell allows no apostrophe inside single quotes, so the second path closes the quotes,
    // adds an escaped one and opens them again.
    const Case cases[] = {
        {"play.txt", "", " --script " + dir + "/play.txt --seed 5 --window 768x1024"},
        {"my play.txt", "/packs/it's here",
         " --script '" + dir +
             "/my play.txt' --seed 5 --window 768x1024 --assets "
             "'/packs/it'\\''s here'"},
    };
    for (const Case& c : cases) {
        Options options;
        options.assets = c.assets;
        {
            ScriptRecorder recorder((folder / c.file).string());
            recorder.header(options, 5);
        }
        EXPECT_EQ(record::lines(folder / c.file).at(0), "# replay: ./play --headless" + c.expected);
    }
}

}  // namespace
}  // namespace app
