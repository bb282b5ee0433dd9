/*
 * Keeps a skeleton's current pose and turns it into world transforms. Bones and slots point into
 * the shared data for their fixed properties and hold the changing values themselves. The
 * setup-pose methods write local bone values and slot state, and updateWorldTransform then derives
 * the world matrices, so it has to run again after local bone values change.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <numeric>

namespace eng::skel {
namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;

// Row by row, a b over c d: the column (a, c) is where the x axis goes and (b, d) where the y axis
// goes.
struct Matrix {
    float a, b, c, d;

    Matrix operator*(const Matrix& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
};

Matrix localMatrix(const Bone& bone) {
    float rx = (bone.rotation + bone.shearX) * kRadians;
    // The y axis gets its own angle, 90 degrees on from x, so shear can tilt either axis alone.
    // Rotation 90 with unit scale and no shear gives a 0, b -1, c 1, d 0.
    float ry = (bone.rotation + 90 + bone.shearY) * kRadians;
    return {std::cos(rx) * bone.scaleX, std::cos(ry) * bone.scaleY, std::sin(rx) * bone.scaleX,
            std::sin(ry) * bone.scaleY};
}

// The turn of a matrix's x axis, as a rotation matrix.
Matrix turnOf(const Matrix& m) {
    float length = std::hypot(m.a, m.c);
    // An x axis scaled to zero has no direction, so it counts as unturned instead of dividing by
    // zero. For a 3 and c 4 the length is 5, giving cosine 0.6 and sine 0.8.
    float cosine = length > 0 ? m.a / length : 1, sine = length > 0 ? m.c / length : 0;
    return {cosine, -sine, sine, cosine};
}

Matrix transposed(const Matrix& m) {
    return {m.a, m.c, m.b, m.d};
}

// The part of the parent's world matrix a child takes, by its inherit mode.
// Most bones inherit normally, so the turn is only worked out for the others.
Matrix inherited(const Matrix& parent, Inherit mode) {
    switch (mode) {
        case Inherit::Normal:
            return parent;
        case Inherit::OnlyTranslation:
            return {1, 0, 0, 1};
        case Inherit::NoRotationOrReflection: {
            // A rotation's transpose is its inverse, so this lays the x axis along positive x and
            // keeps scale and shear. A mirrored parent then shows as a negative d, which the flip
            // below removes.
            Matrix unrotated = transposed(turnOf(parent)) * parent;
            if (unrotated.d < 0) {
                unrotated.b = -unrotated.b;
                unrotated.d = -unrotated.d;
            }
            return unrotated;
        }
        case Inherit::NoScale: {
            Matrix turn = turnOf(parent);
            // A negative determinant means the parent mirrors. A pure turn has lost that, so
            // negating the y column puts it back.
            if (parent.a * parent.d - parent.b * parent.c < 0) {
                turn.b = -turn.b;
                turn.d = -turn.d;
            }
            return turn;
        }
        case Inherit::NoScaleOrReflection:
            return turnOf(parent);
    }
    return parent;
}

}  // namespace

float Bone::worldScaleX() const {
    // A length is never negative, so mirroring does not show in the world scales.
    return std::hypot(a, c);
}
float Bone::worldScaleY() const {
    return std::hypot(b, d);
}
float Bone::worldRotationX() const {
    return std::atan2(c, a) / kRadians;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    // These pointers stay valid because data_ shares ownership of what they point into. They must
    // be set before the setup pose, which reads through them.
    for (std::size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones_) {
        const BoneData& d = *bone.data;
        bone.x = d.x;
        bone.y = d.y;
        bone.rotation = d.rotation;
        bone.scaleX = d.scaleX;
        bone.scaleY = d.scaleY;
        bone.shearX = d.shearX;
        bone.shearY = d.shearY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    // Draw order goes back to slot order: 0, 1, 2 and so on.
    std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.color = slot.data->color;
        slot.attachment = data_->findAttachment(static_cast<int>(i), slot.data->attachment);
    }
}

void Skeleton::updateWorldTransform() {
    // One pass is enough only if parents come before their children in the list; a child placed
    // earlier would use its parent's previous matrix.
    for (Bone& bone : bones_) {
        Matrix local = localMatrix(bone);
        if (bone.data->parent < 0) {
            bone.worldX = bone.x;
            bone.worldY = bone.y;
        } else {
            const Bone& parent = bones_[bone.data->parent];
            // The position takes the parent's full matrix whatever the inherit mode, which filters
            // only the axes. With a parent at (10, 0) turned 90 degrees, a child at (5, 0) lands
            // at (10, 5).
            bone.worldX = parent.a * bone.x + parent.b * bone.y + parent.worldX;
            bone.worldY = parent.c * bone.x + parent.d * bone.y + parent.worldY;
            local = inherited({parent.a, parent.b, parent.c, parent.d}, bone.data->inherit) * local;
        }
        bone.a = local.a;
        bone.b = local.b;
        bone.c = local.c;
        bone.d = local.d;
    }
}

const Bone* Skeleton::findBone(std::string_view name) const {
    int index = data_->findBone(name);
    return index < 0 ? nullptr : &bones_[index];
}

// No name clears the slot. The index is not checked, so it must be a valid slot.
void Skeleton::setAttachment(int slot, std::optional<std::string_view> name) {
    slots_[slot].attachment = name ? data_->findAttachment(slot, *name) : nullptr;
}

}  // namespace eng::skel
