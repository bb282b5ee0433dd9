#include "engine/director/DesignCanvas.h"

#include "engine/director/Director.h"

namespace eng {
namespace {
constexpr float kShortSide = 768, kLongSide = 1024;
}  // namespace

DesignFactors designFactors(Size window) {
    float fx = window.width / (window.width < window.height ? kShortSide : kLongSide);
    float fy = window.height / (window.width > window.height ? kShortSide : kLongSide);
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

}  // namespace eng
