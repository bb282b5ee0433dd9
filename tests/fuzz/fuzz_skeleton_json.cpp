// Reads any bytes as a skeleton file; what reads is then posed through every
// animation, so the runtime meets the same hostile values as the reader.
#include "engine/skeleton/AnimationApply.h"
#include "engine/skeleton/RegionGeometry.h"
#include "engine/skeleton/SkeletonJson.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    auto read = eng::skel::readSkeletonJson(text);
    if (!read.data) return 0;
    auto data = std::make_shared<const eng::skel::SkeletonData>(std::move(*read.data));
    eng::skel::Skeleton skeleton(data);
    for (const auto& animation : data->animations) {
        for (float time : {0.0f, 0.37f, animation.duration, animation.duration * 1.5f + 0.1f}) {
            eng::skel::applyAnimation(animation, skeleton, time, time > animation.duration);
            skeleton.updateWorldTransform();
            eng::skel::poseBounds(skeleton, [](const auto&) { return nullptr; });
        }
    }
    return 0;
}
