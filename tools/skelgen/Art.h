#pragma once
// The pictures of the baby's parts, drawn with cairo (and the face with pango
// from the colour emoji font) into a width x height pixel area.
#include "tools/skelgen/Face.h"

#include <cairo.h>

#include <functional>

namespace skelgen {

struct Colour {
    double r = 0, g = 0, b = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::function<void(cairo_t*)> draw;
};

// The skin matches the yellow of the emoji faces, so ears and hands belong to the head.
inline constexpr Colour kSkin{0.99, 0.79, 0.16};

// A rounded limb lying along +x, `length` long and `thickness` wide.
Picture limbPicture(double length, double thickness, Colour fill);
Picture handPicture(double diameter);
Picture footPicture(double width, double height, Colour fill);
Picture earPicture(double diameter);
Picture torsoPicture(double width, double height, Colour onesie);
Picture hairPicture(double width, double height);
// The emoji face, `pixels` square; the attachment may draw it larger.
Picture facePicture(Face face, int pixels);

}  // namespace skelgen
