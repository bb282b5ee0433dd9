// A child's interruptions in the middle of a strip drag: the app leaving, a
// cancelled touch, a second finger on the bar. Afterwards the strip still
// dresses the baby and the level still completes; leaving mid-task is clean.
#include "Classes/SettingPannel.h"
#include "Classes/levelscreen.h"
#include "tests/dressup/DressUpRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace dressup_test {
namespace {

struct Interruption {
    const char* name;
    // Runs with finger 0 down on the cap strip at `at`, after a move of 30 points left.
    std::function<void(DressUpRun&, eng::Vec2 at)> cut;
};

void PrintTo(const Interruption& i, std::ostream* os) {
    *os << i.name;
}

void finishAll(DressUpRun& run) {
    for (int c : {kCap, kGoggles, kShirt, kPants, kShoes}) run.tapThumbnail(c, 1);
}

class MidDrag : public ::testing::TestWithParam<Interruption> {};

TEST_P(MidDrag, TheStripStillDressesAndTheLevelStillCompletes) {
    harness::LevelOptions options;
    options.storedLevel = 4;
    DressUpRun run(options);
    run.waitForVoice();
    run.openCategory(kCap);
    const eng::Vec2 from = DressUpRun::designCentre(run.thumbnail(kCap, 0));
    run.down(from.x, from.y);
    run.move(from.x - 30, from.y);
    GetParam().cut(run, {from.x - 30, from.y});
    run.wait(0.6);
    EXPECT_EQ(run.level().wornItem(kCap), -1) << "the cut drag dressed the baby";

    run.tapThumbnail(kCap, 1);
    EXPECT_EQ(run.level().wornItem(kCap), 1) << "the strip no longer dresses";
    finishAll(run);
    EXPECT_EQ(run.storedLevelOnDisk(), 5);
    ASSERT_NE(p4_dress_up_setting, nullptr);
    EXPECT_TRUE(p4_dress_up_setting->isOpen());
}

const Interruption kInterruptions[] = {
    {"AppLeaves",
     [](DressUpRun& run, eng::Vec2) {
         run.background();
         run.foreground();
     }},
    {"TouchCancelled", [](DressUpRun& run, eng::Vec2 at) { run.cancel(at.x, at.y); }},
    {"SecondFingerOpensAnotherCategory",
     [](DressUpRun& run, eng::Vec2 at) {
         const eng::Vec2 b = DressUpRun::designCentre(run.level().categoryButton(kShoes));
         run.down(b.x, b.y, 1);
         run.up(b.x, b.y, 1);
         run.up(at.x, at.y);
     }},
};

INSTANTIATE_TEST_SUITE_P(Dressup, MidDrag, ::testing::ValuesIn(kInterruptions),
                         [](const auto& info) { return std::string(info.param.name); });

// Taps all over the screen from the first frame on, the corner menu's column
// left out; afterwards the five categories still complete.
TEST(TapsEverywhere, TheLevelStillCompletes) {
    harness::LevelOptions options;
    options.storedLevel = 4;
    DressUpRun run(options);
    for (float y = 40; y < 1024; y += 90) {
        for (float x = 30; x < 768; x += 80) {
            if (x < 600 || y < 650) run.tap(x, y);
        }
    }
    run.waitForVoice();
    // The last strip the taps opened slides in for a second.
    run.wait(1.1);
    finishAll(run);
    EXPECT_EQ(run.storedLevelOnDisk(), 5);
    EXPECT_EQ(run.level().wornCategoryCount(), 0) << "the counter restarts at completion";
}

TEST(Leaving, MidTaskTheBackKeyAndTheLevelListLeaveWithNothingPlaying) {
    struct Case {
        const char* what;
        std::function<void(DressUpRun&)> leave;
    };
    const Case cases[] = {
        {"back key", [](DressUpRun& run) { run.back(); }},
        {"level-list button",
         [](DressUpRun& run) {
             run.tapOn(p4_dress_up_setting->gear());
             run.wait(0.6);
             run.tapOn(p4_dress_up_setting->levelListButton());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DressUpRun run;
        run.waitForVoice();
        // A first opening: its prompt comes 0.2 s after the tap, while the strip slides in.
        run.tapOn(run.level().categoryButton(kShirt));
        run.wait(0.1);
        c.leave(run);
        run.waitUntil([&] { return dynamic_cast<levelscreen*>(&run.layer()) != nullptr; }, 1.5,
                      "the level screen");
        run.wait(0.3);
        for (unsigned id : run.sound().playingEffects())
            EXPECT_FALSE(run.sound().isEffectLooped(id)) << run.sound().effectFile(id);
    }
}

}  // namespace
}  // namespace dressup_test
