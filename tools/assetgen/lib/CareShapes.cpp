// The care level's pieces: pictures a parent should read at a glance on a
// phone, each drawn to the size the level already hit-tests.
#include "tools/assetgen/lib/ShapeBox.h"

#include <array>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

// The small "powder cloud" that marks powder: five white puffs.
void powderCloud(cairo_t* cr, double cx, double cy, double r, double alpha) {
    const double puffs[][3] = {{0, 0, 0.5},
                               {-0.55, 0.15, 0.38},
                               {0.55, 0.15, 0.38},
                               {-0.25, -0.35, 0.36},
                               {0.3, -0.32, 0.36}};
    for (auto& p : puffs) ellipse(cr, cx + p[0] * r, cy + p[1] * r, p[2] * r, p[2] * r);
    setColour(cr, Rgb{1, 1, 1}, alpha);
    cairo_fill(cr);
}

// A round powder puff with a fluffy rim and a little knob on top.
void puff(cairo_t* cr, double cx, double cy, double r, double line) {
    Rgb pink = colour("pink", {});
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        ellipse(cr, cx + r * 0.82 * std::cos(a), cy + r * 0.62 * std::sin(a), r * 0.26, r * 0.26);
    }
    ellipse(cr, cx, cy, r * 0.85, r * 0.65);
    setColour(cr, darker(lighter(pink, 0.6), 0.25));
    cairo_set_line_width(cr, line * 1.6);
    cairo_stroke_preserve(cr);
    setColour(cr, lighter(pink, 0.6));
    cairo_fill(cr);
    ellipse(cr, cx, cy - r * 0.05, r * 0.55, r * 0.38);
    setColour(cr, pink);
    cairo_fill(cr);
    ellipse(cr, cx, cy - r * 0.2, r * 0.18, r * 0.14);
    fillOutlined(cr, colour("rose", {}), line * 0.6);
}

// A dashed line between two points: where a flap bends.
void foldLine(cairo_t* cr, double x0, double y0, double x1, double y1, double line, Rgb c) {
    const double dashes[] = {line * 1.5, line * 1.3};
    cairo_save(cr);
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, line * 0.9);
    setColour(cr, c);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A short curved arrow from (x0, y0) over to (x1, y1), its head at the end, on a white halo.
void curvedArrow(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
    double lift = (x1 - x0) * 0.35, head = width * 2.2;
    for (int pass = 0; pass < 2; ++pass) {
        setColour(cr, pass == 0 ? Rgb{1, 1, 1} : c);
        double extra = pass == 0 ? width * 0.9 : 0;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, width + extra);
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, x0 + lift, y0 - std::abs(lift), x1 - head, y1, x1 - head * 0.6, y1);
        cairo_stroke(cr);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x1 - head, y1 - head * 0.75);
        cairo_line_to(cr, x1 - head, y1 + head * 0.75);
        cairo_close_path(cr);
        if (extra > 0) {
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
}

}  // namespace

// A bubble a child spots at once: nearly opaque, a bright rim, a big shine, and a
// short neck at the top where it hangs from the nose.
void noseBubble(const Box& b) {
    cairo_t* cr = b.cr;
    double r = std::min(b.w / 2, b.h * 0.45) - b.line;
    double cx = b.w / 2, cy = b.h - r - b.line;
    ellipse(cr, cx, b.h * 0.1, b.w * 0.12, b.h * 0.1);
    setColour(cr, b.c, b.alpha);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
    Rgb inner = lighter(b.c, 0.65);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, 0.85 * b.alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, b.c.r, b.c.g, b.c.b, 0.95 * b.alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, darker(b.c, 0.3), b.alpha);
    cairo_set_line_width(cr, b.line * 1.3);
    cairo_stroke(cr);
    setColour(cr, Rgb{1, 1, 1}, 0.95 * b.alpha);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.17);
    cairo_arc(cr, cx, cy, r * 0.66, M_PI * 1.05, M_PI * 1.42);
    cairo_stroke(cr);
    ellipse(cr, cx + r * 0.12, cy - r * 0.64, r * 0.1, r * 0.1);
    cairo_fill(cr);
}

// A soft squeeze bottle of baby powder: a sprinkler cap puffing powder, a pink
// label with the powder cloud on it, and with "puff=1" a powder puff beside it.
// With "bg" it sits on a disc of that colour, as the other tools on the panel.
void powderBottle(const Box& b) {
    cairo_t* cr = b.cr;
    std::string bg = b.entry.param("bg");
    double x = b.w * 0.06, y = b.h * 0.03, w = b.w * 0.88, h = b.h * 0.94;
    if (!bg.empty()) {
        cairo_arc(cr, b.w / 2, b.h / 2, std::min(b.w, b.h) / 2 - b.line, 0, 2 * M_PI);
        fillOutlined(cr, colour(bg, Rgb{1, 1, 1}), b.line);
        x = b.w * 0.2, y = b.h * 0.14, w = b.w * 0.6, h = b.h * 0.72;
    }
    bool withPuff = b.entry.number("puff", 0) != 0;
    double bw = withPuff ? w * 0.7 : w, bx = withPuff ? x : x + (w - bw) / 2;
    double line = b.line * (bg.empty() ? 1 : 0.8);
    Rgb sky = colour("sky", {});
    // Powder rising from the cap.
    for (auto& d :
         {std::array<double, 3>{0.38, 0.05, 0.06}, {0.55, 0.02, 0.05}, {0.66, 0.09, 0.045}}) {
        ellipse(cr, bx + bw * d[0], y + h * d[1], bw * d[2], bw * d[2]);
        fillOutlined(cr, Rgb{1, 1, 1}, line * 0.4, b.alpha);
    }
    roundedRect(cr, bx + bw * 0.32, y + h * 0.12, bw * 0.36, h * 0.12, bw * 0.1);
    fillOutlined(cr, sky, line, b.alpha);
    for (double hx : {0.42, 0.5, 0.58}) {
        ellipse(cr, bx + bw * hx, y + h * 0.16, bw * 0.025, bw * 0.025);
        setColour(cr, darker(sky, 0.5), b.alpha);
        cairo_fill(cr);
    }
    roundedRect(cr, bx + bw * 0.24, y + h * 0.22, bw * 0.52, h * 0.08, bw * 0.06);
    fillOutlined(cr, lighter(sky, 0.5), line, b.alpha);
    // The body bulges a little, like a bottle that gives when squeezed.
    cairo_move_to(cr, bx + bw * 0.2, y + h * 0.29);
    cairo_curve_to(cr, bx - bw * 0.02, y + h * 0.4, bx + bw * 0.02, y + h * 0.9, bx + bw * 0.2,
                   y + h * 0.98);
    cairo_line_to(cr, bx + bw * 0.8, y + h * 0.98);
    cairo_curve_to(cr, bx + bw * 0.98, y + h * 0.9, bx + bw * 1.02, y + h * 0.4, bx + bw * 0.8,
                   y + h * 0.29);
    cairo_close_path(cr);
    fillOutlined(cr, b.c, line, b.alpha);
    roundedRect(cr, bx + bw * 0.18, y + h * 0.48, bw * 0.64, h * 0.34, bw * 0.12);
    fillOutlined(cr, colour("pink", {}), line * 0.7, b.alpha);
    powderCloud(cr, bx + bw * 0.5, y + h * 0.66, bw * 0.2, b.alpha);
    roundedRect(cr, bx + bw * 0.14, y + h * 0.36, bw * 0.07, h * 0.1, bw * 0.035);
    setColour(cr, Rgb{1, 1, 1}, 0.8 * b.alpha);
    cairo_fill(cr);
    if (withPuff) puff(cr, x + w * 0.8, y + h * 0.8, w * 0.2, line * 0.6);
}

// An open diaper flap: the wing with a tape tab at its outer end, a dotted fold
// line where it bends over the pad (the right side; "flip=h" mirrors it) and a
// small arrow showing which way it folds.
void diaperFlap(const Box& b) {
    cairo_t* cr = b.cr;
    ellipse(cr, b.w / 2, b.h / 2, b.w / 2 - b.line, b.h / 2 - b.line);
    fillOutlined(cr, b.c, b.line, b.alpha);
    roundedRect(cr, b.line * 2.5, b.h * 0.36, b.w * 0.13, b.h * 0.28, b.w * 0.04);
    fillOutlined(cr, colour("sky", {}), b.line * 0.7, b.alpha);
    Rgb ink = darker(b.c, 0.55);
    foldLine(cr, b.w * 0.74, b.h * 0.14, b.w * 0.74, b.h * 0.86, b.line, ink);
    curvedArrow(cr, b.w * 0.26, b.h * 0.6, b.w * 0.64, b.h * 0.5, b.line * 1.2, colour("rose", {}));
}

// The diaper's pad: white with a soft blue waistband, ruffled leg cuffs along
// both sides and a sprinkle of pastel dots.
void diaperPad(const Box& b) {
    cairo_t* cr = b.cr;
    Rgb sky = colour("sky", {});
    roundedRect(cr, b.line, b.line, b.w - 2 * b.line, b.h - 2 * b.line, b.w * 0.16);
    fillOutlined(cr, b.c, b.line, b.alpha);
    roundedRect(cr, b.w * 0.1, b.h * 0.04, b.w * 0.8, b.h * 0.08, b.h * 0.03);
    fillOutlined(cr, lighter(sky, 0.3), b.line * 0.6, b.alpha);
    setColour(cr, sky, b.alpha);
    cairo_set_line_width(cr, b.line * 0.8);
    for (double side : {0.1, 0.9}) {
        cairo_move_to(cr, b.w * side, b.h * 0.16);
        for (int i = 0; i < 8; ++i) {
            double y0 = b.h * (0.16 + 0.09 * i), dx = (i % 2 ? 1 : -1) * b.w * 0.03;
            cairo_curve_to(cr, b.w * side + dx, y0 + b.h * 0.03, b.w * side + dx, y0 + b.h * 0.06,
                           b.w * side, y0 + b.h * 0.09);
        }
        cairo_stroke(cr);
    }
    const char* dots[] = {"pink", "sky", "yellow", "mint"};
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 3; ++col) {
            double dx = b.w * (0.32 + 0.18 * col + (row % 2) * 0.09),
                   dy = b.h * (0.22 + 0.12 * row);
            if (dx > b.w * 0.8) continue;
            ellipse(cr, dx, dy, b.w * 0.03, b.w * 0.03);
            setColour(cr, colour(dots[(row + col) % 4], {}), 0.7 * b.alpha);
            cairo_fill(cr);
        }
}

}  // namespace assetgen
