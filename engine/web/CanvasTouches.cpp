/*
 * Tracks held touches in fingers_: a down adds an entry, a move looks it up, an up or cancel
 * removes it. Call setCanvas() before apply(), as positions are scaled by the last size given.
 */
#include "engine/web/CanvasTouches.h"

#include "engine/director/Runtime.h"

#include <algorithm>

namespace eng::web {

void CanvasTouches::setCanvas(double width, double height) {
    // A canvas without a size keeps the previous one, so toDesign never divides by zero.
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

// On a 384 by 512 canvas with the 768 by 1024 design, (96, 128) becomes (192, 768).
Vec2 CanvasTouches::toDesign(double x, double y) const {
    return {static_cast<float>(x / width_ * design_.width),
            static_cast<float>((1 - y / height_) * design_.height)};
}

std::optional<CanvasTouches::Delivered> CanvasTouches::apply(Runtime& runtime, Phase phase,
                                                             long identifier, double x, double y) {
    Vec2 at = toDesign(x, y);
    auto held = fingers_.find(identifier);
    if (phase == Phase::Down) {
        if (held != fingers_.end()) return std::nullopt;
        int number = 0;
        // With 0 and 2 held, the search stops at 1.
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& entry) { return entry.second == number; })) {
            ++number;
        }
        fingers_[identifier] = number;
        runtime.touchDown(number, at);
        return Delivered{phase, number, at};
    }
    if (held == fingers_.end()) return std::nullopt;  // began before the page was shown
    int number = held->second;
    // The number was copied out first because erasing invalidates held.
    if (phase != Phase::Move) fingers_.erase(held);
    if (phase == Phase::Move) runtime.touchMove(number, at);
    if (phase == Phase::Up) runtime.touchUp(number, at);
    if (phase == Phase::Cancel) runtime.touchCancel(number, at);
    return Delivered{phase, number, at};
}

}  // namespace eng::web
