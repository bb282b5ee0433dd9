/*
 * Computes where a region attachment's image lands in skeleton space and which page pixels fill
 * it. Corners start as a rectangle around the attachment's origin, go through the attachment's own
 * transform, then through the bone's world matrix, so the skeleton's world transforms must be up
 * to date first. The same corner order, counter-clockwise from bottom-left, links the functions.
 */
#include "engine/skeleton/RegionGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {
namespace {
constexpr float kRadians = 3.14159265358979f / 180.0f;
}

std::array<Vec2, 4> regionCorners(const Bone& bone, const RegionAttachment& attachment,
                                  const AtlasRegion* region) {
    float left = -attachment.width / 2, bottom = -attachment.height / 2;
    float right = -left, top = -bottom;
    if (region && region->originalWidth > 0 && region->originalHeight > 0) {
        // Put back the whitespace the packer stripped.
        float sx = attachment.width / static_cast<float>(region->originalWidth);
        float sy = attachment.height / static_cast<float>(region->originalHeight);
        // With attachment width 100, original width 50, offset 5 and packed width 40, sx is 2, so
        // left goes from -50 to -40 and right becomes 40. The right and top edges build on the
        // moved left and bottom, so the order matters.
        left += static_cast<float>(region->offsetX) * sx;
        bottom += static_cast<float>(region->offsetY) * sy;
        right = left + static_cast<float>(region->width) * sx;
        top = bottom + static_cast<float>(region->height) * sy;
    }
    float cosine = std::cos(attachment.rotation * kRadians);
    float sine = std::sin(attachment.rotation * kRadians);
    std::array<Vec2, 4> corners = {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top},
                                   Vec2{left, top}};
    for (Vec2& p : corners) {
        // Scaling comes before the turn, so it acts along the image's own axes.
        float x = p.x * attachment.scaleX, y = p.y * attachment.scaleY;
        // Attachment space to bone space, then bone space to skeleton space.
        float bx = x * cosine - y * sine + attachment.x;
        float by = x * sine + y * cosine + attachment.y;
        p = {bone.a * bx + bone.b * by + bone.worldX, bone.c * bx + bone.d * by + bone.worldY};
    }
    return corners;
}

Rect regionSource(const AtlasRegion& region) {
    bool turned = region.degrees == 90 || region.degrees == 270;
    return {static_cast<float>(region.x), static_cast<float>(region.y),
            static_cast<float>(turned ? region.height : region.width),
            static_cast<float>(turned ? region.width : region.height)};
}

std::array<Vec2, 4> storedOrder(const std::array<Vec2, 4>& corners, const AtlasRegion& region) {
    // Turning the image a quarter counter-clockwise moves its top-left corner
    // to the stored bottom-left, and so on round.
    int shift = 4 - (region.degrees / 90) % 4;
    std::array<Vec2, 4> out;
    // At 90 degrees shift is 3, so out[0] is corners[3], the top-left. At 0 shift is 4, and the
    // modulo leaves the order as it was.
    for (int k = 0; k < 4; ++k) out[k] = corners[(k + shift) % 4];
    return out;
}

Rect poseBounds(const Skeleton& skeleton,
                const std::function<const AtlasRegion*(const RegionAttachment&)>& regionOf) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Slot& slot : skeleton.slots()) {
        if (!slot.attachment) continue;
        const Bone& bone = skeleton.bones()[slot.data->bone];
        for (Vec2 p : regionCorners(bone, *slot.attachment, regionOf(*slot.attachment))) {
            // The first corner seeds the box; starting from the zeros would stretch it to include
            // the origin.
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng::skel
