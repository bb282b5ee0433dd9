// Completion: the touch after the seventh change stores the progress, without a
// flush of its own, and opens the corner menu's fan; leaving flushes it.
#include "tests/room/RoomRun.h"

#include "Classes/PageScrollLayer.h"
#include "Classes/SettingPannel.h"
#include "Classes/levelscreen.h"

#include <gtest/gtest.h>

namespace {

using namespace room_test;

constexpr eng::Vec2 kWall{300, 650};  // nothing of the level's is here
constexpr eng::Vec2 kGear{695, 936};
constexpr eng::Vec2 kLevelList{695, 834};

harness::LevelOptions stored(int level) {
    harness::LevelOptions options;
    options.storedLevel = level;
    return options;
}

// Each comparison adds 1 or 0, so flushes and writes to other keys leave the count alone.
int levelSets(const RoomRun& run) {
    int n = 0;
    for (const eng::Json& e : run.events("store"))
        n += e.value("op", "") == "set" && e.value("key", "") == "levelNoSeq";
    return n;
}

int flushes(const RoomRun& run) {
    int n = 0;
    for (const eng::Json& e : run.events("store")) n += e.value("op", "") == "flush";
    return n;
}

void touchWall(RoomRun& run) {
    run.tap(kWall.x, kWall.y);
}

// Six categories changed, the seventh tapped: its change is still pending.
void changeAllButTheLastPending(RoomRun& run) {
    // The wait leaves category 1 open, which is why the loop skips the button for it.
    waitForBedStrip(run);
    for (int c = 1; c <= kRoomCategories; ++c) {
        if (c != 1) openCategory(run, c);
        tapThumbnail(run, roomCategory(c).tagOf(2));
        // A change lands about 0.5 s after its tap, and a tap inside that time would replace it.
        // The seventh tap gets no wait, so the caller receives the room with six changes landed
        // and one pending.
        if (c < kRoomCategories) run.wait(1.6);
    }
}

TEST(RoomCompletion, TheTouchAfterTheSeventhChangeCompletesAndLeavingFlushes) {
    RoomRun run(8, stored(8));
    changeAllButTheLastPending(run);
    // 0.2 s is short of the 0.5 s delay, so this touch must find six changes. The next wait brings
    // the total to 0.7 s, and the seventh has landed by then.
    run.wait(0.2);
    touchWall(run);
    EXPECT_EQ(run.level().changedCount(), 6) << "the seventh change is still pending";
    EXPECT_EQ(levelSets(run), 0);
    EXPECT_FALSE(p8_setting_room->isOpen());

    run.wait(0.5);
    EXPECT_EQ(run.level().changedCount(), 7);
    EXPECT_EQ(levelSets(run), 0) << "nothing until the next touch";
    EXPECT_FALSE(p8_setting_room->isOpen());

    touchWall(run);
    // Stops the test here if nothing was written, because the next line takes the last store
    // event. That event has to be the write itself: a flush after it would carry no value and read
    // as 0, not 9.
    ASSERT_EQ(levelSets(run), 1);
    EXPECT_EQ(run.events("store").back().value("value", 0), 9);
    EXPECT_EQ(flushes(run), 0) << "the level leaves the flush to the scene change";
    EXPECT_TRUE(p8_setting_room->isOpen());
    EXPECT_GT(p8_setting_room->levelListButton()->getNumberOfRunningActions(), 0u) << "pulsing";

    run.wait(2);
    touchWall(run);
    EXPECT_EQ(levelSets(run), 1) << "later touches write nothing";

    // A gear tap folds the fan; the next touch on the room opens it again.
    run.tap(kGear.x, kGear.y);
    run.wait(1.1);
    ASSERT_FALSE(p8_setting_room->isOpen());
    touchWall(run);
    EXPECT_TRUE(p8_setting_room->isOpen());
    EXPECT_EQ(levelSets(run), 1);

    run.wait(1);
    // The button works from the open fan, and the scene changes a second after the tap, hence the
    // 1.2 s wait.
    run.tap(kLevelList.x, kLevelList.y);
    run.wait(1.2);
    auto* levels = dynamic_cast<levelscreen*>(&run.layer());
    ASSERT_NE(levels, nullptr) << "back on the level screen";
    EXPECT_GE(flushes(run), 1);
    EXPECT_EQ(run.storedLevelOnDisk(), 9);
    EXPECT_EQ(levels->scrollLayer()->currentPage(), 1) << "the levels 7-11 page";
    // With 9 stored, tile 9 is drawn at full opacity and tile 10 stays dimmed at 150.
    EXPECT_EQ(levels->tile(9)->getOpacity(), 255);
    EXPECT_EQ(levels->tile(10)->getOpacity(), 150);
    EXPECT_EQ(p8_setting_room, nullptr) << "the corner menu left with its scene";
}

TEST(RoomCompletion, ProgressAlreadyPastTheLevelIsLeftAsItIs) {
    // Finishing level 8 would store 9, which is lower than the 10 already reached, so the test
    // expects no write at all.
    RoomRun run(8, stored(10));
    changeAllButTheLastPending(run);
    // By 0.6 s the seventh change has landed, so the next touch is the completing one.
    run.wait(0.6);
    touchWall(run);
    EXPECT_TRUE(p8_setting_room->isOpen());
    run.wait(1);
    run.tap(kLevelList.x, kLevelList.y);
    run.wait(1.2);
    ASSERT_NE(dynamic_cast<levelscreen*>(&run.layer()), nullptr);
    EXPECT_EQ(levelSets(run), 0);
    EXPECT_EQ(run.storedLevelOnDisk(), 10);
}

// Changing a category again does not count twice: six categories changed many
// times do not complete the level.
TEST(RoomCompletion, ChangesOfOneCategoryCountOnce) {
    RoomRun run(8, stored(8));
    waitForBedStrip(run);
    for (int tag : {201, 202, 203}) {
        tapThumbnail(run, tag);
        run.wait(1.6);
    }
    EXPECT_EQ(run.level().changedCount(), 1);
    for (int c = 2; c <= kRoomCategories - 1; ++c) {
        openCategory(run, c);
        // Two changes in each of categories 2 to 6 make ten. With the bed's three that is thirteen
        // landed changes, yet the count must read 6.
        for (int k : {2, 3}) {
            tapThumbnail(run, roomCategory(c).tagOf(k));
            run.wait(1.6);
        }
    }
    EXPECT_EQ(run.level().changedCount(), 6);
    touchWall(run);
    EXPECT_EQ(levelSets(run), 0);
    EXPECT_FALSE(p8_setting_room->isOpen());
}

}  // namespace
