// A strip drag cut off the way a child's play cuts it: the app leaving, a
// cancelled touch, a second finger on another category. The strips still
// change the room and the level still completes.
#include "tests/room/RoomRun.h"

#include "Classes/SettingPannel.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using namespace room_test;

struct Interruption {
    const char* name;
    // Runs with finger 0 down on the bed strip at `at`, after a move of 40 points left.
    std::function<void(RoomRun&, eng::Vec2 at)> cut;
};

void PrintTo(const Interruption& i, std::ostream* os) {
    *os << i.name;
}

int levelSets(const RoomRun& run) {
    int n = 0;
    for (const eng::Json& e : run.events("store"))
        n += e.value("op", "") == "set" && e.value("key", "") == "levelNoSeq";
    return n;
}

// One change per category, then the touch that completes.
void changeEveryCategoryAndComplete(RoomRun& run) {
    for (int c = 1; c <= kRoomCategories; ++c) {
        SCOPED_TRACE("category " + std::to_string(c));
        if (run.level().openCategory() != c) openCategory(run, c);
        tapThumbnail(run, roomCategory(c).tagOf(2));
        run.wait(1.6);
        EXPECT_TRUE(run.level().isChanged(c));
    }
    run.tap(300, 650);
    EXPECT_EQ(levelSets(run), 1);
    ASSERT_NE(p8_setting_room, nullptr);
    EXPECT_TRUE(p8_setting_room->isOpen());
}

class MidStripDrag : public ::testing::TestWithParam<Interruption> {};

TEST_P(MidStripDrag, TheRoomStillChangesAndTheLevelStillCompletes) {
    harness::LevelOptions options;
    options.storedLevel = 8;
    RoomRun run(8, options);
    waitForBedStrip(run);
    const eng::Vec2 from = thumbnailCentre(run, 203);
    run.down(from.x, from.y);
    run.move(from.x - 40, from.y);
    GetParam().cut(run, {from.x - 40, from.y});
    run.wait(1);
    ASSERT_EQ(changes(run), 0) << "the cut drag changed the room";
    changeEveryCategoryAndComplete(run);
}

const Interruption kInterruptions[] = {
    {"AppLeaves",
     [](RoomRun& run, eng::Vec2) {
         run.background();
         run.foreground();
     }},
    {"TouchCancelled", [](RoomRun& run, eng::Vec2 at) { run.cancel(at.x, at.y); }},
    {"SecondFingerOpensAnotherCategory",
     [](RoomRun& run, eng::Vec2 at) {
         const eng::Vec2 b = RoomRun::designCentre(run.level().categoryButton(6));
         run.down(b.x, b.y, 1);
         run.up(b.x, b.y, 1);
         run.up(at.x, at.y);
     }},
};

INSTANTIATE_TEST_SUITE_P(Room, MidStripDrag, ::testing::ValuesIn(kInterruptions),
                         [](const auto& info) { return std::string(info.param.name); });

// Taps all over the screen from the first frame on, the corner menu's column
// left out; afterwards every category still changes and the level completes.
TEST(RoomTapsEverywhere, TheLevelStillCompletes) {
    harness::LevelOptions options;
    options.storedLevel = 8;
    RoomRun run(8, options);
    for (float y = 40; y < 1024; y += 90) {
        for (float x = 30; x < 768; x += 80) {
            if (x < 600 || y < 650) run.tap(x, y);
        }
    }
    // The strip the taps opened last slides in for a second.
    run.wait(1.1);
    changeEveryCategoryAndComplete(run);
}

}  // namespace
