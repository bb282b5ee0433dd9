#pragma once
// Writes the generators' pictures as PNG files that are quick to decode. The
// pixels and chunks are cairo's own (cairo writes, this re-encodes its rows
// untouched); only the encoding differs: no row filters and a light zlib
// level. Flat cartoon art compresses about as well that way, and the game
// decodes such files several times faster than cairo's adaptively filtered,
// harder-compressed ones.
#include <cairo.h>

#include <filesystem>
#include <string>

namespace pngfile {

// False with `error` set when the surface cannot be encoded or written.
bool write(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error);

// The same re-encoding of PNG bytes already made; empty when they do not read.
std::string reencoded(const std::string& png);

}  // namespace pngfile
