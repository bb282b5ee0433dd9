/*
 * Lays out the pack's finished images as labelled thumbnails, one PNG sheet per group. Entries
 * whose kind yields an image are sorted into groups first; each group then becomes a grid of fixed
 * cells, filled row by row, with drawCell placing the checkerboard, the scaled picture and its
 * caption. The images are read back from the pack directory, so they must have been written before
 * this runs.
 */
#include "tools/assetgen/lib/ContactSheet.h"

#include "tools/assetgen/lib/Draw.h"
#include "tools/assetgen/lib/Kinds.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <map>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Pixels, except for the column count. A cell is kCell wide, but rows are kCell + 20 apart to make
// room for the caption.
const int kCell = 180, kThumb = 150, kColumns = 8;

void caption(cairo_t* cr, const std::string& text, double x, double y) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string("Liberation Sans 8");
    pango_layout_set_font_description(layout, desc);
    // Pango measures in its own units, hence PANGO_SCALE. The 6 pixels taken off are the 3-pixel
    // margin on either side, and a longer name loses its middle, so its start and extension stay
    // readable.
    pango_layout_set_width(layout, (kCell - 6) * PANGO_SCALE);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_MIDDLE);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_move_to(cr, x + 3, y);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(desc);
    g_object_unref(layout);
}

// A checkerboard shows where an image is transparent.
void checker(cairo_t* cr, double x, double y) {
    for (int i = 0; i < kThumb / 15; ++i)
        for (int j = 0; j < kThumb / 15; ++j) {
            cairo_rectangle(cr, x + i * 15, y + j * 15, 15, 15);
            double v = ((i + j) % 2) ? 0.86 : 0.95;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_fill(cr);
        }
}

void drawCell(cairo_t* cr, const fs::path& file, const std::string& name, double x, double y) {
    checker(cr, x + (kCell - kThumb) / 2.0, y + 4);
    cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
    // An unreadable file gives an error surface, not null, so the cell keeps its checkerboard and
    // caption and the gap shows on the sheet.
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        // The smaller ratio keeps the proportions, and small images are enlarged: 50x100 gets s =
        // 1.5 and is drawn 75x150, centred in the thumbnail square.
        double s = std::min(kThumb / w, kThumb / h);
        cairo_save(cr);
        cairo_translate(cr, x + (kCell - w * s) / 2, y + 4 + (kThumb - h * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(img);
    caption(cr, name, x, y + kThumb + 8);
}

}  // namespace

int writeContactSheets(const std::vector<Entry>& entries, const fs::path& packDir,
                       const fs::path& outDir, std::string& error) {
    // The groups point into entries, which must stay unchanged until the sheets are done. The map
    // also puts the sheets in name order.
    std::map<std::string, std::vector<const Entry*>> groups;
    for (const Entry& e : entries) {
        KindInfo info{};
        if (lookupKind(e.kind, info) && info.output == Output::Image)
            groups[e.group.empty() ? "other" : e.group].push_back(&e);
    }
    fs::create_directories(outDir);
    int written = 0;
    for (const auto& [group, list] : groups) {
        // Rounds up, so 9 images take (9 + 7) / 8 = 2 rows.
        int rows = (static_cast<int>(list.size()) + kColumns - 1) / kColumns;
        cairo_surface_t* sheet =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCell, rows * (kCell + 20));
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (size_t i = 0; i < list.size(); ++i)
            drawCell(cr, packDir / list[i]->name, list[i]->name, (i % kColumns) * kCell,
                     (i / kColumns) * (kCell + 20));
        cairo_destroy(cr);
        std::string file = group;
        std::replace(file.begin(), file.end(), ' ', '_');
        cairo_status_t status =
            cairo_surface_write_to_png(sheet, (outDir / (file + ".png")).c_str());
        cairo_surface_destroy(sheet);
        // The first failed write ends the run; sheets already written stay on disk.
        if (status != CAIRO_STATUS_SUCCESS) {
            error = "contact sheet " + group + ": " + cairo_status_to_string(status);
            return -1;
        }
        ++written;
    }
    return written;
}

}  // namespace assetgen
