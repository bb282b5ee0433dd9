/*
 * Lays out menu items and turns the touch of one finger into a press on one of them. A touch that
 * begins on a usable item starts tracking, moves shift the selection to the item under the finger
 * or to none, and the end fires the item if it is still the selected one. Other fingers are not
 * claimed while one is tracked. Leaving the scene clears both selection and tracking.
 */
#include "engine/scene/Menu.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"

#include <cmath>

namespace eng {
namespace {
// A node scaled to 0 covers no point at all (its space has no inverse).
bool degenerate(const AffineTransform& m) {
    // This is the determinant, and an inverse needs it to be nonzero. An x scale of 0 makes a and
    // b both 0, so the result is 0.
    return m.a * m.d - m.b * m.c == 0;
}

Size scaledSize(const Node& item) {
    Size size = item.getContentSize();
    // Absolute values let a mirrored item, with scale -1, take up its full size.
    return {size.width * std::fabs(item.getScaleX()), size.height * std::fabs(item.getScaleY())};
}
}  // namespace

Ptr<Menu> Menu::create(std::initializer_list<Ptr<MenuItem>> items) {
    return createWithArray(std::vector<Ptr<MenuItem>>(items));
}

Ptr<Menu> Menu::createWithArray(const std::vector<Ptr<MenuItem>>& items) {
    auto menu = std::make_shared<Menu>();
    for (const auto& item : items) menu->addChild(item);
    return menu;
}

Menu::Menu() {
    Size win = Director::instance().winSize();
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
}

Menu::~Menu() {
    if (Director::current()) Director::instance().touchDispatcher().removeTargetedHandler(this);
}

void Menu::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    // Items added later keep their own opacity until the next call.
    for (MenuItem* item : items()) item->setOpacity(opacity);
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> out;
    for (const auto& child : getChildren()) {
        // Looks at direct children only; an item inside another child node is not found.
        if (auto* item = dynamic_cast<MenuItem*>(child.get())) out.push_back(item);
    }
    return out;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    auto all = items();
    // Starts one padding short because n items have n - 1 gaps. Two items 40 high with padding 5
    // give -5 + 45 + 45 = 85, so top is 42.5 and the centres land at 22.5 and -22.5.
    float height = -padding;
    for (MenuItem* item : all) height += scaledSize(*item).height + padding;
    float top = height / 2;
    for (MenuItem* item : all) {
        float h = scaledSize(*item).height;
        item->setPosition(0, top - h / 2);
        top -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    auto all = items();
    float width = -padding;
    for (MenuItem* item : all) width += scaledSize(*item).width + padding;
    // Widths 30 and 50 with padding 10 total 90, so left starts at -45 and the centres land at -30
    // and 20.
    float left = -width / 2;
    for (MenuItem* item : all) {
        float w = scaledSize(*item).width;
        item->setPosition(left + w / 2, 0);
        left += w + padding;
    }
}

void Menu::onEnter() {
    registerWithTouchDispatcher();
    Node::onEnter();
}

void Menu::onExit() {
    Director::instance().touchDispatcher().removeTargetedHandler(this);
    // Resets the look while the item is still known; otherwise it would come back looking pressed.
    if (MenuItem* item = getSelectedItem()) item->unselected();
    selectedItem_.reset();
    tracking_ = false;
    Node::onExit();
}

void Menu::registerWithTouchDispatcher() {
    Director::instance().touchDispatcher().addTargetedHandler(this, kMenuHandlerPriority, true);
}

bool Menu::acceptsTouches() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        // A disabled menu further up the tree blocks this one too.
        if (auto* menu = dynamic_cast<const Menu*>(n); menu && !menu->enabled_) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
    auto all = items();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {  // topmost first
        MenuItem* item = *it;
        // Checks the item alone; the menu and its ancestors are covered by acceptsTouches().
        if (!item->isVisible() || !item->isEnabled()) continue;
        AffineTransform toWorld = item->nodeToWorldTransform();
        if (degenerate(toWorld)) continue;
        Vec2 local = toWorld.inverse().apply(touch.location());
        Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

MenuItem* Menu::getSelectedItem() const {
    // Only select() stores an item here, which makes the downcast valid. The result is null once
    // the item is destroyed, and it does not keep the item alive.
    return static_cast<MenuItem*>(selectedItem_.lock().get());
}

void Menu::select(MenuItem* item) {
    MenuItem* previous = getSelectedItem();
    if (previous == item) return;
    if (previous) previous->unselected();
    selectedItem_ = item ? item->weak_from_this() : std::weak_ptr<Node>();
    if (item) item->selected();
}

bool Menu::startTracking(const Touch& touch) {
    if (tracking_ || !acceptsTouches()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    tracking_ = true;
    trackedFinger_ = touch.id;
    select(item);
    return true;
}

bool Menu::isTracking(const Touch& touch) const {
    return tracking_ && touch.id == trackedFinger_;
}

void Menu::stopTracking(bool unselect) {
    tracking_ = false;
    if (unselect) select(nullptr);
}

bool Menu::onTouchBegan(Touch* touch) {
    return startTracking(*touch);
}

void Menu::onTouchMoved(Touch* touch) {
    // Off every item this selects null, but tracking goes on, so sliding back onto an item presses
    // it again.
    if (isTracking(*touch)) select(itemForTouch(*touch));
}

void Menu::onTouchEnded(Touch* touch) {
    if (!isTracking(*touch)) return;
    // Fires only when the touch ends on the item it is pressing, and only while
    // the menu still takes touches.
    MenuItem* item = itemForTouch(*touch);
    // A touch that ends on a different item, with no move reported in between, fires nothing.
    if (item != getSelectedItem()) item = nullptr;
    // Tracking and the pressed look are reset before the callback runs, so the callback finds the
    // menu waiting.
    stopTracking(true);
    if (item && acceptsTouches()) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (isTracking(*touch)) stopTracking(true);
}

}  // namespace eng
