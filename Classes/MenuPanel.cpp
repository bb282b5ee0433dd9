/*
 * Tells a tap on a thumbnail from a drag of the strip when the finger lifts, using the start and
 * end coordinates tracked by the base menu.
 */
#include "Classes/MenuPanel.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"

#include <cstdlib>

namespace {
// A near-still touch: at most this many screen points sideways.
constexpr int kStillPoints = 9;
constexpr float kBandLeft = 100, kBandRight = 700, kDesignWidth = 768;

bool insideBand(float x) {
    float width = eng::director().winSize().width;
    // A window 1536 wide gives a band of 200 to 1400, edges excluded.
    return x > width * kBandLeft / kDesignWidth && x < width * kBandRight / kDesignWidth;
}
}  // namespace

eng::Ptr<MenuPanel> MenuPanel::create(std::initializer_list<eng::Ptr<eng::MenuItem>> items) {
    return build<MenuPanel>(items);
}

eng::Ptr<MenuPanel> MenuPanel::createWithArray(const std::vector<eng::Ptr<eng::MenuItem>>& items) {
    return build<MenuPanel>(items);
}

void MenuPanel::release(eng::Touch* touch, eng::MenuItem* selected) {
    stopTracking(false);
    if (!selected) return;
    int start = startCoordinate(), end = endCoordinate();
    bool still = end == start;
    // A move from 300 to 309 is 9 points and may fire; one to 310 counts as a drag.
    bool nearlyStill =
        !still && std::abs(end - start) <= kStillPoints && insideBand(touch->location().x);
    if (!still && !nearlyStill) return;
    // Stored before activate(), so the item's callback can already read firedPoint().
    firedPoint_ = touch->location();
    selected->activate();
}
