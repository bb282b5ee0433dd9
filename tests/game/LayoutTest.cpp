/*
 * Checks where nodes end up and how they are scaled in a window whose shape differs from the
 * design canvas. Each test brings the game to a settled screen, then hands a table of nodes to one
 * helper that converts design points to window points and compares. The expected scales are
 * written with the horizontal, vertical or mean factor, so the tables also record which factor
 * each node follows.
 */
#include "Classes/Mainscreen.h"
#include "Classes/Phase1_toddle_trail.h"
#include "Classes/SettingPannel.h"
#include "Classes/levelscreen.h"
#include "GameRun.h"
#include "engine/particles/ParticleNode.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {

// A 720 x 1280 window keeps the three factors apart, so a position or scale
// taken from the wrong one shows.
constexpr float kFx = 720.0f / 768;
// The factors come to 0.9375 across, 1.25 up and a mean of 1.09375, far enough apart for the
// tolerances used here.
constexpr float kFy = 1280.0f / 1024;
constexpr float kFm = (kFx + kFy) / 2;

struct Placed {
    const char* what;
    const eng::Node* node;
    eng::Vec2 design;  // position in design points
    // Final values with the window factors already multiplied in, unlike the position above.
    float scaleX, scaleY;
};

// Positions are always scaled by the horizontal and vertical factors: a design point (308, 456) is
// expected at (288.75, 570). A null node ends the whole table, since it would be dereferenced
// next.
void expectPlaced(const std::vector<Placed>& nodes) {
    for (const Placed& p : nodes) {
        ASSERT_NE(p.node, nullptr) << p.what;
        EXPECT_NEAR(p.node->getPositionX(), p.design.x * kFx, 0.01f) << p.what;
        EXPECT_NEAR(p.node->getPositionY(), p.design.y * kFy, 0.01f) << p.what;
        EXPECT_NEAR(p.node->getScaleX(), p.scaleX, 1e-4f) << p.what;
        EXPECT_NEAR(p.node->getScaleY(), p.scaleY, 1e-4f) << p.what;
    }
}

class Layout : public GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        // Must be the same size as the one kFx and kFy are computed from.
        launch({720, 1280});
    }
};

TEST_F(Layout, TitleScreenSettlesOnItsDesignPoints) {
    run("wait 4.7");  // built after the 1 s splash; every entry is over, the bob not yet begun
    auto* title = running<Mainscreen>();
    ASSERT_NE(title, nullptr);
    // All three kinds of scaling appear here: the play button stretches with each axis, the sound
    // button and baby use the mean, and the notes use the vertical factor on both axes.
    expectPlaced({
        {"play button", title->playButton(), {308, 456}, kFx, kFy * 0.85f},
        {"sound button", title->soundButton(), {94, 241}, kFm, kFm},
        {"music notes", title->musicNotes(), {100, 280}, kFy, kFy},
        {"baby", title->baby(), {580, 199}, kFm * 0.5f, kFm * 0.5f},
    });
}

TEST_F(Layout, LevelScreenTilesHangFromTheirTopCentres) {
    reachLevelScreen();
    auto* levels = running<levelscreen>();
    ASSERT_NE(levels, nullptr);
    expectPlaced({
        {"back button", levels->backButton(), {100, 966}, kFx, kFy * 0.85f},
        {"tile 1", levels->tile(1), {220, 868}, kFm, kFm},
        {"tile 6", levels->tile(6), {532, 364}, kFm, kFm},
        {"tile 11", levels->tile(11), {380, 361}, kFm, kFm},
    });
    // With this anchor a tile's position is the middle of its top edge, so the heights in the
    // table are tops, not centres.
    EXPECT_EQ(levels->tile(11)->getAnchorPoint(), eng::Vec2(0.5f, 1));
}

TEST_F(Layout, WalkingLevelAndItsCornerMenu) {
    reachLevelScreen();
    reachLevelOne();
    auto* level = running<Phase1_toddle_trail>();
    ASSERT_NE(level, nullptr);
    // The footprints' hint stretches them only vertically.
    EXPECT_NEAR(level->leftFootprint()->getScaleX(), kFm, 1e-4f);
    EXPECT_NEAR(level->rightFootprint()->getScaleX(), kFm, 1e-4f);
    // The gear sits inside a parent that carries its position at scale 1. The gear's own scale is
    // therefore checked separately.
    expectPlaced({
        {"baby", level->baby(), {384, 438}, kFm * 0.5f, kFm * 0.5f},
        {"gear at build", p1_settingpanel->gear()->getParent(), {695, 936}, 1, 1},
    });
    // Before the first tap the gear's height still follows the vertical factor: 1.25 * 0.85 =
    // 1.0625.
    EXPECT_NEAR(p1_settingpanel->gear()->getScaleY(), kFy * 0.85f, 1e-4f);

    run(tapOn(p1_settingpanel->gear()) + "wait 1");
    ASSERT_TRUE(p1_settingpanel->isOpen());
    // Once fanned out, every button's height follows the horizontal factor.
    expectPlaced({
        {"level-list button", p1_settingpanel->levelListButton(), {695, 834}, kFx, kFx * 0.85f},
        {"sound button", p1_settingpanel->soundButton(), {695, 732}, kFx, kFx * 0.85f},
    });
    // Opening the fan changes the gear too: its height drops from 1.0625 to 0.9375 * 0.85, about
    // 0.797.
    EXPECT_NEAR(p1_settingpanel->gear()->getScaleY(), kFx * 0.85f, 1e-4f);
}

}  // namespace
