// The three touch menus on a fixture layer: when each one fires, that the
// level's layer still gets the whole touch, and the invalid-state checks.
#include "Classes/MenuPanel.h"
#include "Classes/MenuTouchDown.h"
#include "Classes/MenuTouchDown2.h"
#include "engine/director/DesignCanvas.h"
#include "engine/input/Touch.h"
#include "tests/harness/LevelRun.h"
#include "tests/kit/KitFixture.h"

#include <gtest/gtest.h>

namespace {

// Picks which of the three menu classes a fixture builds, so one test body can loop over them.
enum class Variant { Panel, TouchDown, TouchDown2 };

// The untracked-touch test builds its expected log texts from this name, so each string has to
// match the class name the menu logs, not just read well in a failure message.
const char* variantName(Variant v) {
    switch (v) {
        case Variant::Panel:
            return "MenuPanel";
        case Variant::TouchDown:
            return "MenuTouchDown";
        case Variant::TouchDown2:
            return "MenuTouchDown2";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

// One 100 x 100 item centred on a screen point, in a menu of one variant, on
// a layer that records the touches it is given.
class MenuFixture : public TouchRecorder {
public:
    // The item's callback captures this and counts in fired, so the fixture must stay at one
    // address while the item can still fire. item_ and menu_ own nothing; the tests read them only
    // while the run that holds the layer is alive.
    MenuFixture(Variant variant, eng::Vec2 itemAt) {
        auto item =
            eng::MenuItemImage::create("item.png", "item.png", [this](eng::MenuItem*) { ++fired; });
        item_ = item.get();
        eng::Ptr<SharedTouchMenu> menu;
        if (variant == Variant::Panel) menu = MenuPanel::create({item});
        if (variant == Variant::TouchDown) menu = MenuTouchDown::create({item});
        if (variant == Variant::TouchDown2) menu = MenuTouchDown2::create({item});
        // With the menu at the origin, itemAt needs no offset before it goes to the item.
        menu->setPosition(0, 0);
        item->setPosition(itemAt);
        menu_ = menu.get();
        addChild(menu);
    }

    eng::MenuItem* item_ = nullptr;
    SharedTouchMenu* menu_ = nullptr;
    int fired = 0;
};

// Band edges in screen points for the window.
float leftEdge() {
    // A 768 wide window gives 100 and a 720 wide one 93.75, so the edge can fall between whole
    // points.
    return eng::director().winSize().width * 100 / 768;
}
float bottomEdge() {
    // A window 1024 high gives 100 and one 1280 high gives 125.
    return eng::director().winSize().height * 100 / 1024;
}
float topEdge() {
    // A window 1024 high gives 1000 and one 1280 high gives 1250.
    return eng::director().winSize().height * 1000 / 1024;
}

// The parameter is the window size, so the tests below run once for each size in the instantiation
// at the end.
class TouchMenus : public testing::TestWithParam<eng::Size> {
protected:
    harness::LevelOptions options() const {
        harness::LevelOptions o;
        o.window = GetParam();
        // The offsets in the case table rely on this size: the item reaches 50 points from its
        // centre, so a touch 20.5 away is on it and one 80.5 away is off it.
        o.imageSizes = {{"item.png", 100, 100}};
        return o;
    }

    // A run of a scene holding a MenuFixture built once the window is known.
    std::unique_ptr<harness::LevelRun<MenuFixture>> open(Variant variant,
                                                         std::function<eng::Vec2()> itemAt) {
        // The factory lambda holds its own copies of variant and itemAt, and itemAt is called only
        // when the scene is built. Callers can therefore use winSize(), fx() and fy() inside it,
        // which they could not do for a point worked out before open().
        return std::make_unique<harness::LevelRun<MenuFixture>>(
            [variant, itemAt] {
                return eng::Scene::createWith(std::make_shared<MenuFixture>(variant, itemAt()));
            },
            options());
    }

    // Screen point -> design point for the script runner.
    static eng::Vec2 design(eng::Vec2 screen) {
        // The runner takes design points while the case table is in screen points. Dividing by the
        // scale here cancels the scaling on the way in, so a 9 point slide in the table is still 9
        // points in a window of another size.
        return {screen.x / eng::fx(), screen.y / eng::fy()};
    }
};

// Puts the item's centre on a band edge and plays one down, move and up per case, at offsets from
// that edge. The panel cases vary the sideways distance and the end point: 9 points across fires
// when it ends inside, 10 does not even there, and no sideways movement fires outside the band
// too. The touch down cases vary only where the finger lifts, and touch down 2 fires wherever that
// is.
TEST_P(TouchMenus, FireOnlyByTheirOwnRules) {
    // Half points keep truncation away from the edges being tested.
    const struct {
        const char* what;
        Variant variant;
        // A function, not a number, because the table is built before a run has set up the window.
        float (*edge)();
        bool horizontal;     // the item sits on a vertical band edge (x) or a horizontal one (y)
        eng::Vec2 from, to;  // offsets from the edge point, screen points
        bool fires;
    } cases[] = {
        {"panel: no movement, outside the band",
         Variant::Panel,
         leftEdge,
         true,
         {-20.5f, 0},
         {-20.5f, 0},
         true},
        {"panel: 9 right, ending inside",
         Variant::Panel,
         leftEdge,
         true,
         {-4.5f, 0},
         {4.5f, 0},
         true},
        {"panel: 9 left, ending inside",
         Variant::Panel,
         leftEdge,
         true,
         {20.5f, 0},
         {11.5f, 0},
         true},
        {"panel: 9 left, ending outside",
         Variant::Panel,
         leftEdge,
         true,
         {4.5f, 0},
         {-4.5f, 0},
         false},
        {"panel: 10 right, ending inside",
         Variant::Panel,
         leftEdge,
         true,
         {0.5f, 0},
         {10.5f, 0},
         false},
        {"panel: 10 left, ending inside",
         Variant::Panel,
         leftEdge,
         true,
         {30.5f, 0},
         {20.5f, 0},
         false},
        {"panel: up and down only",
         Variant::Panel,
         leftEdge,
         true,
         {-20.5f, -30},
         {-20.5f, 30},
         true},
        {"touch down: far sideways, lifted inside",
         Variant::TouchDown,
         bottomEdge,
         false,
         {-40, 20.5f},
         {40, 5.5f},
         true},
        {"touch down: lifted below the band",
         Variant::TouchDown,
         bottomEdge,
         false,
         {0, 20.5f},
         {0, -5.5f},
         false},
        {"touch down: lifted above the band",
         Variant::TouchDown,
         topEdge,
         false,
         {0, -20.5f},
         {0, 5.5f},
         false},
        {"touch down: slid off the item",
         Variant::TouchDown,
         bottomEdge,
         false,
         {0, 20.5f},
         {0, 80.5f},
         false},
        {"touch down 2: slid off and lifted outside",
         Variant::TouchDown2,
         bottomEdge,
         false,
         {0, 20.5f},
         {0, -90.5f},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool horizontal = c.horizontal;
        auto edge = c.edge;
        auto run = open(c.variant, [horizontal, edge] {
            eng::Size w = eng::director().winSize();
            return horizontal ? eng::Vec2{edge(), w.height / 2} : eng::Vec2{w.width / 2, edge()};
        });
        eng::Size w = GetParam();
        // Has to follow open(): the edge functions and design() read the scale of the window the
        // run has set up. The point matches the item's centre, so the offsets count from the edge
        // and from the item alike.
        eng::Vec2 at =
            c.horizontal ? eng::Vec2{leftEdge(), w.height / 2} : eng::Vec2{w.width / 2, c.edge()};
        eng::Vec2 from = design({at.x + c.from.x, at.y + c.from.y});
        eng::Vec2 to = design({at.x + c.to.x, at.y + c.to.y});
        run->down(from.x, from.y);
        run->move(to.x, to.y);
        run->up(to.x, to.y);
        MenuFixture& layer = run->level();
        // The exact count also catches a menu that fires at touch down and again at the lift.
        EXPECT_EQ(layer.fired, c.fires ? 1 : 0);
        // The menu never keeps the touch from the level's layer.
        EXPECT_EQ(layer.began, 1);
        EXPECT_EQ(layer.moved, 1);
        EXPECT_EQ(layer.ended, 1);
    }
}

// The count is checked straight after the down, before a move or lift, which pins the moment of
// firing. The finger then lifts 388 design points from the item's centre, so the unselecting
// cannot depend on ending over the item.
TEST_P(TouchMenus, TouchDown2FiresAtTouchDownAndUnselectsAtTheEnd) {
    auto run = open(Variant::TouchDown2, [] {
        return eng::Vec2{384 * eng::fx(), 512 * eng::fy()};
    });
    MenuFixture& layer = run->level();
    run->down(384, 512);
    EXPECT_EQ(layer.fired, 1);
    EXPECT_TRUE(layer.item_->isSelected());
    run->move(384, 900);
    run->up(384, 900);
    EXPECT_EQ(layer.fired, 1);
    EXPECT_FALSE(layer.item_->isSelected());
    EXPECT_EQ(layer.moved, 1);
    EXPECT_EQ(layer.ended, 1);
}

// A lift that fires leaves the item selected, unlike a cancel, which unselects it. MenuTouchDown2
// is left out because it unselects at the end of the touch.
TEST_P(TouchMenus, PanelAndTouchDownKeepTheItemSelectedAfterFiring) {
    for (Variant v : {Variant::Panel, Variant::TouchDown}) {
        SCOPED_TRACE(variantName(v));
        auto run = open(v, [] { return eng::Vec2{384 * eng::fx(), 512 * eng::fy()}; });
        run->tap(384, 512);
        EXPECT_EQ(run->level().fired, 1);
        EXPECT_TRUE(run->level().item_->isSelected());
    }
}

TEST_P(TouchMenus, ATouchOutsideEveryItemIsClaimedByNone) {
    for (Variant v : {Variant::Panel, Variant::TouchDown, Variant::TouchDown2}) {
        SCOPED_TRACE(variantName(v));
        auto run = open(v, [] { return eng::Vec2{384 * eng::fx(), 512 * eng::fy()}; });
        // This is 284 points sideways and 388 points up or down from the item's centre, far
        // outside its 50 point reach.
        run->down(100, 900);
        EXPECT_FALSE(run->level().item_->isSelected());
        // Sliding onto the item does not start tracking: nothing fires.
        run->move(384, 512);
        run->up(384, 512);
        EXPECT_EQ(run->level().fired, 0);
        EXPECT_EQ(run->level().ended, 1);
    }
}

// MenuTouchDown2 has no place in this loop: it fires at touch down, so the count would already be
// 1 when the cancel arrives.
TEST_P(TouchMenus, ACancelUnselectsAndTheNextTouchIsTrackedAgain) {
    for (Variant v : {Variant::Panel, Variant::TouchDown}) {
        SCOPED_TRACE(variantName(v));
        auto run = open(v, [] { return eng::Vec2{384 * eng::fx(), 512 * eng::fy()}; });
        run->down(384, 512);
        // Without this check, the unselected state after the cancel could also mean that the touch
        // was never tracked.
        ASSERT_TRUE(run->level().item_->isSelected());
        run->cancel(384, 512);
        EXPECT_FALSE(run->level().item_->isSelected());
        EXPECT_EQ(run->level().fired, 0);
        EXPECT_EQ(run->level().cancelled, 1);
        // A menu still holding on to the cancelled touch would not fire here, and the count would
        // stay 0.
        run->tap(384, 512);
        EXPECT_EQ(run->level().fired, 1);
    }
}

TEST_P(TouchMenus, PanelTellsWhereItLastFired) {
    auto run = open(Variant::Panel, [] { return eng::Vec2{384 * eng::fx(), 512 * eng::fy()}; });
    run->down(380, 500);
    // No move is sent, so the end point has to come from the lift itself. It is 3 design points to
    // the right of the start, well within the sideways distance that still fires.
    run->up(383, 505);
    // The cast holds only because this run was opened with Variant::Panel.
    auto* panel = static_cast<MenuPanel*>(run->level().menu_);
    EXPECT_NEAR(panel->firedPoint().x, 383 * eng::fx(), 0.01);
    EXPECT_NEAR(panel->firedPoint().y, 505 * eng::fy(), 0.01);
    // The two coordinates are x values cut to whole points, not rounded. With a scale of 0.9375,
    // 380 becomes 356.25 and is kept as 356.
    EXPECT_EQ(panel->startCoordinate(), static_cast<int>(380 * eng::fx()));
    EXPECT_EQ(panel->endCoordinate(), static_cast<int>(383 * eng::fx()));
}

TEST_P(TouchMenus, CallbacksForAnUntrackedTouchLogInvalidStateAndCarryOn) {
    for (Variant v : {Variant::Panel, Variant::TouchDown, Variant::TouchDown2}) {
        SCOPED_TRACE(variantName(v));
        auto run = open(v, [] { return eng::Vec2{384 * eng::fx(), 512 * eng::fy()}; });
        std::string name = variantName(v);
        run->allowAssertion("-- invalid state");
        // The touch lies on the item's centre, so only the missing touch down can make the menu
        // refuse it. The calls go straight to the menu, past the normal delivery.
        eng::Touch stray(3, {384 * eng::fx(), 512 * eng::fy()});
        SharedTouchMenu* menu = run->level().menu_;
        menu->onTouchMoved(&stray);
        menu->onTouchEnded(&stray);
        menu->onTouchCancelled(&stray);
        std::vector<std::string> texts;
        for (const auto& e : run->events("log")) texts.push_back(e["text"]);
        // The whole list is compared, so a missing text, another order or one more log event in
        // this run fails the test.
        EXPECT_EQ(texts, (std::vector<std::string>{
                             "assertion failed: " + name + "::onTouchMoved -- invalid state",
                             "assertion failed: " + name + "::onTouchEnded -- invalid state",
                             "assertion failed: " + name + "::onTouchCancelled -- invalid state"}));
        EXPECT_EQ(run->level().fired, 0);
        run->tap(384, 512);  // and it still works
        EXPECT_EQ(run->level().fired, 1);
    }
}

// The second window has other proportions than the first, so mixing up the width and height scales
// shows. The int casts keep a decimal point out of the test names, such as 720x1280, because gtest
// accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Windows, TouchMenus,
                         testing::Values(eng::Size{768, 1024}, eng::Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

}  // namespace
