#pragma once
// 2-D affine transforms of the skeleton's setup pose: a point (px, py) in a
// bone's space is at (a px + b py + x, c px + d py + y) in skeleton space.
#include <cmath>
#include <numbers>

namespace skelgen {

struct Point {
    double x = 0, y = 0;
};

inline double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}
inline double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

struct Affine {
    double a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

    // Rotation by `rotation` degrees counter-clockwise, then a move to `at`.
    static Affine place(Point at, double rotation) {
        double cs = std::cos(radians(rotation)), sn = std::sin(radians(rotation));
        return {cs, -sn, sn, cs, at.x, at.y};
    }

    Affine then(const Affine& inner) const {
        return {a * inner.a + b * inner.c,     a * inner.b + b * inner.d,
                c * inner.a + d * inner.c,     c * inner.b + d * inner.d,
                a * inner.x + b * inner.y + x, c * inner.x + d * inner.y + y};
    }

    Point apply(Point p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }

    // Only for rigid transforms (rotation and translation), which is all the
    // setup pose uses.
    Point unapply(Point p) const {
        double dx = p.x - x, dy = p.y - y;
        return {a * dx + c * dy, b * dx + d * dy};
    }

    double rotation() const { return degrees(std::atan2(c, a)); }
};

}  // namespace skelgen
