// Reads any bytes as a texture atlas and places every region it finds.
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionGeometry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    auto read = eng::skel::readAtlas(text);
    if (!read.atlas) return 0;
    eng::skel::Bone bone;
    eng::skel::RegionAttachment attachment;
    attachment.width = 10;
    attachment.height = 10;
    for (const auto& region : read.atlas->regions) {
        // A region's page is an index into pages, so with two pages only 0 and 1 pass; the trap
        // ends the run as a crash.
        if (region.page < 0 || region.page >= static_cast<int>(read.atlas->pages.size())) {
            __builtin_trap();
        }
        // The results are dropped: the calls only put whatever values the atlas text held through
        // the geometry code.
        eng::skel::storedOrder(eng::skel::regionCorners(bone, attachment, &region), region);
        eng::skel::regionSource(region);
    }
    return 0;
}
