/*
 * Follows one tracked touch through a menu and records its coordinate on the chosen axis, leaving
 * the decision to fire to the afterSelect and release hooks. Moves, ends and cancels pass
 * expectTracking first, so an untracked touch changes no state.
 */
#include "Classes/SharedTouchMenu.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"

bool SharedTouchMenu::onTouchBegan(eng::Touch* touch) {
    // Recorded before tracking is decided, so start_ changes even for a touch that is refused.
    start_ = record(*touch);
    if (!startTracking(*touch)) return false;
    afterSelect(getSelectedItem());
    return true;
}

void SharedTouchMenu::onTouchMoved(eng::Touch* touch) {
    if (!expectTracking(*touch, "onTouchMoved")) return;
    moved_ = record(*touch);
    select(itemForTouch(*touch));
}

void SharedTouchMenu::onTouchEnded(eng::Touch* touch) {
    if (!expectTracking(*touch, "onTouchEnded")) return;
    end_ = record(*touch);
    release(touch, getSelectedItem());
}

void SharedTouchMenu::onTouchCancelled(eng::Touch* touch) {
    if (!expectTracking(*touch, "onTouchCancelled")) return;
    // A cancel skips release, and end_ keeps its earlier value.
    stopTracking(true);
}

void SharedTouchMenu::registerWithTouchDispatcher() {
    eng::director().touchDispatcher().addTargetedHandler(this, 0, false);
}

int SharedTouchMenu::record(const eng::Touch& touch) const {
    eng::Vec2 at = touch.location();
    return static_cast<int>(axis_ == Axis::X ? at.x : at.y);
}

bool SharedTouchMenu::expectTracking(const eng::Touch& touch, const char* callback) {
    if (isTracking(touch)) return true;
    eng::log::assertion(std::string(menuName()) + "::" + callback + " -- invalid state");
    return false;
}
