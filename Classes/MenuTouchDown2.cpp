/*
 * Activates an item from the base menu's selection hook instead of at touch up, where only the
 * tracking is ended.
 */
#include "Classes/MenuTouchDown2.h"

eng::Ptr<MenuTouchDown2> MenuTouchDown2::create(
    std::initializer_list<eng::Ptr<eng::MenuItem>> items) {
    return build<MenuTouchDown2>(items);
}

eng::Ptr<MenuTouchDown2> MenuTouchDown2::createWithArray(
    const std::vector<eng::Ptr<eng::MenuItem>>& items) {
    return build<MenuTouchDown2>(items);
}

void MenuTouchDown2::afterSelect(eng::MenuItem* item) {
    // A selection without an item fires nothing.
    if (item) item->activate();
}

void MenuTouchDown2::release(eng::Touch*, eng::MenuItem*) {
    stopTracking(true);
}
