// The build, the bed strip opening by itself, and switching categories.
#include "tests/room/RoomRun.h"

#include "Classes/MenuTouchDown.h"
#include "Classes/SettingPannel.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

namespace {

using namespace room_test;

// Call this only after the first frame, because the strips are null right after the build.
std::vector<int> visibleStrips(const RoomRun& run) {
    std::vector<int> shown;
    for (int c = 1; c <= kRoomCategories; ++c) {
        if (run.level().strip(c)->isVisible()) shown.push_back(c);
    }
    return shown;
}

// The thumbnails' parent is the node that slides, so its position is the strip's position. Any
// thumbnail of the category would lead to it; the strip has to exist already.
eng::Node* stripMenu(const RoomRun& run, int c) {
    return thumbnail(run, roomCategory(c).tagOf(1))->getParent();
}

TEST(RoomOpening, TheBedStripSlidesInOneSecondAfterTheStart) {
    RoomRun run(8);
    room_decoration& level = run.level();
    ASSERT_NE(p8_setting_room, nullptr);
    EXPECT_EQ(p8_setting_room->getParent(), &level);
    EXPECT_EQ(plays(run, "its time to decorate the room for baby.mp5"), 1);
    EXPECT_EQ(level.baby()->currentAnimationName(), "happy_idle");
    EXPECT_FALSE(level.clappingBaby()->isVisible());
    EXPECT_FALSE(level.cryingBaby()->isVisible());

    // 0.9 s is just short of the opening at 1 s, and the next 0.2 s crosses it.
    run.wait(0.9);
    EXPECT_TRUE(visibleStrips(run).empty());
    EXPECT_EQ(level.openCategory(), 0);
    EXPECT_EQ(plays(run, "choose the bed for baby .mp3"), 0);

    run.wait(0.2);
    EXPECT_EQ(visibleStrips(run), std::vector<int>{1});
    EXPECT_EQ(level.openCategory(), 1);
    // Once the timer has opened the bed, no category is left waiting to be opened.
    EXPECT_EQ(level.categoryToOpen(), 0);
    EXPECT_EQ(plays(run, "choose the bed for baby .mp3"), 1);
    EXPECT_LT(stripMenu(run, 1)->getPositionX(), 680) << "still sliding in";

    // This brings the total to 2.1 s, past the end of the slide that runs from 1 s to 2 s.
    run.wait(1.0);
    EXPECT_FLOAT_EQ(stripMenu(run, 1)->getPositionX(), 680);
    EXPECT_FLOAT_EQ(stripMenu(run, 1)->getPositionY(), 70);
}

// Four different numbers from the category's range: a repeated draw is drawn again.
TEST(RoomOpening, LikedNumbersAreFourDifferentDrawsFromTheCategorysRange) {
    RoomRun run(8);
    // Bed range 1-11: 1, 1 again, 11, 2, 11 again, 3.
    run.forceRandom({0, 0, 10, 1, 21, 2});
    run.wait(1.1);
    // A draw becomes its remainder by 11, plus 1. So 21 leaves 10 and gives 11, which is already
    // taken, and the next draw, 2, fills the last place with 3.
    EXPECT_EQ(run.level().likedNumbers(), (std::array<int, 4>{1, 11, 2, 3}));

    // Toys range 1-10.
    run.forceRandom({9, 19, 0, 4, 5});
    run.tapOn(run.level().categoryButton(7));
    // With ten numbers the remainder is by 10: 9 gives 10, 19 gives 10 again and is dropped, then
    // 0, 4 and 5 give 1, 5 and 6.
    EXPECT_EQ(run.level().likedNumbers(), (std::array<int, 4>{10, 1, 5, 6}));
}

TEST(RoomOpening, ACategoryButtonOpensItsStripAloneAndSpeaksEachTime) {
    RoomRun run(8);
    room_decoration& level = run.level();
    // The bed strip is open but still sliding at 1.2 s, so the switch to the wall happens in the
    // middle of its slide.
    run.wait(1.2);
    openCategory(run, 5);
    EXPECT_EQ(visibleStrips(run), std::vector<int>{5});
    EXPECT_EQ(level.openCategory(), 5);
    EXPECT_EQ(plays(run, "let's change the wall .mp3"), 1);
    for (int c = 1; c <= kRoomCategories; ++c) {
        // Only the open category's button carries the second shape; the loop also proves that the
        // bed's button went back to the plain one.
        EXPECT_EQ(level.categoryButton(c)->imageName(),
                  c == 5 ? "phase8_shape 1.png" : "phase8_shape.png")
            << c;
    }
    // The resting place differs by category: 600 for the wall strip, 680 for the bed's.
    EXPECT_FLOAT_EQ(stripMenu(run, 5)->getPositionX(), 600);

    // The open category's own button does nothing.
    run.tapOn(level.categoryButton(5));
    run.wait(0.2);
    EXPECT_EQ(plays(run, "let's change the wall .mp3"), 1);

    // Back to the bed: it speaks again, but its strip does not slide a second time.
    run.tapOn(level.categoryButton(1));
    EXPECT_EQ(visibleStrips(run), std::vector<int>{1});
    EXPECT_EQ(plays(run, "choose the bed for baby .mp3"), 2);
    EXPECT_FLOAT_EQ(stripMenu(run, 1)->getPositionX(), 680);
    // No running action shows that reopening did not restart the slide, which the position alone
    // could not tell at this moment.
    EXPECT_EQ(stripMenu(run, 1)->getNumberOfRunningActions(), 0u);
    run.tapOn(level.categoryButton(5));
    EXPECT_EQ(plays(run, "let's change the wall .mp3"), 2);
}

}  // namespace
