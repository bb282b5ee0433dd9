#pragma once
// Packs the attachments' pictures into one page image and writes the page and
// its text atlas (the older libgdx layout: xy / size / orig / offset).
#include "tools/skelgen/Rig.h"

#include <filesystem>
#include <string>
#include <vector>

namespace skelgen {

struct PlacedRegion {
    const Attachment* attachment = nullptr;
    int x = 0, y = 0;  // top-left corner in the page, pixels
};

struct PackedPage {
    int width = 0, height = 0;
    std::vector<PlacedRegion> regions;
};

PackedPage packPage(const std::vector<Attachment>& attachments);
std::string atlasText(const PackedPage& page, const std::string& imageName);
// False with `error` set when the image cannot be drawn or written.
bool writePageImage(const PackedPage& page, const std::filesystem::path& file, std::string& error);

}  // namespace skelgen
