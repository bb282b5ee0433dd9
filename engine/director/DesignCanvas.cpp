#include "engine/director/DesignCanvas.h"

#include "engine/director/Director.h"

#include <cmath>

namespace eng {
namespace {
// The portrait canvas stretches over every window, a landscape one too: swapping the divisors
// there would leave its top quarter above the window, out of reach of a finger.
constexpr float kCanvasWidth = 768, kCanvasHeight = 1024;

// The largest design coordinate whose product is not past `screen`, so a point on the window's
// far edge stays inside it. The quotient is within an ulp; its neighbours cover the rounding.
float designCoordinate(float screen, float factor) {
    float quotient = screen / factor;
    float best = quotient;
    bool found = false;
    float candidate = quotient;
    for (int step = 0; step < 4; ++step) candidate = std::nextafter(candidate, -INFINITY);
    for (int step = 0; step < 9; ++step, candidate = std::nextafter(candidate, INFINITY)) {
        if (candidate * factor <= screen && (!found || candidate * factor > best * factor)) {
            best = candidate;
            found = true;
        }
    }
    return best;
}

}  // namespace

DesignFactors designFactors(Size window) {
    float fx = window.width / kCanvasWidth;
    float fy = window.height / kCanvasHeight;
    return {fx, fy, (fx + fy) / 2};
}

float fx() {
    return designFactors(Director::instance().winSize()).fx;
}
float fy() {
    return designFactors(Director::instance().winSize()).fy;
}
float fm() {
    return designFactors(Director::instance().winSize()).fm;
}

Vec2 designPoint(float x, float y) {
    DesignFactors f = designFactors(Director::instance().winSize());
    return {x * f.fx, y * f.fy};
}

Vec2 designOf(Vec2 screen) {
    DesignFactors f = designFactors(Director::instance().winSize());
    return {designCoordinate(screen.x, f.fx), designCoordinate(screen.y, f.fy)};
}

}  // namespace eng
