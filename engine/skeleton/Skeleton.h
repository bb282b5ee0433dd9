#pragma once
// One posed instance of skeleton data: each bone's local values and world
// transform, each slot's colour and attachment, and the draw order. World
// coordinates are the skeleton's own space, y up, rotations counter-clockwise.
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace eng::skel {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // World transform: a point (px, py) in the bone's space is at
    // (a px + b py + worldX, c px + d py + worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    float worldScaleX() const;
    float worldScaleY() const;
    float worldRotationX() const;  // degrees, counter-clockwise
};

struct Slot {
    const SlotData* data = nullptr;
    RgbaColor color;
    const RegionAttachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indices, first drawn first.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    const Bone* findBone(std::string_view name) const;
    // Shows the named attachment of the slot's skin entry, or none.
    void setAttachment(int slot, std::optional<std::string_view> name);

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
};

}  // namespace eng::skel
