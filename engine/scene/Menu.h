#pragma once
// A group of menu items that claims touches beginning on one of its items.
// An ordinary menu registers in onEnter at kMenuHandlerPriority and swallows,
// so nothing else sees the touches it claims. Variants that share their
// touches override registerWithTouchDispatcher (e.g. priority 0, no swallow)
// and the touch callbacks.
//
// A menu ignores touches while it or an ancestor is invisible or while it is
// disabled. It finds the item under a touch by converting the point into each
// item's own space and testing its content rectangle, and fires the item when
// the touch ends on it.
#include "engine/input/TouchHandlers.h"
#include "engine/scene/MenuItem.h"

#include <initializer_list>
#include <vector>

namespace eng {

class Menu : public Node, public TargetedTouchHandler {
public:
    static constexpr float kDefaultPadding = 5;

    // Placed at the window's centre; its content is the window.
    static Ptr<Menu> create(std::initializer_list<Ptr<MenuItem>> items = {});
    static Ptr<Menu> createWithArray(const std::vector<Ptr<MenuItem>>& items);
    Menu();
    ~Menu() override;
    const char* typeName() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Also sets every item's opacity.
    void setOpacity(std::uint8_t opacity) override;

    // Column or row of the items, centred on the menu's position.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // The enabled, visible item whose content contains the point (topmost first).
    MenuItem* itemForTouch(const Touch& touch) const;
    MenuItem* getSelectedItem() const;
    // True when the menu may take touches now: it and its ancestors are visible
    // and no menu among them is disabled.
    bool acceptsTouches() const;

protected:
    virtual void registerWithTouchDispatcher();

    // The tracking of one touch, for variants with their own firing rules.
    // Starts tracking `touch` when the menu is waiting, takes touches and has
    // an item under it (which is selected); false when it does not claim it.
    bool startTracking(const Touch& touch);
    // True while `touch` is the one being tracked.
    bool isTracking(const Touch& touch) const;
    // Back to waiting; the selected item stays selected unless `unselect`.
    void stopTracking(bool unselect);
    void select(MenuItem* item);

private:
    std::vector<MenuItem*> items() const;

    bool enabled_ = true;
    bool tracking_ = false;
    int trackedFinger_ = -1;
    std::weak_ptr<Node> selectedItem_;  // an item may be removed while pressed
};

}  // namespace eng
