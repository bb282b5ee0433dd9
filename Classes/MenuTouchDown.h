#pragma once
// A menu whose item fires at touch up when the finger is lifted inside the
// band 100..1000 of the design height, wherever it moved meanwhile.
#include "Classes/SharedTouchMenu.h"

#include <initializer_list>
#include <vector>

class MenuTouchDown : public SharedTouchMenu {
public:
    static eng::Ptr<MenuTouchDown> create(std::initializer_list<eng::Ptr<eng::MenuItem>> items);
    static eng::Ptr<MenuTouchDown> createWithArray(
        const std::vector<eng::Ptr<eng::MenuItem>>& items);
    MenuTouchDown() : SharedTouchMenu(Axis::Y) {}

protected:
    const char* menuName() const override { return "MenuTouchDown"; }
    void release(eng::Touch* touch, eng::MenuItem* selected) override;
};
