// Menus and scroll views on top of the touch dispatcher.
#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ScrollView.h"

#include <gmock/gmock.h>

using namespace eng;
using enginetest::EngineTest;
using enginetest::RecordingRenderer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Log = std::vector<std::string>;

// Writes its own lines beside the buttons' into one list, so a test can read who saw a touch and
// in which order. Set log before any touch arrives.
class LevelLayer : public Layer {
public:
    Log* log = nullptr;
    void onTouchesBegan(const std::vector<Touch*>&) override { log->push_back("layer:began"); }
    void onTouchesMoved(const std::vector<Touch*>&) override { log->push_back("layer:moved"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { log->push_back("layer:ended"); }
};

// The game's sharing menus: served at priority 0 without swallowing, firing at touch-down.
class TouchDownMenu : public Menu {
public:
    // Activates the item at once instead of waiting for the release. Returning true claims the
    // touch; off any item, or when the menu takes no touches, false leaves it to others.
    bool onTouchBegan(Touch* touch) override {
        MenuItem* item = itemForTouch(*touch);
        if (!item || !acceptsTouches()) return false;
        item->activate();
        return true;
    }

protected:
    // The false argument is what lets the layer still get a touch this menu has claimed.
    void registerWithTouchDispatcher() override {
        Director::instance().touchDispatcher().addTargetedHandler(this, 0, false);
    }
};

class MenuTest : public EngineTest {
protected:
    // The base SetUp must run first, as it makes the texture cache used here. The 100 x 50 size
    // gives a button its touch area: one centred at (200, 200) covers x 150 to 250 and y 175 to
    // 225.
    void SetUp() override {
        EngineTest::SetUp();
        textures->setSize("button.png", 100, 50);
        auto layer = std::make_shared<LevelLayer>();
        layer->log = &log;
        layer->setTouchEnabled(true);
        layer_ = inScene(layer);
    }
    Ptr<MenuItemImage> button(const std::string& name) {
        return MenuItemImage::create("button.png", "button_on.png", "button_off.png",
                                     [this, name](MenuItem*) { log.push_back(name + ":fired"); });
    }
    // A menu at the origin holding one button centred at `at`.
    template <class M = Menu>
    M* menuWithButton(const std::string& name, Vec2 at, Node* parent = nullptr) {
        // Made with make_shared so that M can be a subclass. The parent holds the menu; the
        // returned raw pointer is good only while something still owns it.
        auto menu = std::make_shared<M>();
        menu->setPosition(0, 0);
        auto item = button(name);
        item->setPosition(at);
        menu->addChild(item);
        (parent ? parent : layer_)->addChild(menu);
        return menu.get();
    }
    // Goes straight to the dispatcher, so handlers run during the call and no frame is needed,
    // unlike input given to the runtime, which waits for the next frame.
    void tap(Vec2 at) {
        auto& touches = director().touchDispatcher();
        touches.touchDown(0, at);
        touches.touchUp(0, at);
    }
    Log log;
    LevelLayer* layer_ = nullptr;
};

TEST_F(MenuTest, AMenuIsServedBeforeTheLayerAndKeepsTheTouchItClaims) {
    menuWithButton("play", {200, 200});
    tap({210, 190});
    EXPECT_THAT(log, ElementsAre("play:fired"));
    log.clear();
    tap({600, 600});  // on no item: the layer's
    EXPECT_THAT(log, ElementsAre("layer:began", "layer:ended"));
}

TEST_F(MenuTest, ASharingMenuAndTheLayerBothSeeTheTouch) {
    menuWithButton<TouchDownMenu>("bottle", {200, 200});
    auto& touches = director().touchDispatcher();
    touches.touchDown(0, {200, 200});
    touches.touchMove(0, {300, 300});
    touches.touchUp(0, {300, 300});
    EXPECT_THAT(log, ElementsAre("bottle:fired", "layer:began", "layer:moved", "layer:ended"));
}

TEST_F(MenuTest, FiresOnlyWhenTheTouchEndsOnThePressedItem) {
    Menu* menu = menuWithButton("play", {200, 200});
    auto* item = static_cast<MenuItem*>(menu->getChildren()[0].get());
    auto& touches = director().touchDispatcher();
    touches.touchDown(0, {200, 200});
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->imageName(), "button_on.png");
    touches.touchMove(0, {500, 500});
    EXPECT_FALSE(item->isSelected());
    touches.touchUp(0, {500, 500});
    EXPECT_THAT(log, IsEmpty()) << "slid off: no fire, and the layer never saw the claimed touch";
    EXPECT_EQ(item->imageName(), "button.png");
}

struct IgnoreCase {
    const char* name;
    std::function<void(Menu*, Node* holder)> spoil;
};

class MenuIgnores : public MenuTest, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(MenuIgnores, PassesTheTouchOnToTheLayer) {
    auto holder = Node::create();
    layer_->addChild(holder);
    // At (50, 25) a point taken as already in the item's space would hit it too.
    Menu* menu = menuWithButton("play", {50, 25}, holder.get());
    GetParam().spoil(menu, holder.get());
    tap({50, 25});
    EXPECT_THAT(log, ElementsAre("layer:began", "layer:ended"));
}

// Each case spoils one condition. A scale of zero has no inverse, so there the touch cannot be
// mapped into the item's space at all and must count as a miss. The last argument names each test
// after its case, which is why the names use only letters and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuIgnores,
    ::testing::Values(
        IgnoreCase{"menu_hidden", [](Menu* m, Node*) { m->setVisible(false); }},
        IgnoreCase{"ancestor_hidden", [](Menu*, Node* h) { h->setVisible(false); }},
        IgnoreCase{"menu_disabled", [](Menu* m, Node*) { m->setEnabled(false); }},
        IgnoreCase{"item_disabled",
                   [](Menu* m, Node*) {
                       static_cast<MenuItem*>(m->getChildren()[0].get())->setEnabled(false);
                   }},
        IgnoreCase{"item_scaled_to_zero", [](Menu* m, Node*) { m->getChildren()[0]->setScale(0); }},
        IgnoreCase{"item_hidden", [](Menu* m, Node*) { m->getChildren()[0]->setVisible(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ItemsAreHitInTheirOwnSpace) {
    Menu* menu = menuWithButton("play", {0, 0});
    menu->setPosition(300, 300);
    MenuItem* item = static_cast<MenuItem*>(menu->getChildren()[0].get());
    item->setRotation(90);  // now 50 wide and 100 tall around (300, 300)
    // 40 to the right is inside the unrotated half width of 50 but outside the rotated 25, so it
    // misses; 40 up is inside the rotated half height of 50.
    tap({340, 300});
    EXPECT_THAT(log, ElementsAre("layer:began", "layer:ended"));
    log.clear();
    tap({300, 340});
    EXPECT_THAT(log, ElementsAre("play:fired"));
}

TEST_F(MenuTest, AMenuAddedLaterAtEqualPriorityGetsTheTouchFirst) {
    Menu* backdrop = menuWithButton("backdrop", {0, 0});
    // Scaled by 20 the button spans 2000 x 1000 around the origin, up to x 1000 and y 500, so the
    // tap lies in both buttons and only the order of the menus decides.
    backdrop->getChildren()[0]->setScale(20);  // covers the window
    menuWithButton("animal", {200, 200});
    tap({200, 200});
    EXPECT_THAT(log, ElementsAre("animal:fired"));
}

TEST_F(MenuTest, AMenusOpacityIsItsItemsOpacity) {
    auto menu = Menu::create({button("a"), button("b")});
    menu->setOpacity(150);
    EXPECT_EQ(menu->getOpacity(), 150);
    for (const auto& item : menu->getChildren()) EXPECT_EQ(item->getOpacity(), 150);
}

TEST_F(MenuTest, AlignmentCentresTheItemsOnTheMenusPosition) {
    auto a = button("a"), b = button("b"), c = button("c");
    b->setScale(2);  // 200 x 100
    auto menu = Menu::create({a, b, c});
    menu->alignItemsVerticallyWithPadding(10);
    // Heights 50 + 100 + 50 and two gaps of 10: 220 in all, from +110 to -110.
    EXPECT_THAT((std::vector{a->getPositionY(), b->getPositionY(), c->getPositionY()}),
                ElementsAre(85, 0, -85));
    EXPECT_FLOAT_EQ(a->getPositionX(), 0);
    // Scaled widths count: 100 + 200 + 100 and two gaps of 10 make 420, from -210 to +210. The
    // first centre is -210 + 50 = -160, the next -160 + 50 + 10 + 100 = 0.
    menu->alignItemsHorizontallyWithPadding(10);
    EXPECT_THAT((std::vector{a->getPositionX(), b->getPositionX(), c->getPositionX()}),
                ElementsAre(-160, 0, 160));
    EXPECT_FLOAT_EQ(b->getPositionY(), 0);
}

TEST_F(MenuTest, CodeCanSelectAnItemAndSwapItsImages) {
    auto item = button("category");
    item->setSelected(true);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->imageName(), "button_on.png");
    item->setSelected(false);
    item->setNormalImage("other.png");
    EXPECT_EQ(item->imageName(), "other.png");
    // The disabled image takes precedence over the normal one just swapped in.
    item->setEnabled(false);
    EXPECT_EQ(item->imageName(), "button_off.png");
    item->activate();
    EXPECT_THAT(log, IsEmpty()) << "a disabled item does not fire";
}

TEST_F(MenuTest, AnItemRemovedWhilePressedIsForgotten) {
    Menu* menu = menuWithButton("play", {200, 200});
    auto& touches = director().touchDispatcher();
    touches.touchDown(0, {200, 200});
    menu->removeAllChildren();
    // The menu must have dropped its pressed item by now, as the release would otherwise reach a
    // node that is gone. The layer stays silent because the touch was already claimed.
    frames(1);  // the item is released
    touches.touchUp(0, {200, 200});
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(MenuTest, AMenuDisabledDuringATouchDoesNotFire) {
    Menu* menu = menuWithButton("play", {200, 200});
    auto& touches = director().touchDispatcher();
    touches.touchDown(0, {200, 200});
    menu->setEnabled(false);
    touches.touchUp(0, {200, 200});
    EXPECT_THAT(log, IsEmpty());
}

class ScrollViewTest : public MenuTest {
protected:
    // The view shows 600 of 1500 points, so the offset runs from 600 - 1500 = -900 to 0. In the
    // window it covers x 55 to 655 and y 9 to 159; the drags below start inside that.
    ScrollView* strip(ScrollView::Direction direction = ScrollView::Direction::Horizontal) {
        auto view = ScrollView::create({600, 150}, Layer::create());
        view->setContentSize({1500, 150});
        view->setDirection(direction);
        view->setPosition(55, 9);
        layer_->addChild(view);
        return view.get();
    }
    void drag(Vec2 from, Vec2 to) {
        auto& touches = director().touchDispatcher();
        touches.touchDown(0, from);
        touches.touchMove(0, to);
        touches.touchUp(0, to);
    }
};

TEST_F(ScrollViewTest, StartsAtOffsetZeroWithTheContainerAtTheViewsLowerLeft) {
    ScrollView* view = strip();
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(view->getContainer()->convertToWorldSpace({0, 0}), Vec2(55, 9));
    EXPECT_EQ(view->visibleRect(), Rect(55, 9, 600, 150));
}

TEST_F(ScrollViewTest, DraggingMovesTheContainerAlongItsDirectionWithinBounds) {
    ScrollView* view = strip();
    // Only x counts: 100 - 300 = -200, and the 70 upwards is ignored. The next drag asks for -200
    // - 1300 = -1500 and stops at -900; then +600 gives -300, and another +600 would give 300 but
    // stops at 0.
    drag({300, 50}, {100, 120});
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0));
    drag({300, 50}, {-1000, 50});
    EXPECT_EQ(view->getContentOffset(), Vec2(-900, 0))
        << "the content's right edge stops at the view's";
    drag({100, 50}, {700, 50});
    EXPECT_EQ(view->getContentOffset(), Vec2(-300, 0));
    drag({100, 50}, {700, 50});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, SharesItsTouchesWithTheMenuInsideAndTheLayer) {
    ScrollView* view = strip();
    // In the container the button sits at (100, 50), which is (155, 59) in the window with the
    // view at (55, 9), so the drag starts on its centre.
    menuWithButton<TouchDownMenu>("thumb", {100, 50}, view->getContainer());
    drag({155, 59}, {100, 59});
    EXPECT_THAT(log, ElementsAre("thumb:fired", "layer:began", "layer:moved", "layer:ended"));
    EXPECT_EQ(view->getContentOffset(), Vec2(-55, 0));
}

TEST_F(ScrollViewTest, IgnoresTouchesWhileHidden) {
    ScrollView* view = strip();
    // Hides the view's parent and not the view itself. The layer still hears its touches while
    // hidden; only the scroll view ignores them.
    layer_->setVisible(false);
    drag({300, 50}, {100, 50});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_THAT(log, ElementsAre("layer:began", "layer:moved", "layer:ended"));
}

TEST_F(ScrollViewTest, TheVisibleRectangleFollowsTheViewInWorldPoints) {
    ScrollView* view = strip(ScrollView::Direction::Vertical);
    // The parent's shift carries over: 55 + 100 = 155. Drawing then clips to the same rectangle,
    // and the single pop matches the single clip.
    layer_->setPosition(100, 0);
    EXPECT_EQ(view->visibleRect(), Rect(155, 9, 600, 150));
    RecordingRenderer renderer;
    director().drawScene(renderer);
    EXPECT_THAT(renderer.clips, ElementsAre(Rect(155, 9, 600, 150)));
    EXPECT_EQ(renderer.pops, 1);
}

}  // namespace
