#include "tools/skelgen/Art.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace skelgen {

Picture facePicture(Face face, int pixels) {
    return {pixels, pixels, [face, pixels](cairo_t* cr) {
                std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(
                    pango_cairo_create_layout(cr), g_object_unref);
                std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> font(
                    pango_font_description_from_string("Noto Color Emoji"),
                    pango_font_description_free);
                pango_font_description_set_absolute_size(font.get(), pixels * PANGO_SCALE);
                pango_layout_set_font_description(layout.get(), font.get());
                pango_layout_set_text(layout.get(), faceEmoji(face), -1);
                PangoRectangle logical;
                pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
                // Fit the glyph's cell, not its ink, into the square: every
                // emoji has the same cell, so the faces line up when the slot
                // swaps them even where tears or snores stick out.
                double fit = std::min(static_cast<double>(pixels) / std::max(logical.width, 1),
                                      static_cast<double>(pixels) / std::max(logical.height, 1));
                cairo_translate(cr, pixels / 2.0, pixels / 2.0);
                cairo_scale(cr, fit, fit);
                cairo_translate(cr, -(logical.x + logical.width / 2.0),
                                -(logical.y + logical.height / 2.0));
                pango_cairo_show_layout(cr, layout.get());
            }};
}

}  // namespace skelgen
