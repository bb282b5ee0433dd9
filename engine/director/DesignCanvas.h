#pragma once
// Factors from the 768 x 1024 design canvas to the window, whatever its shape:
// fx = W / 768, fy = H / 1024, fm = (fx + fy) / 2.
#include "engine/core/Geometry.h"

namespace eng {

struct DesignFactors {
    float fx, fy, fm;
};

DesignFactors designFactors(Size window);

// From the director's window size, at each call.
float fx();
float fy();
float fm();

// A design point on the window: (x * fx, y * fy).
Vec2 designPoint(float x, float y);
inline Vec2 designPoint(Vec2 p) {
    return designPoint(p.x, p.y);
}

// The design point whose designPoint() is nearest `screen` without passing it, and exactly it
// where one is: not every window point is a product of a design point and a factor.
Vec2 designOf(Vec2 screen);

}  // namespace eng
