// Objects with no emoji of their own, drawn in the same rounded, outlined style.
#include "tools/assetgen/lib/Draw.h"
#include "tools/assetgen/lib/Images.h"
#include "tools/assetgen/lib/ShapeBox.h"

#include <cmath>
#include <functional>
#include <map>

namespace assetgen {

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

namespace {

// Several overlapping blobs read as one shape: the outline is stroked under the fill.
void fillUnion(const Box& b) {
    if (b.line > 0) {
        setColour(b.cr, darker(b.c), b.alpha);
        cairo_set_line_width(b.cr, b.line * 2);
        cairo_stroke_preserve(b.cr);
    }
    setColour(b.cr, b.c, b.alpha);
    cairo_fill(b.cr);
}

void rect(const Box& b) {
    roundedRect(b.cr, b.line, b.line, b.w - 2 * b.line, b.h - 2 * b.line,
                std::min(b.w, b.h) * 0.15);
    fillOutlined(b.cr, b.c, b.line, b.alpha);
}

void oval(const Box& b) {
    ellipse(b.cr, b.w / 2, b.h / 2, b.w / 2 - b.line, b.h / 2 - b.line);
    fillOutlined(b.cr, b.c, b.line, b.alpha);
}

// A five-pointed star of outer radius r around (cx, cy).
void starPath(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2) ? r * 0.45 : r;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void star(const Box& b) {
    starPath(b.cr, b.w / 2, b.h / 2, std::min(b.w, b.h) / 2 - b.line);
    fillOutlined(b.cr, b.c, b.line, b.alpha);
}

void heart(const Box& b) {
    cairo_t* cr = b.cr;
    double w = b.w, h = b.h;
    cairo_move_to(cr, w / 2, h * 0.92);
    cairo_curve_to(cr, -w * 0.1, h * 0.5, w * 0.15, -h * 0.05, w / 2, h * 0.28);
    cairo_curve_to(cr, w * 0.85, -h * 0.05, w * 1.1, h * 0.5, w / 2, h * 0.92);
    cairo_close_path(cr);
    fillOutlined(cr, b.c, b.line, b.alpha);
}

// A soft round glow, brightest in the middle: the usual particle texture.
void dot(const Box& b) {
    double r = std::min(b.w, b.h) / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(b.w / 2, b.h / 2, 0, b.w / 2, b.h / 2, r);
    cairo_pattern_add_color_stop_rgba(p, 0, b.c.r, b.c.g, b.c.b, b.alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.5, b.c.r, b.c.g, b.c.b, b.alpha * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, b.c.r, b.c.g, b.c.b, 0);
    cairo_set_source(b.cr, p);
    cairo_paint(b.cr);
    cairo_pattern_destroy(p);
}

void bubble(const Box& b) {
    double r = std::min(b.w, b.h) / 2 - b.line;
    cairo_arc(b.cr, b.w / 2, b.h / 2, r, 0, 2 * M_PI);
    setColour(b.cr, lighter(b.c, 0.6), 0.3 * b.alpha);
    cairo_fill_preserve(b.cr);
    setColour(b.cr, b.c, 0.9 * b.alpha);
    cairo_set_line_width(b.cr, b.line);
    cairo_stroke(b.cr);
    ellipse(b.cr, b.w * 0.36, b.h * 0.34, r * 0.22, r * 0.14);
    setColour(b.cr, Rgb{1, 1, 1}, 0.9 * b.alpha);
    cairo_fill(b.cr);
}

void drop(const Box& b) {
    cairo_t* cr = b.cr;
    double w = b.w, h = b.h;
    cairo_move_to(cr, w / 2, b.line);
    cairo_curve_to(cr, w * 0.6, h * 0.3, w - b.line, h * 0.5, w - b.line, h * 0.68);
    cairo_arc(cr, w / 2, h * 0.68, w / 2 - b.line, 0, M_PI);
    cairo_curve_to(cr, b.line, h * 0.5, w * 0.4, h * 0.3, w / 2, b.line);
    cairo_close_path(cr);
    fillOutlined(cr, b.c, b.line, b.alpha);
}

// A cluster of blobs: dirt, foam, cream or powder depending on the colour.
void cluster(const Box& b) {
    const double spots[][3] = {{0.5, 0.5, 0.3},  {0.28, 0.4, 0.2},  {0.72, 0.42, 0.22},
                               {0.38, 0.7, 0.2}, {0.66, 0.68, 0.2}, {0.5, 0.25, 0.16}};
    for (auto& s : spots) ellipse(b.cr, b.w * s[0], b.h * s[1], b.w * s[2], b.h * s[2]);
    setColour(b.cr, b.c, b.alpha);
    cairo_fill(b.cr);
}

void water(const Box& b) {
    cairo_t* cr = b.cr;
    cairo_move_to(cr, 0, b.h * 0.12);
    for (int i = 0; i < 6; ++i)
        cairo_curve_to(cr, b.w * (i + 0.25) / 6, 0, b.w * (i + 0.75) / 6, b.h * 0.24,
                       b.w * (i + 1) / 6, b.h * 0.12);
    cairo_line_to(cr, b.w, b.h);
    cairo_line_to(cr, 0, b.h);
    cairo_close_path(cr);
    setColour(cr, b.c, b.alpha);
    cairo_fill(cr);
}

void pipe(const Box& b) {
    bool vertical = b.h > b.w;
    double t = vertical ? b.w : b.h;
    roundedRect(b.cr, b.line, b.line, b.w - 2 * b.line, b.h - 2 * b.line, t / 2);
    fillOutlined(b.cr, b.c, b.line, b.alpha);
    if (vertical)
        roundedRect(b.cr, t * 0.25, t * 0.2, t * 0.18, b.h - t * 0.4, t * 0.09);
    else
        roundedRect(b.cr, t * 0.2, t * 0.25, b.w - t * 0.4, t * 0.18, t * 0.09);
    setColour(b.cr, Rgb{1, 1, 1}, 0.55 * b.alpha);
    cairo_fill(b.cr);
}

// An upward arrow with a round tail: the drag guide.
void arrow(const Box& b) {
    cairo_t* cr = b.cr;
    double w = b.w, h = b.h;
    cairo_move_to(cr, w / 2, b.line);
    cairo_line_to(cr, w - b.line, h * 0.4);
    cairo_line_to(cr, w * 0.68, h * 0.4);
    cairo_line_to(cr, w * 0.68, h - b.line);
    cairo_line_to(cr, w * 0.32, h - b.line);
    cairo_line_to(cr, w * 0.32, h * 0.4);
    cairo_line_to(cr, b.line, h * 0.4);
    cairo_close_path(cr);
    fillOutlined(cr, b.c, b.line, b.alpha);
}

void note(const Box& b) {
    cairo_t* cr = b.cr;
    ellipse(cr, b.w * 0.32, b.h * 0.78, b.w * 0.22, b.h * 0.16);
    setColour(cr, b.c, b.alpha);
    cairo_fill(cr);
    cairo_rectangle(cr, b.w * 0.46, b.h * 0.12, b.w * 0.1, b.h * 0.66);
    cairo_fill(cr);
    cairo_move_to(cr, b.w * 0.56, b.h * 0.12);
    cairo_curve_to(cr, b.w * 0.8, b.h * 0.2, b.w * 0.9, b.h * 0.35, b.w * 0.8, b.h * 0.5);
    cairo_set_line_width(cr, b.w * 0.1);
    cairo_stroke(cr);
}

void cloudShape(const Box& b) {
    const double bumps[][3] = {{0.3, 0.6, 0.25}, {0.5, 0.42, 0.3}, {0.72, 0.6, 0.24}};
    for (auto& s : bumps)
        ellipse(b.cr, b.w * s[0], b.h * s[1], b.w * s[2] - b.line, (b.h * s[2] - b.line) * 1.3);
    fillUnion(b);
}

// A pile (sand heap, powder, soil) sitting on the bottom edge.
void heap(const Box& b) {
    cairo_t* cr = b.cr;
    cairo_move_to(cr, b.line, b.h - b.line);
    cairo_curve_to(cr, b.w * 0.15, b.h * 0.2, b.w * 0.85, b.h * 0.2, b.w - b.line, b.h - b.line);
    cairo_close_path(cr);
    fillOutlined(cr, b.c, b.line, b.alpha);
}

// A round cartoon eye; "closed" draws a lid line instead.
void eye(const Box& b) {
    ellipse(b.cr, b.w / 2, b.h / 2, b.w / 2 - b.line, b.h / 2 - b.line);
    fillOutlined(b.cr, Rgb{1, 1, 1}, b.line, b.alpha);
    ellipse(b.cr, b.w * 0.52, b.h * 0.55, b.w * 0.26, b.h * 0.3);
    setColour(b.cr, b.c, b.alpha);
    cairo_fill(b.cr);
    ellipse(b.cr, b.w * 0.44, b.h * 0.45, b.w * 0.08, b.h * 0.08);
    setColour(b.cr, Rgb{1, 1, 1}, b.alpha);
    cairo_fill(b.cr);
}

// An arch across the box (a lid, a brow); `smile` is the same arch upside down.
void arch(const Box& b, bool up) {
    double edge = up ? b.h * 0.8 : b.h * 0.2, middle = up ? b.h * 0.05 : b.h * 0.95;
    cairo_move_to(b.cr, b.line, edge);
    cairo_curve_to(b.cr, b.w * 0.3, middle, b.w * 0.7, middle, b.w - b.line, edge);
    setColour(b.cr, b.c, b.alpha);
    cairo_set_line_width(b.cr, std::max(b.line, b.h * 0.2));
    cairo_set_line_cap(b.cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(b.cr);
}

void lid(const Box& b) {
    arch(b, true);
}
void smile(const Box& b) {
    arch(b, false);
}

void ring(const Box& b) {
    double r = std::min(b.w, b.h) / 2;
    cairo_arc(b.cr, b.w / 2, b.h / 2, r * 0.8, 0, 2 * M_PI);
    setColour(b.cr, b.c, b.alpha);
    cairo_set_line_width(b.cr, r * 0.3);
    cairo_stroke(b.cr);
}

// The foot of a cot, drawn over what lies in it: a rail between two posts along the
// bottom edge; the rest of the box stays clear.
void bedFront(const Box& b) {
    cairo_t* cr = b.cr;
    Rgb wood = colour("wood", {});
    for (double x : {b.line, b.w * 0.92 - b.line}) {
        roundedRect(cr, x, b.h * 0.72, b.w * 0.08, b.h * 0.28 - b.line, b.w * 0.03);
        fillOutlined(cr, darker(wood, 0.15), b.line);
    }
    roundedRect(cr, b.w * 0.05, b.h * 0.86, b.w * 0.9, b.h * 0.1, b.h * 0.04);
    fillOutlined(cr, wood, b.line);
}

// A cot seen from above: wooden frame, sheet and pillow; "part=front" draws its foot alone.
void bed(const Box& b) {
    if (b.entry.param("part") == "front") return bedFront(b);
    cairo_t* cr = b.cr;
    roundedRect(cr, b.line, b.line, b.w - 2 * b.line, b.h - 2 * b.line, b.w * 0.08);
    fillOutlined(cr, colour("wood", {}), b.line);
    roundedRect(cr, b.w * 0.07, b.h * 0.05, b.w * 0.86, b.h * 0.9, b.w * 0.06);
    fillOutlined(cr, b.c, b.line * 0.6);
    roundedRect(cr, b.w * 0.2, b.h * 0.08, b.w * 0.6, b.h * 0.16, b.h * 0.06);
    fillOutlined(cr, Rgb{1, 1, 1}, b.line * 0.6);
    setColour(cr, lighter(b.c, 0.5));
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, b.w * (0.2 + 0.15 * i), b.h * 0.7, b.w * 0.025, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// A small bottle of coloured liquid with a cap.
void bottle(const Box& b) {
    cairo_t* cr = b.cr;
    roundedRect(cr, b.w * 0.1, b.h * 0.3, b.w * 0.8, b.h * 0.68, b.w * 0.25);
    fillOutlined(cr, b.c, b.line, b.alpha);
    roundedRect(cr, b.w * 0.32, b.h * 0.12, b.w * 0.36, b.h * 0.2, b.w * 0.08);
    fillOutlined(cr, lighter(b.c, 0.6), b.line, b.alpha);
    roundedRect(cr, b.w * 0.28, b.h * 0.02, b.w * 0.44, b.h * 0.12, b.w * 0.08);
    fillOutlined(cr, Rgb{1, 1, 1}, b.line, b.alpha);
    roundedRect(cr, b.w * 0.22, b.h * 0.42, b.w * 0.12, b.h * 0.4, b.w * 0.06);
    setColour(cr, Rgb{1, 1, 1}, 0.5 * b.alpha);
    cairo_fill(cr);
}

// The front of a bathtub across the lower part of the box, on little feet.
void tub(const Box& b) {
    cairo_t* cr = b.cr;
    double top = b.h * 0.45, bottom = b.h * 0.9;
    for (double fx : {0.2, 0.8}) {
        roundedRect(cr, b.w * fx - b.w * 0.04, bottom - b.h * 0.02, b.w * 0.08, b.h * 0.07,
                    b.w * 0.03);
        fillOutlined(cr, colour("gold", {}), b.line);
    }
    cairo_move_to(cr, b.w * 0.06, top);
    cairo_line_to(cr, b.w * 0.94, top);
    cairo_curve_to(cr, b.w * 0.94, bottom, b.w * 0.8, bottom, b.w * 0.7, bottom);
    cairo_line_to(cr, b.w * 0.3, bottom);
    cairo_curve_to(cr, b.w * 0.2, bottom, b.w * 0.06, bottom, b.w * 0.06, top);
    cairo_close_path(cr);
    fillOutlined(cr, b.c, b.line, b.alpha);
    roundedRect(cr, b.w * 0.03, top - b.h * 0.03, b.w * 0.94, b.h * 0.06, b.h * 0.03);
    fillOutlined(cr, lighter(b.c, 0.5), b.line, b.alpha);
}

// A hand shower: the head at the box's anchor corner and its hose curling away.
void shower(const Box& b) {
    cairo_t* cr = b.cr;
    double hx = b.w * 0.9, hy = b.h * 0.2;
    cairo_move_to(cr, hx - b.w * 0.05, hy + b.h * 0.08);
    cairo_curve_to(cr, b.w * 0.6, b.h * 0.6, b.w * 0.3, b.h * 0.3, b.w * 0.02, b.h * 0.98);
    setColour(cr, darker(b.c, 0.3), b.alpha);
    cairo_set_line_width(cr, b.w * 0.03);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, b.c, b.alpha);
    cairo_set_line_width(cr, b.w * 0.018);
    cairo_stroke(cr);
    double s = b.w * 0.2;
    drawEmoji(cr, "🚿", hx - s * 0.8, hy - s * 0.55, s, s);
}

// A baby getting up: sitting when t = 0, standing when t = 1; the legs unfold and the
// body rises as t grows; "face=" is the emoji of the face.
void standup(const Box& b) {
    cairo_t* cr = b.cr;
    double t = b.entry.number("t", 1);
    double w = b.w, h = b.h, leg = h * 0.25;
    double hip = h * (0.8 - 0.2 * t), footY = h * 0.93;
    Rgb suit = b.c, skin = colour("skin", {});
    // Each leg runs from the hip to the foot; sitting, the foot rests out in front.
    for (int side : {-1, 1}) {
        double hx = w / 2 + side * w * 0.08;
        double fx = hx + side * w * 0.18 * (1 - t);
        double fy = hip + (footY - hip) * std::max(t, 0.35);
        cairo_move_to(cr, hx, hip);
        cairo_line_to(cr, fx, fy);
        setColour(cr, darker(skin, 0.3));
        cairo_set_line_width(cr, w * 0.11);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        setColour(cr, skin);
        cairo_set_line_width(cr, w * 0.08);
        cairo_stroke(cr);
        ellipse(cr, fx + side * w * 0.02, fy, w * 0.06, w * 0.035);
        fillOutlined(cr, Rgb{1, 1, 1}, b.line * 0.5);
    }
    double bodyTop = hip - leg * 0.9;
    ellipse(cr, w / 2, (hip + bodyTop) / 2, w * 0.2, (hip - bodyTop) / 2 + h * 0.02);
    fillOutlined(cr, suit, b.line);
    double faceSize = w * 0.42;
    drawEmoji(cr, b.entry.param("face", "👶"), w / 2 - faceSize / 2, bodyTop - faceSize * 0.9,
              faceSize, faceSize);
}

// A standing lamp: a tinted shade on a pole with a round foot.
void lamp(const Box& b) {
    cairo_t* cr = b.cr;
    double w = b.w, h = b.h;
    roundedRect(cr, w * 0.45, h * 0.3, w * 0.1, h * 0.6, w * 0.05);
    fillOutlined(cr, colour("wood", {}), b.line * 0.6);
    ellipse(cr, w / 2, h * 0.92, w * 0.32, h * 0.05);
    fillOutlined(cr, colour("wood", {}), b.line * 0.6);
    cairo_move_to(cr, w * 0.25, h * 0.05);
    cairo_line_to(cr, w * 0.75, h * 0.05);
    cairo_line_to(cr, w * 0.95, h * 0.34);
    cairo_line_to(cr, w * 0.05, h * 0.34);
    cairo_close_path(cr);
    fillOutlined(cr, b.c, b.line);
}

// A soft yellow halo around (cx, cy), fading out at radius r.
void glowAt(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.55, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.55, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The frame of a cot mobile: a cloud across the band "top" to "bottom" (fractions of
// the height) hung from a ring; the rest of the box stays clear for what hangs below.
void mobileFrame(const Box& b) {
    cairo_t* cr = b.cr;
    double top = b.entry.number("top", 0.12) * b.h, bottom = b.entry.number("bottom", 0.36) * b.h;
    cairo_arc(cr, b.w / 2, top * 0.5, top * 0.3, 0, 2 * M_PI);
    setColour(cr, darker(b.c), b.alpha);
    cairo_set_line_width(cr, b.line);
    cairo_stroke(cr);
    double band = bottom - top;
    const double bumps[][3] = {
        {0.22, 0.6, 0.2}, {0.4, 0.42, 0.24}, {0.6, 0.45, 0.24}, {0.78, 0.6, 0.2}};
    for (auto& s : bumps) ellipse(cr, b.w * s[0], top + band * s[1], b.w * s[2], band * 0.42);
    fillUnion(b);
}

// One ornament of a mobile, alone on a clear box the size of the mobile: a star at
// ("x", "y", fractions of the box) on a string down from "top"; "glow=1" lights it.
void pendant(const Box& b) {
    cairo_t* cr = b.cr;
    double x = b.entry.number("x", 0.5) * b.w, y = b.entry.number("y", 0.6) * b.h;
    double r = b.entry.number("r", 0.065) * b.w, top = b.entry.number("top", 0.2) * b.h;
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, y - r * 0.8);
    setColour(cr, darker(b.c, 0.6), b.alpha);
    cairo_set_line_width(cr, std::max(2.0, r * 0.08));
    cairo_stroke(cr);
    if (b.entry.number("glow", 0) > 0) glowAt(cr, x, y, r * 2, 0.8 * b.alpha);
    starPath(cr, x, y, r);
    fillOutlined(cr, b.c, b.line, b.alpha);
}

// The head of a reading lamp: a neck curving from the top of its pole ("nx", "ny") to a
// shade at ("sx", "sy"), "sw" wide and "sh" high (fractions of the box); "glow=1"
// switches it on: a lit bulb and a cone of light under the shade.
void lampHead(const Box& b) {
    cairo_t* cr = b.cr;
    const Entry& e = b.entry;
    double nx = e.number("nx", 0.5) * b.w, ny = e.number("ny", 0.15) * b.h;
    double sx = e.number("sx", 0.25) * b.w, sy = e.number("sy", 0.1) * b.h;
    double sw = e.number("sw", 0.4) * b.w, sh = e.number("sh", 0.14) * b.h;
    bool lit = e.number("glow", 0) > 0;
    double shadeTop = sy - sh / 2, shadeBottom = sy + sh / 2;
    if (lit) {
        cairo_move_to(cr, sx - sw * 0.4, shadeBottom);
        cairo_line_to(cr, sx + sw * 0.4, shadeBottom);
        cairo_line_to(cr, sx + sw * 0.9, shadeBottom + sh * 3);
        cairo_line_to(cr, sx - sw * 0.9, shadeBottom + sh * 3);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, shadeBottom, 0, shadeBottom + sh * 3);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.55, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.55, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        glowAt(cr, sx, shadeBottom, sw * 0.45, 0.9);
    }
    Rgb wood = colour("wood", {});
    cairo_move_to(cr, nx, ny);
    double over = std::max(b.line * 2, shadeTop - sh * 0.2);
    cairo_curve_to(cr, nx, over, sx + sw * 0.3, over, sx, shadeTop + b.line);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, darker(wood), b.alpha);
    cairo_set_line_width(cr, sw * 0.12 + b.line);
    cairo_stroke_preserve(cr);
    setColour(cr, wood, b.alpha);
    cairo_set_line_width(cr, sw * 0.12 - b.line);
    cairo_stroke(cr);
    cairo_arc(cr, sx, shadeBottom, sw * 0.14, 0, M_PI);
    fillOutlined(cr, lit ? Rgb{1, 0.97, 0.7} : Rgb{0.6, 0.6, 0.62}, b.line * 0.6, b.alpha);
    cairo_move_to(cr, sx - sw * 0.25, shadeTop);
    cairo_line_to(cr, sx + sw * 0.25, shadeTop);
    cairo_line_to(cr, sx + sw * 0.5, shadeBottom);
    cairo_line_to(cr, sx - sw * 0.5, shadeBottom);
    cairo_close_path(cr);
    fillOutlined(cr, b.c, b.line, b.alpha);
}

// Floor boards in two shades of the colour; "pattern=1" lays square tiles instead.
void planks(const Box& b) {
    cairo_t* cr = b.cr;
    bool tiles = static_cast<int>(b.entry.number("pattern", 0)) % 2 == 1;
    double rows = tiles ? 6 : 8, cols = tiles ? 8 : 3;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            double shift = tiles ? 0 : (r % 2) * 0.5;
            cairo_rectangle(cr, (c - shift) * b.w / cols, r * b.h / rows, b.w / cols, b.h / rows);
            setColour(cr, (r + c) % 2 ? b.c : lighter(b.c, 0.25), b.alpha);
            cairo_fill_preserve(cr);
            setColour(cr, darker(b.c, 0.2), b.alpha);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    // The boards of the shifted rows leave a gap at the right edge; fill it the same way.
    if (!tiles)
        for (int r = 1; r < rows; r += 2) {
            cairo_rectangle(cr, b.w - 0.5 * b.w / cols, r * b.h / rows, 0.5 * b.w / cols,
                            b.h / rows);
            setColour(cr, lighter(b.c, 0.25), b.alpha);
            cairo_fill(cr);
        }
}

// A child's spade: a wooden handle and a rounded blade at the right end.
void shovel(const Box& b) {
    cairo_t* cr = b.cr;
    roundedRect(cr, b.w * 0.04, b.h * 0.42, b.w * 0.6, b.h * 0.16, b.h * 0.08);
    fillOutlined(cr, colour("wood", {}), b.line);
    cairo_move_to(cr, b.w * 0.6, b.h * 0.2);
    cairo_curve_to(cr, b.w * 0.95, b.h * 0.1, b.w * 1.02, b.h * 0.9, b.w * 0.6, b.h * 0.8);
    cairo_close_path(cr);
    fillOutlined(cr, b.c, b.line);
}

// A gift box half unwrapped: paper in the colour covers the box up to a torn edge that
// sinks as "t" grows, and the bow stays on until most of the paper is off.
void unwrap(const Box& b) {
    cairo_t* cr = b.cr;
    double t = b.entry.number("t", 0.5);
    drawEmoji(cr, "📦", 0, 0, b.w, b.h);
    double edge = b.h * (0.1 + 0.9 * t);
    cairo_move_to(cr, b.w * 0.08, b.h * 0.95);
    cairo_line_to(cr, b.w * 0.08, edge);
    for (int i = 1; i <= 8; ++i)
        cairo_line_to(cr, b.w * (0.08 + 0.105 * i), edge + ((i % 2) ? -1 : 1) * b.h * 0.04);
    cairo_line_to(cr, b.w * 0.92, b.h * 0.95);
    cairo_close_path(cr);
    fillOutlined(cr, b.c, b.line);
    if (t < 0.6) drawEmoji(cr, "🎀", b.w * 0.3, b.h * 0.05, b.w * 0.4, b.h * 0.3);
}

}  // namespace

bool drawShape(const Entry& e, cairo_t* cr, std::string& error) {
    static const std::map<std::string, std::function<void(const Box&)>> shapes = {
        {"rect", rect},
        {"oval", oval},
        {"star", star},
        {"heart", heart},
        {"dot", dot},
        {"bubble", bubble},
        {"drop", drop},
        {"cluster", cluster},
        {"water", water},
        {"pipe", pipe},
        {"arrow", arrow},
        {"note", note},
        {"cloud", cloudShape},
        {"heap", heap},
        {"eye", eye},
        {"lid", lid},
        {"smile", smile},
        {"ring", ring},
        {"bed", bed},
        {"bottle", bottle},
        {"tub", tub},
        {"shower", shower},
        {"standup", standup},
        {"lamp", lamp},
        {"floor", planks},
        {"shovel", shovel},
        {"unwrap", unwrap},
        {"mobile", mobileFrame},
        {"pendant", pendant},
        {"lamphead", lampHead},
        {"nosebubble", noseBubble},
        {"powder", powderBottle},
        {"flap", diaperFlap},
        {"pad", diaperPad},
    };
    auto it = shapes.find(e.param("shape"));
    if (it == shapes.end()) {
        error = e.name + ": unknown shape '" + e.param("shape") + "'";
        return false;
    }
    double line = e.number("line", std::max(2.0, std::min(e.width, e.height) * 0.04));
    Box b{cr,
          double(e.width),
          double(e.height),
          line,
          colour(e.param("c", "white"), Rgb{1, 1, 1}),
          e.number("alpha", 1.0),
          e};
    cairo_save(cr);
    if (e.param("flip") == "h") {
        cairo_translate(cr, b.w, 0);
        cairo_scale(cr, -1, 1);
    }
    it->second(b);
    cairo_restore(cr);
    std::string icon = e.param("e");
    if (!icon.empty()) {
        double inset = e.number("pad", 0.18);
        drawEmoji(cr, icon, b.w * inset, b.h * inset, b.w * (1 - 2 * inset), b.h * (1 - 2 * inset));
    }
    return true;
}

}  // namespace assetgen
