// Each level's player finishes its level alone, opened straight from the level
// table: the players the whole-game run and the monkey rely on.
#include "Classes/Bath_View.h"
#include "Classes/Food_View.h"
#include "Classes/GameGlobals.h"
#include "Classes/LevelTable.h"
#include "Classes/MilkShake.h"
#include "Classes/gift_view.h"
#include "Classes/room_decoration.h"
#include "engine/scene/ScrollView.h"
#include "engine/storage/Settings.h"
#include "tests/gift/GiftRun.h"
#include "tests/harness/LevelRun.h"
#include "tests/playthrough/Players.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

namespace {

// Every level on the portrait window and on a landscape one, where the canvas
// stretches the other way.
class EachPlayer : public testing::TestWithParam<std::tuple<int, eng::Size>> {};

// Game time a player may take to finish; the bedtime story alone runs two minutes.
constexpr double kLimit = 240;

TEST_P(EachPlayer, FinishesItsLevelFromItsStart) {
    const auto [level, window] = GetParam();
    const LevelRow* row = levelRow(level);
    ASSERT_NE(row, nullptr);
    if (!row->scene) GTEST_SKIP() << "level " << level << " has no scene yet";
    play::Player player = play::playerFor(level);
    if (!player) GTEST_SKIP() << "level " << level << " has no player yet";

    harness::LevelOptions options;
    options.storedLevel = level;
    options.window = window;
    harness::LevelRunBase run(level, options);
    play::Driver driver([&](const std::string& lines) { run.script(lines); });
    const bool finished = play::playUntil(
        driver, player, [&] { return eng::settings().getInt(kKeyLevelNoSeq) > level; }, kLimit);
    std::printf("level %d finished at %.1f s of game time\n", level, run.now());
    EXPECT_TRUE(finished) << "level " << level << " at " << run.now() << " s, running "
                          << play::Driver::runningLayer();
}

INSTANTIATE_TEST_SUITE_P(Levels, EachPlayer,
                         testing::Combine(testing::Range(1, 12),
                                          testing::Values(eng::Size{768, 1024},
                                                          eng::Size{1024, 768})),
                         [](const auto& info) {
                             const eng::Size window = std::get<1>(info.param);
                             return "level" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::to_string(static_cast<int>(window.width)) + "x" +
                                    std::to_string(static_cast<int>(window.height));
                         });

// A player takes over a level another hand left half-way (the monkey's
// completion probe does). The open bib list is a monkey find: the main buttons
// are shrunk away while a list is open, and the player first closes it.
struct TakeOver {
    int level;
    const char* what;
    void (*leave)(play::Driver&);
    eng::Size window{768, 1024};
};

const TakeOver kTakeOvers[] = {
    {5, "the bib list left open",
     [](play::Driver& d) {
         d.wait(3);
         d.tapOn(play::Driver::level<Food_View>()->mainButton(1));
         d.wait(1.1);
     }},
    // Another monkey find: the milkshake popup left half-made.
    {5, "the milkshake popup left with its milk poured",
     [](play::Driver& d) {
         d.wait(3);
         auto* level = play::Driver::level<Food_View>();
         d.tapOn(level->mainButton(3));
         d.wait(0.5);
         for (const auto& child : level->getChildren()) {
             if (auto* shake = dynamic_cast<MilkShake*>(child.get())) {
                 d.drag(play::Driver::inside(shake->buttonOf(MilkShake::kMilk)),
                        play::Driver::inside(shake->cupTarget()), 0.3);
             }
         }
         d.wait(3);
     }},
    {2, "the cold tap left running",
     [](play::Driver& d) {
         d.wait(3);
         d.tapOn(play::Driver::level<Bath_View>()->layout().coldTap);
         d.wait(1);
     }},
    {6, "a packet dropped beside the box",
     [](play::Driver& d) {
         d.wait(8);
         auto* gift = play::Driver::level<gift_view>();
         d.drag(play::Driver::inside(gift->packet(1)), gift_test::at::kBesideBox, 0.3);
     }},
    // A monkey find: the first strip opened and scrolled on, so the thumbnail
    // the player dresses with is out of view, where a tap does not count.
    {4, "the first strip scrolled on",
     [](play::Driver& d) {
         d.send("tap 92.7 693.3\nwait 0.99\ndrag 541.3 110 277.4 375.4 0.675\n");
     }},
    // A monkey find on a landscape window: three seconds in, the swaying baby
    // has left the player's fixed stroke start beyond its edge.
    {7, "the hugs level left alone for three seconds", [](play::Driver& d) { d.wait(3.2); },
     eng::Size{1024, 768}},
    // A monkey find: the balloon popup opened and an animal chosen by another
    // hand; the player took the still-visible animal menu for no choice made.
    {5, "a balloon animal chosen by another hand",
     [](play::Driver& d) {
         d.send(
             "wait 1.2\ntap 25.8 761.5\nwait 0.61\ndrag 244 264 560.7 192.9 1.1\n"
             "tap 219.1 581.9\n");
     },
     eng::Size{640, 960}},
    // A monkey find: the soap rinsed off before it reached the body dirt, so
    // the rinse is over and the dirt stays until the baby is soaped again.
    {2, "a rinse run before the body dirt had soap",
     [](play::Driver& d) {
         d.send(
             "wait 1.2\nwait 1.675\nwait 1.25003\nwait 1.22198\nwait 0.615422\n"
             "down 17.1113 972.554\ndown 499.375 126.761 1\nmove 382.181 635.102\n"
             "up 277.292 870.295 1\ndrag 596.969 915.84 439.16 628.614 1.21468\nwait 2\n");
     }},
    // A monkey find on a landscape window: a strip dragged so that a thumbnail's
    // middle sits just left of the band where the level takes thumbnail taps.
    {8, "a thumbnail's middle left just outside the tap band",
     [](play::Driver& d) {
         auto* level = play::Driver::level<room_decoration>();
         d.tapOn(level->categoryButton(1));
         d.wait(2);
         eng::ScrollView* strip = level->strip(1);
         const eng::Node* thumbnail = play::Driver::withTag(strip, roomCategory(1).tagOf(2));
         const float shift = (kThumbnailBandLeft - 0.3f - play::Driver::inside(thumbnail).x);
         strip->setContentOffset(strip->getContentOffset() + eng::Vec2{shift, 0});
     },
     eng::Size{1024, 768}},
};

class TakesOver : public testing::TestWithParam<TakeOver> {};

TEST_P(TakesOver, AndFinishesTheLevel) {
    const TakeOver& c = GetParam();
    harness::LevelOptions options;
    options.storedLevel = c.level;
    options.window = c.window;
    harness::LevelRunBase run(c.level, options);
    play::Driver driver([&](const std::string& lines) { run.script(lines); });
    c.leave(driver);
    const double from = run.now();
    const bool finished = play::playUntil(
        driver, play::playerFor(c.level),
        [&] { return eng::settings().getInt(kKeyLevelNoSeq) > c.level; }, kLimit);
    std::printf("%s: finished %d after %.1f s\n", c.what, finished, run.now() - from);
    EXPECT_TRUE(finished) << c.what << ": running " << play::Driver::runningLayer();
}

INSTANTIATE_TEST_SUITE_P(HalfDone, TakesOver, testing::ValuesIn(kTakeOvers),
                         [](const testing::TestParamInfo<TakeOver>& info) {
                             return "case" + std::to_string(info.index) + "_level" +
                                    std::to_string(info.param.level);
                         });

}  // namespace
