// Full-screen backgrounds, each a small composed place drawn with cairo.
#include "tools/assetgen/lib/Draw.h"
#include "tools/assetgen/lib/Images.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace assetgen {

namespace {

// Scattered details use a fixed sequence so every run draws the same picture.
struct Scatter {
    uint32_t state;
    double next() {
        // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus. The top
        // 24 bits divided by 2^24 give a value from 0 up to but not including 1; a seed of 7 gives
        // about 0.239 first.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

void cloud(cairo_t* cr, double x, double y, double s, double alpha = 0.95) {
    // Offset and radius of each circle in units of `s`. Measured from (x, y), the centre of the
    // left circle, the cloud reaches from -0.5 to 1.45 across and from -0.8 to 0.65 down.
    const double bumps[][3] = {{0, 0, 0.5}, {0.45, -0.2, 0.6}, {0.95, 0, 0.5}, {0.5, 0.15, 0.5}};
    for (auto& b : bumps) {
        // Without a new sub-path cairo would join the circles with lines. They share one fill, so
        // overlaps are not blended twice at the given alpha.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + b[0] * s, y + b[1] * s, b[2] * s, 0, 2 * M_PI);
    }
    setColour(cr, Rgb{1, 1, 1}, alpha);
    cairo_fill(cr);
}

// Small emoji details placed at fractions of the scene, away from where the play happens.
struct Detail {
    const char* glyph;
    double x, y, size;  // centre and size as fractions of the width
};

// Turns each centre into the corner of a square box. The x and the size scale with the width, the
// y with the height: 0.5, 0.6, 0.1 on 1000 by 2000 gives a 100 wide box at (450, 1150).
void details(cairo_t* cr, double w, double h, std::initializer_list<Detail> list) {
    for (const Detail& d : list)
        drawEmoji(cr, d.glyph, w * (d.x - d.size / 2), h * d.y - w * d.size / 2, w * d.size,
                  w * d.size);
}

void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, top, h, bottom);
}

void floorBoards(cairo_t* cr, double w, double h, double top, Rgb wood) {
    cairo_rectangle(cr, 0, top, w, h - top);
    fillVertical(cr, top, lighter(wood, 0.2), h, wood);
    setColour(cr, darker(wood, 0.2), 0.5);
    cairo_set_line_width(cr, std::max(1.5, w / 300));
    // Five lines cut the floor into six equal boards; the outer edges need none. In the kitchen at
    // height 1000 they run from 625 to 925 in steps of 75.
    for (int i = 1; i < 6; ++i) {
        double y = top + (h - top) * i / 6.0;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
}

// Takes two corners, not a corner and a size. The grid starts at (x0, y0), so tiles that do not
// fit are cut at the right and bottom. `size` must be above 0, or the loops do not end.
void tiles(cairo_t* cr, double x0, double y0, double x1, double y1, double size, Rgb c) {
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    setColour(cr, c);
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(1.5, size / 18));
    setColour(cr, lighter(c, 0.7));
    for (double x = x0; x <= x1; x += size) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
    }
    for (double y = y0; y <= y1; y += size) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    cairo_stroke(cr);
}

void window(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, w * 0.08);
    fillOutlined(cr, Rgb{1, 1, 1}, w * 0.04);
    roundedRect(cr, x + w * 0.08, y + h * 0.08, w * 0.84, h * 0.84, w * 0.05);
    // The clip keeps the cloud inside the pane, and its preserving form leaves the pane's path in
    // place for the gradient fill. The restore must come before the bars, which cross the whole
    // frame.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    fillVertical(cr, y, colour("sky", {}), y + h, lighter(colour("sky", {}), 0.6));
    cloud(cr, x + w * 0.25, y + h * 0.4, w * 0.18);
    cairo_restore(cr);
    setColour(cr, Rgb{1, 1, 1});
    cairo_set_line_width(cr, w * 0.04);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_stroke(cr);
}

void sun(cairo_t* cr, double x, double y, double r) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fillOutlined(cr, colour("yellow", {}), r * 0.08);
}

void nursery(cairo_t* cr, double w, double h) {
    Rgb wall = colour("peach", {});
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, wall);
    cairo_fill(cr);
    for (int i = 0; i < 12; i += 2) {
        cairo_rectangle(cr, w * i / 12.0, 0, w / 12.0, h * 0.62);
        setColour(cr, lighter(wall, 0.35));
        cairo_fill(cr);
    }
    window(cr, w * 0.6, h * 0.08, w * 0.3, h * 0.2);
    roundedRect(cr, w * 0.08, h * 0.1, w * 0.2, h * 0.14, w * 0.02);
    fillOutlined(cr, Rgb{1, 1, 1}, w / 120);
    drawEmoji(cr, "🌈", w * 0.11, h * 0.12, w * 0.14, h * 0.1);
    roundedRect(cr, w * 0.05, h * 0.4, w * 0.26, h * 0.015, h * 0.007);
    fillOutlined(cr, colour("wood", {}), w / 300);
    const char* toys[] = {"🧸", "🪀", "🦆"};
    // Each box starts at 0.345 of the height and is 0.055 tall, so its bottom is at 0.4, the
    // shelf's top edge.
    for (int i = 0; i < 3; ++i)
        drawEmoji(cr, toys[i], w * (0.06 + 0.085 * i), h * 0.345, w * 0.07, h * 0.055);
    floorBoards(cr, w, h, h * 0.62, colour("wood", {}));
    // The rug is a unit circle under a stretched scale. The scale is undone before the outline is
    // drawn, or the pen would be stretched too; the path itself keeps its ellipse.
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.82);
    cairo_scale(cr, w * 0.42, h * 0.08);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillOutlined(cr, colour("lilac", {}), w / 150);
}

void bathroom(cairo_t* cr, double w, double h) {
    tiles(cr, 0, 0, w, h * 0.7, w / 8, colour("sky", {}));
    tiles(cr, 0, h * 0.7, w, h, w / 5, colour("teal", {}));
    // Covers the joint between wall and floor tiles, so it is drawn after both.
    cairo_rectangle(cr, 0, h * 0.69, w, h * 0.02);
    setColour(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, w * (0.1 + 0.15 * i), h * (0.2 + 0.07 * (i % 3)), w * 0.02, 0, 2 * M_PI);
        setColour(cr, Rgb{1, 1, 1}, 0.6);
        cairo_fill(cr);
    }
    // A shelf with a duck high on the wall; nothing that looks like a tool the child can use.
    roundedRect(cr, w * 0.06, h * 0.16, w * 0.2, h * 0.012, h * 0.006);
    fillOutlined(cr, Rgb{1, 1, 1}, w / 300);
    details(cr, w, h, {{"🦆", 0.11, 0.13, 0.09}});
}

void beach(cairo_t* cr, double w, double h) {
    sky(cr, w, h * 0.45, colour("sky", {}), lighter(colour("sky", {}), 0.6));
    sun(cr, w * 0.82, h * 0.1, w * 0.08);
    cloud(cr, w * 0.15, h * 0.12, w * 0.09);
    cloud(cr, w * 0.5, h * 0.2, w * 0.07);
    cairo_rectangle(cr, 0, h * 0.38, w, h * 0.14);
    fillVertical(cr, h * 0.38, colour("blue", {}), h * 0.52, colour("water", {}));
    // The shore's edge: each step adds a wave an eighth of the width long that rises, dips and
    // returns to 0.52 of the height, so the pieces meet. The first lies left of the picture. The
    // path then closes around the bottom corners.
    cairo_move_to(cr, 0, h * 0.52);
    for (int i = 0; i <= 8; ++i)
        cairo_curve_to(cr, w * (i - 0.5) / 8, h * 0.49, w * (i - 0.25) / 8, h * 0.55, w * i / 8.0,
                       h * 0.52);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.5, lighter(colour("sand", {}), 0.3), h, colour("sand", {}));
    Scatter dots{7};
    for (int i = 0; i < 60; ++i) {
        cairo_arc(cr, dots.next() * w, h * (0.56 + 0.44 * dots.next()), w * 0.004, 0, 2 * M_PI);
        setColour(cr, darker(colour("sand", {}), 0.25), 0.6);
        cairo_fill(cr);
    }
    details(cr, w, h,
            {{"🐚", 0.08, 0.93, 0.06},
             {"🦀", 0.9, 0.94, 0.07},
             {"⭐", 0.95, 0.86, 0.04},
             {"⛵", 0.3, 0.42, 0.07}});
}

// A pool seen from its side: sky, a tiled edge and the water from `surface` (a fraction
// of the height) down. Wide pictures get proportionally more clouds and ripples.
void pool(cairo_t* cr, double w, double h, double surface) {
    // The tiled edge is 0.08 of the height and sits just above the water: at height 1000 and a
    // surface of 0.3 it fills 220 to 300, as one row of square tiles.
    double edge = h * 0.08, top = h * surface;
    sky(cr, w, top - edge, colour("sky", {}), lighter(colour("sky", {}), 0.5));
    // Width over height, rounded, and at least 1: 3000 by 1000 gives 3, so six clouds and 54
    // ripples, while a tall picture gets two and 18. Their sizes follow the height and do not
    // stretch.
    int spans = std::max(1, static_cast<int>(w / h + 0.5));
    for (int i = 0; i < spans; ++i) {
        cloud(cr, w * (i + 0.2) / spans, (top - edge) * 0.3, h * 0.08);
        cloud(cr, w * (i + 0.7) / spans, (top - edge) * 0.2, h * 0.06);
    }
    tiles(cr, 0, top - edge, w, top, edge, lighter(colour("teal", {}), 0.4));
    cairo_rectangle(cr, 0, top, w, h - top);
    fillVertical(cr, top, colour("water", {}), h, colour("blue", {}));
    setColour(cr, Rgb{1, 1, 1}, 0.45);
    cairo_set_line_width(cr, h / 200);
    Scatter r{11};
    for (int i = 0; i < 18 * spans; ++i) {
        // Ripples start between 6 and 96 percent of the water's depth. Drawing y before x would
        // change the picture.
        double x = r.next() * w, y = top + (h - top) * (0.06 + 0.9 * r.next());
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + h * 0.03, y - h * 0.01, x + h * 0.06, y + h * 0.01, x + h * 0.09, y);
    }
    cairo_stroke(cr);
    drawEmoji(cr, "☀️", w - h * 0.2, (top - edge) * 0.1, h * 0.12, h * 0.12);
}

void night(cairo_t* cr, double w, double h) {
    sky(cr, w, h, colour("navy", {}), colour("purple", {}));
    Scatter s{3};
    for (int i = 0; i < 70; ++i) {
        cairo_arc(cr, s.next() * w, s.next() * h * 0.7, w * (0.002 + 0.004 * s.next()), 0,
                  2 * M_PI);
        setColour(cr, Rgb{1, 1, 0.85}, 0.85);
        cairo_fill(cr);
    }
    cairo_arc(cr, w * 0.8, h * 0.12, w * 0.07, 0, 2 * M_PI);
    setColour(cr, Rgb{1, 0.96, 0.75});
    cairo_fill(cr);
    // A second disc in the sky's top colour covers the right of the moon and leaves a crescent. It
    // must come after the moon.
    cairo_arc(cr, w * 0.835, h * 0.105, w * 0.06, 0, 2 * M_PI);
    setColour(cr, colour("navy", {}));
    cairo_fill(cr);
    floorBoards(cr, w, h, h * 0.72, darker(colour("wood", {}), 0.45));
}

void party(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, colour("lilac", {}));
    cairo_fill(cr);
    const char* flags[] = {"pink", "yellow", "mint", "sky", "peach"};
    for (int i = 0; i < 10; ++i) {
        double x = w * i / 10.0;
        cairo_move_to(cr, x, h * 0.04);
        cairo_line_to(cr, x + w / 10, h * 0.04);
        cairo_line_to(cr, x + w / 20, h * 0.1);
        cairo_close_path(cr);
        fillOutlined(cr, colour(flags[i % 5], {}), w / 300);
    }
    // Confetti stays between 0.12 and 0.62 of the height, below the flags and above the floor at
    // 0.68.
    Scatter s{5};
    for (int i = 0; i < 50; ++i) {
        cairo_arc(cr, s.next() * w, h * (0.12 + 0.5 * s.next()), w * 0.006, 0, 2 * M_PI);
        setColour(cr, colour(flags[i % 5], {}));
        cairo_fill(cr);
    }
    floorBoards(cr, w, h, h * 0.68, colour("wood", {}));
    details(cr, w, h,
            {{"🎈", 0.08, 0.22, 0.1},
             {"🎈", 0.92, 0.2, 0.1},
             {"🎂", 0.5, 0.6, 0.1},
             {"🎉", 0.16, 0.4, 0.07},
             {"🎊", 0.84, 0.4, 0.07}});
}

// A rounded hill from the left edge to the right edge of its span, filled to the bottom.
void hill(cairo_t* cr, double x0, double x1, double top, double h, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, h);
    // Both control points lie at `top`, yet the curve climbs just three quarters of the way there:
    // with height 1000 and `top` 550 the peak is at about 662.
    cairo_curve_to(cr, x0, top, x1, top, x1, h);
    cairo_close_path(cr);
    fillOutlined(cr, c, h / 300);
}

void title(cairo_t* cr, double w, double h) {
    sky(cr, w, h, colour("sky", {}), lighter(colour("pink", {}), 0.4));
    const char* bands[] = {"rose", "orange", "yellow", "mint", "blue", "lilac"};
    // Radii shrink by 0.04 of the width, the same as the pen, so the bands touch without a gap.
    // From pi to 2 pi is the upper half, as y grows downwards. The hills drawn later hide the
    // ends.
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, w * 0.5, h * 0.75, w * (0.62 - 0.04 * i), M_PI, 2 * M_PI);
        setColour(cr, colour(bands[i], {}), 0.8);
        cairo_set_line_width(cr, w * 0.04);
        cairo_stroke(cr);
    }
    cloud(cr, w * 0.05, h * 0.3, w * 0.1);
    cloud(cr, w * 0.78, h * 0.35, w * 0.09);
    hill(cr, -w * 0.4, w * 0.7, h * 0.55, h, colour("mint", {}));
    hill(cr, w * 0.3, w * 1.4, h * 0.58, h, colour("green", {}));
    Scatter flowers{13};
    for (int i = 0; i < 14; ++i) {
        double x = flowers.next() * w, y = h * (0.86 + 0.12 * flowers.next());
        drawEmoji(cr, i % 2 ? "🌼" : "🌷", x - w * 0.02, y - w * 0.02, w * 0.04, w * 0.04);
    }
}

void levels(cairo_t* cr, double w, double h) {
    sky(cr, w, h, lighter(colour("lilac", {}), 0.3), lighter(colour("sky", {}), 0.3));
    Scatter s{9};
    for (int i = 0; i < 40; ++i) {
        // Each circle takes its numbers in the order x, y, radius. They are filled one by one, so
        // overlaps look denser.
        double x = s.next() * w, y = s.next() * h, r = w * (0.01 + 0.02 * s.next());
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColour(cr, Rgb{1, 1, 1}, 0.35);
        cairo_fill(cr);
    }
    cloud(cr, w * 0.1, h * 0.95, w * 0.12);
    cloud(cr, w * 0.7, h * 0.97, w * 0.14);
}

void kitchen(cairo_t* cr, double w, double h) {
    tiles(cr, 0, 0, w, h * 0.55, w / 10, colour("mint", {}));
    window(cr, w * 0.35, h * 0.06, w * 0.3, h * 0.18);
    floorBoards(cr, w, h, h * 0.55, colour("wood", {}));
    details(cr, w, h, {{"🕰️", 0.12, 0.1, 0.11}, {"🪴", 0.88, 0.49, 0.12}});
}

// A papered wall: a colour with one of five repeating patterns in a lighter tint.
void wallpaper(cairo_t* cr, double w, double h, Rgb c, int pattern) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, c);
    cairo_fill(cr);
    Rgb light = lighter(c, 0.45);
    double step = w / 8;
    const char* motifs[] = {"", "", "❤️", "⭐", "☁️"};
    for (double y = step / 2; y < h; y += step) {
        for (double x = step / 2; x < w; x += step) {
            // Odd rows move half a step to the right: at a width of 800, the row at y = 150 has
            // index 1 and shifts by 50.
            bool odd = static_cast<int>(y / step) % 2;
            double cx = x + (odd ? step / 2 : 0);
            if (pattern == 0) {
                cairo_rectangle(cr, x - step / 4, 0, step / 2, h);
            } else if (pattern == 1) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, y, step * 0.12, 0, 2 * M_PI);
            } else {
                cairo_save(cr);
                cairo_push_group(cr);
                drawEmoji(cr, motifs[pattern], cx - step * 0.18, y - step * 0.18, step * 0.36,
                          step * 0.36);
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, 0.35);
                cairo_restore(cr);
            }
        }
        if (pattern == 0) break;  // stripes run the full height at once
    }
    // Fills the stripes or dots gathered by the loop in one go; the emoji patterns are already
    // painted there.
    setColour(cr, light, 0.6);
    cairo_fill(cr);
}

void plain(cairo_t* cr, double w, double h, Rgb c) {
    sky(cr, w, h, lighter(c, 0.4), c);
}

}  // namespace

void drawScene(const Entry& e, cairo_t* cr) {
    // Scenes that need nothing but their size; pool and wall take extra parameters and are handled
    // below, and any other name gets a plain gradient.
    static const std::map<std::string, std::function<void(cairo_t*, double, double)>> scenes = {
        {"nursery", nursery}, {"bathroom", bathroom}, {"beach", beach},   {"night", night},
        {"party", party},     {"title", title},       {"levels", levels}, {"kitchen", kitchen},
    };
    double w = e.width, h = e.height;
    // An overlay scene (the night falling over a lit room) is drawn see-through.
    double alpha = e.number("alpha", 1.0);
    // The scene is drawn at full strength into a group and blended as a whole, or its overlapping
    // parts would show through one another. The same test must guard the pop below.
    if (alpha < 1.0) cairo_push_group(cr);
    auto it = scenes.find(e.param("scene"));
    if (it != scenes.end())
        it->second(cr, w, h);
    else if (e.param("scene") == "pool")
        pool(cr, w, h, e.number("surface", 0.3));
    else if (e.param("scene") == "wall")
        wallpaper(cr, w, h, colour(e.param("c", "peach"), Rgb{1, 0.8, 0.66}),
                  static_cast<int>(e.number("pattern", 0)) % 5);
    else
        plain(cr, w, h, colour(e.param("c", "sky"), Rgb{0.67, 0.85, 1.0}));
    if (alpha < 1.0) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    // Added after the blending, so the emoji and the text keep their full strength.
    std::string deco = e.param("e");
    if (!deco.empty()) {
        // The size is a share of the shorter side and (ex, ey) is the centre: on 1000 by 500 the
        // defaults give 200 at (400, 150).
        double s = e.number("esize", 0.4) * std::min(w, h);
        drawEmoji(cr, deco, w * e.number("ex", 0.5) - s / 2, h * e.number("ey", 0.5) - s / 2, s, s);
    }
    std::string text = e.param("text");
    if (!text.empty())
        drawText(cr, text, "Liberation Sans", w * 0.1, h * 0.72, w * 0.8, h * 0.12,
                 colour("rose", {}));
}

}  // namespace assetgen
