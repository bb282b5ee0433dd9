/*
 * Ends the tracking at touch up, then activates the selected item if the lift height lies within a
 * band scaled to the window.
 */
#include "Classes/MenuTouchDown.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"

namespace {
constexpr float kBandBottom = 100, kBandTop = 1000, kDesignHeight = 1024;
}

eng::Ptr<MenuTouchDown> MenuTouchDown::create(
    std::initializer_list<eng::Ptr<eng::MenuItem>> items) {
    return build<MenuTouchDown>(items);
}

eng::Ptr<MenuTouchDown> MenuTouchDown::createWithArray(
    const std::vector<eng::Ptr<eng::MenuItem>>& items) {
    return build<MenuTouchDown>(items);
}

void MenuTouchDown::release(eng::Touch* touch, eng::MenuItem* selected) {
    stopTracking(false);
    float height = eng::director().winSize().height, y = touch->location().y;
    // A window 2048 high gives a band of 200 to 2000; a lift exactly on an edge does not fire.
    bool insideBand =
        y > height * kBandBottom / kDesignHeight && y < height * kBandTop / kDesignHeight;
    if (selected && insideBand) selected->activate();
}
