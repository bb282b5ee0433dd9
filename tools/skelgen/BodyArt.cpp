/*
 * Builds the pictures of the baby's limbs, hands, feet, ears, torso and hair as vector drawings.
 * Each public function rounds its size up to whole pixels and returns a Picture holding that size
 * and a callback, which does the drawing when it is given a cairo context. The callbacks capture
 * by value, because they run after the function that made them has returned. Most shapes are a
 * path followed by fillAndOutline, and y grows downwards, unlike in the rig.
 */
#include "tools/skelgen/Art.h"

#include <cmath>
#include <numbers>

namespace skelgen {
namespace {

// A stroke is centred on its path, so half of this falls outside the shape. Paths must stay at
// least 2 pixels from the picture's edge or the outline is cut off.
constexpr double kOutline = 4;

int pixels(double units) {
    return static_cast<int>(std::ceil(units));
}

Colour darker(Colour c, double by = 0.72) {
    return {c.r * by, c.g * by, c.b * by};
}
// Moves each channel the fraction `by` of its way to white: 0.55 with 0.6 becomes 0.82, and no
// channel passes 1.
Colour lighter(Colour c, double by = 0.45) {
    return {c.r + (1 - c.r) * by, c.g + (1 - c.g) * by, c.b + (1 - c.b) * by};
}

// Expects the path to be set already. The fill preserves it for the outline, and the stroke then
// clears it, so a caller needing the same shape again must rebuild it.
void fillAndOutline(cairo_t* cr, Colour fill) {
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill_preserve(cr);
    Colour line = darker(fill);
    cairo_set_source_rgb(cr, line.r, line.g, line.b);
    cairo_set_line_width(cr, kOutline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// `r` may be at most half the shorter side. Cairo joins the arcs with straight lines, which become
// the sides.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 1.5 * std::numbers::pi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // Restoring before any stroke keeps the outline evenly wide; the path itself survives the
    // restore with its stretched shape.
    cairo_restore(cr);
}

// A soft pear: narrow shoulders, round tummy.
void pearPath(cairo_t* cr, double w, double h) {
    double m = kOutline;
    cairo_move_to(cr, w * 0.3, m);
    cairo_line_to(cr, w * 0.7, m);
    cairo_curve_to(cr, w * 0.95, h * 0.1, w - m, h * 0.55, w - m, h * 0.72);
    cairo_curve_to(cr, w - m, h * 0.95, w * 0.75, h - m, w * 0.5, h - m);
    cairo_curve_to(cr, w * 0.25, h - m, m, h * 0.95, m, h * 0.72);
    cairo_curve_to(cr, m, h * 0.55, w * 0.05, h * 0.1, w * 0.3, m);
    cairo_close_path(cr);
}

// A round piece of skin with `detail` drawn over it (given the picture's size
// and the disc's radius).
Picture skinDisc(double diameter, std::function<void(cairo_t*, int, double)> detail) {
    int s = pixels(diameter);
    return {s, s, [s, detail](cairo_t* cr) {
                // An ear of 86.4 units becomes 87 pixels, giving a radius of 39.5.
                double r = s / 2.0 - kOutline;
                ellipse(cr, s / 2.0, s / 2.0, r, r);
                fillAndOutline(cr, kSkin);
                detail(cr, s, r);
            }};
}

}  // namespace

Picture limbPicture(double length, double thickness, Colour fill) {
    int w = pixels(length), h = pixels(thickness);
    return {w, h, [w, h, fill](cairo_t* cr) {
                double m = kOutline / 2;
                // A radius of half the inner height turns both ends into half circles, the caps
                // that addLimb's overlap relies on.
                roundedRect(cr, m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
                fillAndOutline(cr, fill);
            }};
}

Picture handPicture(double diameter) {
    return skinDisc(diameter, [](cairo_t* cr, int s, double r) {
        // A thumb, so the round hand reads as a hand.
        ellipse(cr, s * 0.28, s * 0.4, r * 0.36, r * 0.28);
        fillAndOutline(cr, kSkin);
    });
}

Picture footPicture(double width, double height, Colour fill) {
    int w = pixels(width), h = pixels(height);
    return {w, h, [w, h, fill](cairo_t* cr) {
                ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - kOutline, h / 2.0 - kOutline);
                fillAndOutline(cr, fill);
                Colour sole = lighter(fill, 0.6);
                ellipse(cr, w / 2.0, h * 0.62, w * 0.3, h * 0.16);
                cairo_set_source_rgb(cr, sole.r, sole.g, sole.b);
                cairo_fill(cr);
            }};
}

Picture earPicture(double diameter) {
    return skinDisc(diameter, [](cairo_t* cr, int s, double r) {
        ellipse(cr, s / 2.0, s / 2.0, r * 0.55, r * 0.62);
        cairo_set_source_rgb(cr, 0.97, 0.62, 0.55);
        cairo_fill(cr);
    });
}

Picture torsoPicture(double width, double height, Colour onesie) {
    int w = pixels(width), h = pixels(height);
    return {w, h, [w, h, onesie](cairo_t* cr) {
                pearPath(cr, w, h);
                fillAndOutline(cr, onesie);
                // The diaper band peeking out at the bottom.
                cairo_save(cr);
                // fillAndOutline used up the first pear, so it is traced again as a clip that
                // keeps the band inside the body. The restore lifts the clip before the heart is
                // drawn.
                pearPath(cr, w, h);
                cairo_clip(cr);
                cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
                cairo_set_source_rgb(cr, 0.98, 0.98, 1.0);
                cairo_fill(cr);
                cairo_restore(cr);
                // A heart on the chest.
                Colour heart = lighter(onesie, 0.6);
                double cx = w / 2.0, cy = h * 0.38, r = w * 0.08;
                // Starts at the bottom tip, goes up the left lobe to the notch, then down the
                // right lobe to the tip again.
                cairo_move_to(cr, cx, cy + r * 1.6);
                cairo_curve_to(cr, cx - r * 2.4, cy + r * 0.2, cx - r * 1.2, cy - r * 1.6, cx,
                               cy - r * 0.5);
                cairo_curve_to(cr, cx + r * 1.2, cy - r * 1.6, cx + r * 2.4, cy + r * 0.2, cx,
                               cy + r * 1.6);
                cairo_set_source_rgb(cr, heart.r, heart.g, heart.b);
                cairo_fill(cr);
            }};
}

Picture hairPicture(double width, double height) {
    int w = pixels(width), h = pixels(height);
    return {w, h, [w, h](cairo_t* cr) {
                // One curl on top of the head.
                cairo_move_to(cr, w * 0.2, h - kOutline);
                cairo_curve_to(cr, w * 0.1, h * 0.3, w * 0.55, kOutline, w * 0.75, h * 0.3);
                cairo_curve_to(cr, w * 0.9, h * 0.55, w * 0.6, h * 0.7, w * 0.5, h * 0.5);
                cairo_set_source_rgb(cr, 0.45, 0.27, 0.12);
                // The curl is an open line, stroked and not filled, so its thickness follows the
                // picture's height.
                cairo_set_line_width(cr, h * 0.18);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }};
}

}  // namespace skelgen
