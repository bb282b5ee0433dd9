#pragma once
// Cairo and pango helpers shared by every drawn image: the pastel palette, rounded
// outlined shapes, emoji and text fitted into a box.
#include <cairo.h>

#include <string>

namespace assetgen {

struct Rgb {
    double r, g, b;
};

// A palette name ("pink", "sky", ...) or "#rrggbb"; `fallback` for anything else.
Rgb colour(const std::string& spec, Rgb fallback);
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb darker(Rgb c, double t = 0.35) {
    return mix(c, Rgb{0.25, 0.2, 0.3}, t);
}
inline Rgb lighter(Rgb c, double t = 0.5) {
    return mix(c, Rgb{1, 1, 1}, t);
}
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path and strokes it with a darker outline of width `line`.
void fillOutlined(cairo_t* cr, Rgb fill, double line, double alpha = 1.0);
// A vertical gradient over (0, y0) - (0, y1) filling the current path.
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom);

// Draws `emoji` scaled to fit the box, centred, keeping its proportions.
void drawEmoji(cairo_t* cr, const std::string& emoji, double x, double y, double w, double h);
// Draws `text` in `family` (bold) fitted to the box, with a white halo outline.
void drawText(cairo_t* cr, const std::string& text, const std::string& family, double x, double y,
              double w, double h, Rgb fill);
// True when every character of `text` has a glyph in `family` (no fallback boxes).
bool glyphsAvailable(const std::string& text, const std::string& family);
// Frees the calling thread's font map; each worker thread calls it before it ends.
void releaseThreadFonts();
// True when fontconfig has a font of exactly this family.
bool fontInstalled(const std::string& family);

}  // namespace assetgen
