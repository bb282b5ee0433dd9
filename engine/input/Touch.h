#pragma once
// One finger on the screen, from touch-down to touch-up or cancel. Points are
// in GL space (window points, origin bottom-left).
#include "engine/core/Geometry.h"

namespace eng {

struct Touch {
    int id = 0;

    Touch() = default;
    Touch(int finger, Vec2 at) : id(finger), location_(at), previous_(at), start_(at) {}

    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    void moveTo(Vec2 at) {
        previous_ = location_;
        location_ = at;
    }

private:
    Vec2 location_, previous_, start_;
};

}  // namespace eng
