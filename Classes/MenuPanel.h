#pragma once
// The menu of the scrolling thumbnail strips: an item fires at touch up only
// when the finger moved less than 10 screen points sideways (and, when it moved
// at all, was lifted inside the band 100..700 of the design width), so dragging
// the strip never fires a thumbnail.
#include "Classes/SharedTouchMenu.h"

#include <initializer_list>
#include <vector>

class MenuPanel : public SharedTouchMenu {
public:
    static eng::Ptr<MenuPanel> create(std::initializer_list<eng::Ptr<eng::MenuItem>> items);
    static eng::Ptr<MenuPanel> createWithArray(const std::vector<eng::Ptr<eng::MenuItem>>& items);
    MenuPanel() : SharedTouchMenu(Axis::X) {}

    // Where (screen points) the touch was lifted when the menu last fired an item.
    eng::Vec2 firedPoint() const { return firedPoint_; }

protected:
    const char* menuName() const override { return "MenuPanel"; }
    void release(eng::Touch* touch, eng::MenuItem* selected) override;

private:
    eng::Vec2 firedPoint_;
};
