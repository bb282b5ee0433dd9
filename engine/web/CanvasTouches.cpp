#include "engine/web/CanvasTouches.h"

#include "engine/director/Runtime.h"

#include <algorithm>

namespace eng::web {

void CanvasTouches::setCanvas(double width, double height) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

Vec2 CanvasTouches::toDesign(double x, double y) const {
    return {static_cast<float>(x / width_ * design_.width),
            static_cast<float>((1 - y / height_) * design_.height)};
}

void CanvasTouches::apply(Runtime& runtime, Phase phase, long identifier, double x, double y) {
    Vec2 at = toDesign(x, y);
    auto held = fingers_.find(identifier);
    if (phase == Phase::Down) {
        if (held != fingers_.end()) return;
        int number = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& entry) { return entry.second == number; })) {
            ++number;
        }
        fingers_[identifier] = number;
        runtime.touchDown(number, at);
        return;
    }
    if (held == fingers_.end()) return;  // a touch that began before the page was shown
    int number = held->second;
    switch (phase) {
        case Phase::Move:
            return runtime.touchMove(number, at);
        case Phase::Up:
            fingers_.erase(held);
            return runtime.touchUp(number, at);
        case Phase::Cancel:
            fingers_.erase(held);
            return runtime.touchCancel(number, at);
        case Phase::Down:
            return;
    }
}

}  // namespace eng::web
