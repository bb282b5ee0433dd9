#pragma once
// The text texture atlas that comes with a skeleton: pages (image files) and
// the named regions packed into them. Both the older property names
// (xy/size/orig/offset) and the newer ones (bounds/offsets) are read.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::skel {

struct AtlasPage {
    std::string name;  // image file, relative to the atlas file's folder
    int width = 0, height = 0;
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    // Where the region sits in the page image (pixels, origin top-left). width
    // and height are the region's own, before the packer turned it.
    int x = 0, y = 0, width = 0, height = 0;
    // 90: stored turned a quarter turn counter-clockwise, so it takes height x
    // width pixels in the page.
    int degrees = 0;
    // Whitespace the packer stripped: the original image size and where the
    // packed part sits in it (from the original's bottom-left corner).
    int offsetX = 0, offsetY = 0, originalWidth = 0, originalHeight = 0;
    int index = -1;
};

struct Atlas {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;
    std::map<std::string, int, std::less<>> regionIndex;  // the first region of each name

    const AtlasRegion* findRegion(std::string_view name) const;
};

struct AtlasReadResult {
    std::optional<Atlas> atlas;
    std::string error;
};

constexpr std::size_t kMaxAtlasFileBytes = 4u << 20;

AtlasReadResult readAtlas(std::string_view text);

}  // namespace eng::skel
