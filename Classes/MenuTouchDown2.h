#pragma once
// A menu whose item fires the moment it is touched, so the same touch can go
// on to drag what the item gave out; touch up only unselects it.
#include "Classes/SharedTouchMenu.h"

#include <initializer_list>
#include <vector>

class MenuTouchDown2 : public SharedTouchMenu {
public:
    static eng::Ptr<MenuTouchDown2> create(std::initializer_list<eng::Ptr<eng::MenuItem>> items);
    static eng::Ptr<MenuTouchDown2> createWithArray(
        const std::vector<eng::Ptr<eng::MenuItem>>& items);
    MenuTouchDown2() : SharedTouchMenu(Axis::Y) {}

protected:
    const char* menuName() const override { return "MenuTouchDown2"; }
    void afterSelect(eng::MenuItem* item) override;
    void release(eng::Touch* touch, eng::MenuItem* selected) override;
};
