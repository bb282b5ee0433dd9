/*
 * Wraps cairo, pango and fontconfig in the few drawing steps the image code is built from. Colours
 * are looked up by name, number or hex code, shape helpers lay down a path that the fill helpers
 * then paint and clear, and emoji and text share one routine that measures the glyphs and scales
 * them into a box. The font queries let callers find out beforehand whether a text can be drawn.
 * Apart from the constant colour tables, state lives in the cairo context passed in, so the order
 * of path, colour and fill calls matters.
 */
#include "tools/assetgen/lib/Draw.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace assetgen {

Rgb colour(const std::string& spec, Rgb fallback) {
    static const std::map<std::string, Rgb> palette = {
        {"pink", {1.0, 0.74, 0.82}},  {"rose", {0.98, 0.56, 0.68}},  {"sky", {0.67, 0.85, 1.0}},
        {"blue", {0.45, 0.68, 0.95}}, {"navy", {0.16, 0.2, 0.42}},   {"mint", {0.66, 0.93, 0.8}},
        {"green", {0.52, 0.82, 0.5}}, {"yellow", {1.0, 0.9, 0.5}},   {"lilac", {0.8, 0.72, 0.95}},
        {"peach", {1.0, 0.8, 0.66}},  {"cream", {1.0, 0.97, 0.88}},  {"sand", {0.96, 0.86, 0.62}},
        {"white", {1.0, 1.0, 1.0}},   {"brown", {0.62, 0.44, 0.3}},  {"grey", {0.78, 0.8, 0.84}},
        {"red", {0.95, 0.42, 0.42}},  {"orange", {1.0, 0.68, 0.38}}, {"skin", {1.0, 0.86, 0.74}},
        {"wood", {0.86, 0.68, 0.48}}, {"water", {0.5, 0.8, 0.97}},   {"black", {0.2, 0.18, 0.22}},
        {"teal", {0.4, 0.8, 0.8}},    {"gold", {1.0, 0.8, 0.3}},     {"purple", {0.62, 0.48, 0.86}},
    };
    auto it = palette.find(spec);
    if (it != palette.end()) return it->second;
    // A bare number picks from a rainbow, so a numbered series gets distinct colours.
    static const char* const rainbow[] = {"pink",   "sky", "mint",  "yellow", "lilac",
                                          "orange", "red", "green", "blue",   "purple"};
    // The last digit picks the colour, so "3" and "13" both give yellow and the series repeats
    // after ten. An empty spec must be kept out, because find_first_not_of returns npos for it
    // too.
    if (!spec.empty() && spec.find_first_not_of("0123456789") == std::string::npos)
        return palette.at(rainbow[std::stoul(spec) % 10]);
    unsigned r = 0, g = 0, b = 0;
    // Both the length and the count of three parsed pairs are checked, so a short or partly
    // hexadecimal code gets the fallback. "#ff8000" gives 1, 0.502, 0.
    if (spec.size() == 7 && spec[0] == '#' &&
        std::sscanf(spec.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3)
        return Rgb{r / 255.0, g / 255.0, b / 255.0};
    return fallback;
}

// Linear per channel: t = 0 gives a, t = 1 gives b. t is not clamped, so callers keep it within 0
// to 1.
Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half a side would make the corner arcs overlap. Because of this limit callers
    // can pass h / 2, or more, to get fully round ends.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo would draw a line from the current point to the first arc. The
    // rectangle is added to the current path, which is not cleared here.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, double line, double alpha) {
    setColour(cr, fill, alpha);
    // The fill has to keep the path for the outline that follows. The stroke is centred on the
    // edge, so half of line lies outside the shape and callers inset their shapes to keep it
    // within the image.
    cairo_fill_preserve(cr);
    if (line > 0) {
        setColour(cr, darker(fill), alpha);
        cairo_set_line_width(cr, line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        // With no stroke to consume it, the path is dropped here, so that it does not leak into
        // the next shape.
        cairo_new_path(cr);
    }
}

void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    // The context holds its own reference to the pattern, so ours can be released after the fill.
    // Above y0 and below y1 the end colours carry on.
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

namespace {

// Lays `text` out in `family` at a large size and draws it scaled into the box.
void drawFitted(cairo_t* cr, const std::string& text, const std::string& family, bool bold,
                double x, double y, double w, double h, const Rgb* fill) {
    if (text.empty() || w <= 0 || h <= 0) return;
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family.c_str());
    pango_font_description_set_absolute_size(desc, 128 * PANGO_SCALE);
    if (bold) pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Blank text such as a space has no ink, and scaling by its size would divide by zero.
    if (ink.width > 0 && ink.height > 0) {
        // Fits the ink, not the logical box, whose spacing would leave the glyphs small and off
        // centre. Ink of 200x100 in a 100x100 box gets s = 0.5 and starts 25 below the top.
        double s = std::min(w / ink.width, h / ink.height);
        cairo_save(cr);
        cairo_translate(cr, x + (w - ink.width * s) / 2, y + (h - ink.height * s) / 2);
        cairo_scale(cr, s, s);
        // Moves the ink's own corner to the origin, since glyphs rarely start exactly at the
        // layout's origin.
        cairo_move_to(cr, -ink.x, -ink.y);
        if (fill) {
            pango_cairo_layout_path(cr, layout);
            cairo_set_source_rgb(cr, 1, 1, 1);
            // Widths are in layout units and shrink with the text. Half of each stroke lies
            // outside the glyph, so 18 and then 6 leave white out to 9 and a dark edge out to 3;
            // the order matters, as each step covers part of the one before.
            cairo_set_line_width(cr, 18);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            setColour(cr, darker(*fill, 0.5));
            cairo_set_line_width(cr, 6);
            cairo_stroke_preserve(cr);
            setColour(cr, *fill);
            cairo_fill(cr);
        } else {
            // Colour glyphs carry their own pixels and would lose them as a path, so emoji are
            // shown directly.
            pango_cairo_show_layout(cr, layout);
        }
        cairo_restore(cr);
    }
    pango_font_description_free(desc);
    g_object_unref(layout);
    cairo_new_path(cr);
}

}  // namespace

void drawEmoji(cairo_t* cr, const std::string& emoji, double x, double y, double w, double h) {
    drawFitted(cr, emoji, "Noto Color Emoji", false, x, y, w, h, nullptr);
}

void drawText(cairo_t* cr, const std::string& text, const std::string& family, double x, double y,
              double w, double h, Rgb fill) {
    // The halo is wider than the glyph stroke, so leave it room inside the box.
    double m = std::min(w, h) * 0.06;
    drawFitted(cr, text, family, true, x + m, y + m, w - 2 * m, h - 2 * m, &fill);
}

bool glyphsAvailable(const std::string& text, const std::string& family) {
    // Pango needs a context to lay out text; nothing is drawn, so one pixel is enough.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family.c_str());
    pango_font_description_set_absolute_size(desc, 32 * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    bool all = pango_layout_get_unknown_glyphs_count(layout) == 0;
    pango_font_description_free(desc);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return all;
}

void releaseThreadFonts() {
    // Pango keeps a default font map per thread and makes a new one if the thread draws text
    // again.
    pango_cairo_font_map_set_default(nullptr);
}

bool fontInstalled(const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
    // Listing returns only fonts that match the family, whereas a fontconfig match would offer the
    // nearest substitute and make any name look installed.
    FcFontSet* fonts = FcFontList(nullptr, pattern, os);
    bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace assetgen
