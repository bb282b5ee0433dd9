#pragma once
// Draws the image of one manifest entry and writes it as PNG.
#include "tools/assetgen/lib/Manifest.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

// Draws `e` onto a surface of its size. Missing fonts add a warning and fall back
// to a plain drawn shape. False, with `error`, when the entry cannot be drawn.
bool drawImage(const Entry& e, cairo_t* cr, std::vector<std::string>& warnings, std::string& error);

// The kinds drawn by their own files.
void drawScene(const Entry& e, cairo_t* cr);
bool drawShape(const Entry& e, cairo_t* cr, std::string& error);

// Draws `e` into a new surface; nullptr with `error` on failure.
cairo_surface_t* renderImage(const Entry& e, std::vector<std::string>& warnings,
                             std::string& error);

}  // namespace assetgen
