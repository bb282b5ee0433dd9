#pragma once
// What a drawn shape gets: the cairo context over its box, the outline width,
// colour and opacity of its manifest entry, and the entry for its own parameters.
#include "tools/assetgen/lib/Draw.h"
#include "tools/assetgen/lib/Manifest.h"

namespace assetgen {

struct Box {
    cairo_t* cr;
    double w, h, line;
    Rgb c;
    double alpha;
    const Entry& entry;
};

// An ellipse path (a new sub-path) centred on (cx, cy).
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// The care level's pieces (CareShapes.cpp).
void noseBubble(const Box& b);
void powderBottle(const Box& b);
void diaperFlap(const Box& b);
void diaperPad(const Box& b);

}  // namespace assetgen
