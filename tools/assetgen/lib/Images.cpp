/*
 * Paints one manifest entry as a picture of the size it asks for. renderImage creates the surface
 * and checks the outcome, while drawImage picks a painter by the entry's kind; the painters read
 * their options as parameters with defaults and build on the shared shape, emoji and text helpers.
 * A missing font or emoji glyph leads to a plainer picture and a warning, whereas an unknown kind
 * or a cairo failure is an error and yields no surface.
 */
#include "tools/assetgen/lib/Images.h"

#include "tools/assetgen/lib/Draw.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

const char* const kUiFont = "Liberation Sans";

double lineFor(double w, double h) {
    // Outlines grow with the shorter side but stay visible on small images: 200x300 gets 7, while
    // 40x100 would get 1.4 and is raised to 2.
    return std::max(2.0, std::min(w, h) * 0.035);
}

// Draws `e`'s glyphs; with "tint=" they take that colour's hue, keeping their shading.
void drawGlyphs(const Entry& e, cairo_t* cr, const std::string& glyphs, double x, double y,
                double w, double h) {
    std::string tint = e.param("tint");
    if (tint.empty()) {
        drawEmoji(cr, glyphs, x, y, w, h);
        return;
    }
    // The glyphs go into a group of their own because they are needed twice, as the picture to
    // recolour and as the mask that trims it.
    cairo_push_group(cr);
    drawEmoji(cr, glyphs, x, y, w, h);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    cairo_push_group(cr);
    cairo_set_source(cr, shape);
    cairo_paint(cr);
    // Takes the hue from the tint and the saturation and lightness from the glyphs, so grey and
    // white parts keep their look.
    cairo_set_operator(cr, CAIRO_OPERATOR_HSL_HUE);
    setColour(cr, colour(tint, Rgb{1, 0.74, 0.82}));
    cairo_paint(cr);
    cairo_pattern_t* tinted = cairo_pop_group(cr);
    cairo_set_source(cr, tinted);
    // Painting the tint also covered the empty area around the glyphs; masking with their alpha
    // brings the transparency and soft edges back.
    cairo_mask(cr, shape);
    cairo_pattern_destroy(tinted);
    cairo_pattern_destroy(shape);
}

// Emoji, optionally mirrored, rotated, scaled, repeated, over a disc or with a badge.
void drawEmojiArt(const Entry& e, cairo_t* cr) {
    double w = e.width, h = e.height;
    std::string bg = e.param("bg");
    if (!bg.empty()) {
        double r = std::min(w, h) / 2 - lineFor(w, h);
        cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
        fillOutlined(cr, colour(bg, Rgb{1, 1, 1}), lineFor(w, h));
    }
    // On a disc the glyphs need a wider margin to stay clear of its round edge.
    double pad = e.number("pad", bg.empty() ? 0.03 : 0.2);
    double scale = e.number("scale", 1.0);
    int count = std::max(1, static_cast<int>(e.number("count", 1)));
    cairo_save(cr);
    // The origin moves to the image centre so that turning and mirroring happen around the middle;
    // dy is a fraction of the height.
    cairo_translate(cr, w / 2, h / 2 + e.number("dy", 0) * h);
    double turn = e.number("rot", 0) * M_PI / 180;
    cairo_rotate(cr, turn);
    // A turned glyph needs a smaller box to stay inside the image.
    if (turn != 0) scale /= std::abs(std::cos(turn)) + std::abs(std::sin(turn));
    // Coming after the rotation, the mirror acts on the glyph first, so a flipped picture still
    // turns the same way for the same rot.
    if (e.param("flip") == "h") cairo_scale(cr, -1, 1);
    if (e.param("flip") == "v") cairo_scale(cr, 1, -1);
    cairo_scale(cr, scale, scale);
    // Copies share the padded width: w = 200, pad = 0.2 and count = 2 give cells 60 wide, starting
    // at -60 and 0 from the centre.
    double cw = w * (1 - 2 * pad) / count, ch = h * (1 - 2 * pad);
    for (int i = 0; i < count; ++i) {
        // Alternate rows of a repeated emoji so a trail of steps reads as a walk.
        double off = count > 1 ? ((i % 2) ? -0.12 : 0.12) * ch : 0;
        drawGlyphs(e, cr, e.param("e", "⭐"), -w / 2 + w * pad + i * cw, -ch / 2 + off, cw, ch);
    }
    cairo_restore(cr);
    std::string badge = e.param("badge");
    // Drawn after the restore, so the badge stays upright in the lower right corner whatever the
    // main glyph does.
    if (!badge.empty()) drawEmoji(cr, badge, w * 0.55, h * 0.55, w * 0.42, h * 0.42);
}

void drawPanel(const Entry& e, cairo_t* cr) {
    double w = e.width, h = e.height, line = lineFor(w, h);
    Rgb c = colour(e.param("c", "cream"), Rgb{1, 0.97, 0.88});
    double r = e.number("r", 0.12) * std::min(w, h);
    // Inset by a full line width, because half the outline falls outside the path and would be cut
    // off at the image edge.
    roundedRect(cr, line, line, w - 2 * line, h - 2 * line, r);
    fillOutlined(cr, c, line, e.number("alpha", 1.0));
    // A lighter inner band gives the panel a soft, raised look.
    roundedRect(cr, line * 3, line * 3, w - 6 * line, (h - 6 * line) * 0.45, r * 0.8);
    setColour(cr, lighter(c, 0.45), 0.5 * e.number("alpha", 1.0));
    cairo_fill(cr);
    std::string icon = e.param("e");
    if (!icon.empty()) drawEmoji(cr, icon, w * 0.2, h * 0.2, w * 0.6, h * 0.6);
}

void drawButton(const Entry& e, cairo_t* cr) {
    double w = e.width, h = e.height, line = lineFor(w, h);
    Rgb c = colour(e.param("c", "sky"), Rgb{0.67, 0.85, 1.0});
    std::string shape = e.param("shape", "circle");
    // Used twice, for the body and for the clip of its shine, so both follow the same shape. A
    // shape other than circle or pill gets slightly rounded corners.
    auto outline = [&](double inset) {
        if (shape == "circle")
            cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - inset, 0, 2 * M_PI);
        else
            roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset,
                        shape == "pill" ? h / 2 : std::min(w, h) * 0.2);
    };
    outline(line);
    fillOutlined(cr, c, line);
    cairo_save(cr);
    outline(line * 2.5);
    // Keeps the shine, a plain rectangle, inside the button's rim. The clip would also cut off the
    // icon, so the restore must come before it.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, h * 0.45);
    setColour(cr, lighter(c, 0.6), 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    std::string icon = e.param("e");
    if (!icon.empty()) {
        // A circle leaves less room at the corners. At 100x100 its radius is 46.5; inset 0.22 puts
        // the icon box's corners 39.6 from the centre, while 0.16 would put them at 48.1, outside
        // the disc.
        double inset = shape == "circle" ? 0.22 : 0.16;
        drawEmoji(cr, icon, w * inset, h * inset, w * (1 - 2 * inset), h * (1 - 2 * inset));
    }
}

void drawBar(const Entry& e, cairo_t* cr) {
    double w = e.width, h = e.height, line = lineFor(w, h);
    Rgb c = colour(e.param("c", "pink"), Rgb{1, 0.74, 0.82});
    // The radius is cut to half the inner height, which rounds the ends fully: h = 40 with a line
    // of 2 gives 18.
    roundedRect(cr, line, line, w - 2 * line, h - 2 * line, h / 2);
    // The back is a paler trough with a thicker outline and no shine; any other part value draws
    // the filled bar.
    if (e.param("part") == "back") {
        fillOutlined(cr, lighter(c, 0.7), line * 1.5);
        return;
    }
    fillOutlined(cr, c, line * 0.8);
    roundedRect(cr, h * 0.3, h * 0.2, w - h * 0.6, h * 0.22, h * 0.11);
    setColour(cr, Rgb{1, 1, 1}, 0.5);
    cairo_fill(cr);
}

// A level card: a rounded frame, the activity's picture and the level number.
void drawTile(const Entry& e, cairo_t* cr) {
    double w = e.width, h = e.height, line = lineFor(w, h);
    Rgb c = colour(e.param("c", "sky"), Rgb{0.67, 0.85, 1.0});
    roundedRect(cr, line, line, w - 2 * line, h - 2 * line, w * 0.14);
    fillOutlined(cr, c, line * 1.4);
    roundedRect(cr, w * 0.1, h * 0.08, w * 0.8, h * 0.62, w * 0.1);
    fillOutlined(cr, lighter(c, 0.75), line * 0.6);
    drawEmoji(cr, e.param("e", "🎈"), w * 0.18, h * 0.12, w * 0.64, h * 0.54);
    // The number's disc spans 0.72 to 0.96 of the height, just below the picture frame, which ends
    // at 0.70.
    double numberTop = h * 0.72;
    cairo_arc(cr, w / 2, numberTop + h * 0.12, h * 0.12, 0, 2 * M_PI);
    fillOutlined(cr, Rgb{1, 1, 1}, line * 0.6);
    drawText(cr, e.param("n", "?"), kUiFont, w / 2 - h * 0.1, numberTop + h * 0.03, h * 0.2,
             h * 0.18, darker(c, 0.3));
}

// The game's title in one language's script; a plain badge when the font is missing.
void drawTitle(const Entry& e, cairo_t* cr, std::vector<std::string>& warnings) {
    double w = e.width, h = e.height, line = lineFor(w, h);
    std::string font = e.param("font", kUiFont);
    roundedRect(cr, line, h * 0.12, w - 2 * line, h * 0.76, h * 0.38);
    fillOutlined(cr, lighter(colour(e.param("c", "pink"), Rgb{1, 0.74, 0.82}), 0.5), line);
    drawEmoji(cr, "🍼", w * 0.02, h * 0.02, h * 0.4, h * 0.4);
    drawEmoji(cr, "🧸", w - h * 0.44, h * 0.56, h * 0.4, h * 0.4);
    // Checked before drawing the text, since pango would quietly use another font. The entry still
    // counts as drawn, and the warning reports the change.
    if (!fontInstalled(font)) {
        warnings.push_back(e.name + ": font '" + font +
                           "' is not installed, drawn without its title");
        cairo_arc(cr, w / 2, h / 2, h * 0.25, 0, 2 * M_PI);
        fillOutlined(cr, Rgb{1, 0.9, 0.5}, line);
        return;
    }
    // A long title reads larger on two lines: break at the space nearest its middle.
    std::string text = e.param("text", "?");
    // Positions are bytes, so letters outside ASCII weigh more than one. In "My Happy Baby Day"
    // the middle is 8 and the spaces are at 2, 8 and 13, so the break falls after "Happy"; on a
    // tie the earlier space wins.
    size_t middle = text.size() / 2, best = std::string::npos;
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
        if (best == std::string::npos || (at > middle ? at - middle : middle - at) <
                                             (best > middle ? best - middle : middle - best))
            best = at;
    // Titles of up to 12 bytes, or without a space, stay on one line.
    if (text.size() > 12 && best != std::string::npos) text[best] = '\n';
    drawText(cr, text, font, w * 0.1, h * 0.16, w * 0.8, h * 0.68,
             colour(e.param("ink", "#e8508a"), Rgb{0.91, 0.31, 0.54}));
}

}  // namespace

bool drawImage(const Entry& e, cairo_t* cr, std::vector<std::string>& warnings,
               std::string& error) {
    // Without the emoji font, or for a glyph it lacks, a plain disc stands in.
    std::string glyphs = e.param("e", "⭐");
    bool drawable =
        fontInstalled("Noto Color Emoji") && glyphsAvailable(glyphs, "Noto Color Emoji");
    if (e.kind == "emoji" && !drawable) {
        warnings.push_back(e.name + ": no emoji glyph for '" + glyphs + "', drawn as a plain disc");
        cairo_arc(cr, e.width / 2.0, e.height / 2.0, std::min(e.width, e.height) * 0.4, 0,
                  2 * M_PI);
        fillOutlined(cr, colour(e.param("tint", "yellow"), Rgb{1, 0.9, 0.5}), 3);
        return true;
    }
    if (e.kind == "emoji")
        drawEmojiArt(e, cr);
    else if (e.kind == "panel")
        drawPanel(e, cr);
    else if (e.kind == "button")
        drawButton(e, cr);
    else if (e.kind == "bar")
        drawBar(e, cr);
    else if (e.kind == "tile")
        drawTile(e, cr);
    else if (e.kind == "title")
        drawTitle(e, cr, warnings);
    else if (e.kind == "scene")
        drawScene(e, cr);
    else if (e.kind == "shape")
        return drawShape(e, cr, error);
    else if (e.kind != "hidden") {
        // A hidden entry passes through without drawing and so stays fully transparent; every
        // other unlisted kind is refused here.
        error = e.name + ": kind '" + e.kind + "' is not an image";
        return false;
    }
    return true;
}

// Returns a surface that the caller must destroy, or null with error set.
cairo_surface_t* renderImage(const Entry& e, std::vector<std::string>& warnings,
                             std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(surface);
    bool ok = drawImage(e, cr, warnings, error);
    // Cairo errors stick to the context, including a surface that could not be created, so one
    // check after drawing covers all the steps before it.
    if (ok && cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        error = e.name + ": " + cairo_status_to_string(cairo_status(cr));
        ok = false;
    }
    cairo_destroy(cr);
    if (!ok) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Finishes pending drawing so that the pixels can be read directly.
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace assetgen
