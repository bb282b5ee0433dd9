/*
 * Packs the attachments' pictures onto one page of fixed width, then writes that layout as atlas
 * text and as a PNG. packPage has to run first: the other two functions read the same placed
 * regions, so text and image agree as long as both get the same page. The regions point at the
 * caller's attachments, which must stay alive and in place until both outputs are written.
 */
#include "tools/skelgen/AtlasPage.h"

#include "tools/pngfile/PngFile.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace skelgen {
namespace {

constexpr int kPageWidth = 1024;
constexpr int kPadding = 2;  // keeps linear filtering from bleeding neighbours in

// Integer division drops the remainder: 134 becomes 137 / 4 * 4 = 136, and 136 stays 136.
int roundUpToFour(int v) {
    return (v + 3) / 4 * 4;
}

}  // namespace

PackedPage packPage(const std::vector<Attachment>& attachments) {
    std::vector<const Attachment*> order;
    for (const Attachment& a : attachments) order.push_back(&a);
    // Tallest first fills shelves evenly; the name breaks ties so the layout
    // never depends on the order the rig was built in.
    std::stable_sort(order.begin(), order.end(), [](const Attachment* a, const Attachment* b) {
        if (a->picture.height != b->picture.height) return a->picture.height > b->picture.height;
        return a->name < b->name;
    });
    PackedPage page;
    page.width = kPageWidth;
    // x and y are the next free corner, and shelf is the height of the tallest picture in the
    // current row.
    int x = kPadding, y = kPadding, shelf = 0;
    for (const Attachment* a : order) {
        // Room for the right-hand padding is part of the test, so a picture can be at most 1020
        // wide: 2 + 1020 + 2 = 1024.
        if (x + a->picture.width + kPadding > kPageWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        page.regions.push_back({a, x, y});
        x += a->picture.width + kPadding;
        shelf = std::max(shelf, a->picture.height);
    }
    // The last shelf has not been added to y yet. With no attachments this gives 2 + 0 + 2 = 4, so
    // the page never has zero height.
    page.height = roundUpToFour(y + shelf + kPadding);
    return page;
}

std::string atlasText(const PackedPage& page, const std::string& imageName) {
    std::ostringstream out;
    out << "\n" << imageName << "\n";
    out << "size: " << page.width << "," << page.height << "\n";
    out << "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const PlacedRegion& r : page.regions) {
        const Picture& p = r.attachment->picture;
        out << r.attachment->name << "\n";
        out << "  rotate: false\n";
        out << "  xy: " << r.x << ", " << r.y << "\n";
        out << "  size: " << p.width << ", " << p.height << "\n";
        // Pictures are placed untrimmed and unrotated, so the original size equals the packed one
        // and the offset is zero.
        out << "  orig: " << p.width << ", " << p.height << "\n";
        out << "  offset: 0, 0\n";
        out << "  index: -1\n";
    }
    return out.str();
}

bool writePageImage(const PackedPage& page, const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height),
        cairo_surface_destroy);
    // cairo returns an error surface rather than null when creation fails, so the status has to be
    // asked for.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot make a " + std::to_string(page.width) + "x" + std::to_string(page.height) +
                " page image";
        return false;
    }
    // Declared after the surface, so the context is destroyed before it.
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    for (const PlacedRegion& r : page.regions) {
        const Picture& p = r.attachment->picture;
        cairo_save(cr.get());
        // The clip is set in page coordinates, before the translate, and stops a picture from
        // painting over the padding or its neighbours. After the translate, each picture draws as
        // if its corner were (0, 0); the restore undoes both for the next one.
        cairo_rectangle(cr.get(), r.x, r.y, p.width, p.height);
        cairo_clip(cr.get());
        cairo_translate(cr.get(), r.x, r.y);
        p.draw(cr.get());
        cairo_restore(cr.get());
    }
    cairo_surface_flush(surface.get());
    return pngfile::write(surface.get(), file, error);
}

}  // namespace skelgen
