/*
 * Builds the sprites that ride on the bath baby's bones from tables of bone, offset, scale and
 * rotation. build makes them all at once through ride: the dirt starts opaque, while the face
 * drops and bubbles start at opacity 0. The bath level then shows and rinses them by changing
 * their opacity, so build has to run before any getter or setFoamOpacity is used.
 */
#include "Classes/BathBoneSprites.h"

#include "Classes/BoneSprite.h"

#include <cstdint>

namespace {

constexpr const char* kBubble = "bath_View_mouth_bubbles1_DOG.png";
// Keeps the bubbles below the face drops, which build puts at 5.
constexpr int kBubbleZ = 3;

struct Riding {
    const char* bone;
    float x, y;         // offset from the bone
    float sx, sy;       // the sprite's own scale
    float rotation;     // its own rotation, or the offset to the bone's when it follows
    bool followsScale;  // takes the bone's scale each frame
    bool followsRotation;
};

// Soap bubbles 1 to 18; 17 and 18 sit on the body dirt.
constexpr Riding kSoapRows[BathBoneSprites::kSoapBubbles] = {
    {"body", -30, 210, 1, 1, 30, true, false},
    {"body", 0, 210, 1, 1, 30, true, false},
    {"left_ear", 100, -110, 1.5f, 1.5f, 0, false, false},
    {"left_ear", 80, -115, 1.5f, 1.5f, 0, false, false},
    {"left_ear", 100, -80, 1.2f, 1.5f, 180, false, false},
    {"left_ear", 0, -10, 1.8f, 1.1f, 30, false, false},
    {"right_ear", -60, -100, 2.0f, 1.8f, 170, false, false},
    {"right_ear", -100, -120, 2.0f, 1.8f, 50, false, false},
    {"face", -140, 55, 1.2f, 1.2f, 20, false, false},
    {"face", -140, 360, 1.4f, 1.4f, 20, false, false},
    {"face", -10, 300, 1.9f, 1.9f, 100, false, false},
    {"face", 30, 200, 1.5f, 1.5f, 100, false, false},
    {"face", 0, 10, 1.5f, 1.5f, 0, false, false},
    {"left_ear", -20, 10, 2.0f, 2.0f, 90, false, false},
    {"right_ear", 40, 10, 2.0f, 2.0f, 90, false, false},
    {"face", 20, 300, 1.4f, 1.4f, 180, false, false},
    {"body", 80, 200, 1, 1, 0, true, false},
    {"body", -80, 210, 1, 1, 0, true, false},
};

// Shampoo foam 1 to 9, all on the face, none taking its scale.
constexpr Riding kFoamRows[BathBoneSprites::kFoamBubbles] = {
    {"face", -150, 480, 2.5f, 2.5f, 0, false, true},
    {"face", 100, 500, 2.5f, 2.5f, 0, false, true},
    {"face", -50, 580, 2.5f, 2.5f, 0, false, true},
    {"face", 300, 380, 2.3f, 2.5f, 90, false, false},
    {"face", 0, 450, 2.3f, 2.5f, 0, false, true},
    {"face", 100, 600, 2.5f, 2.5f, 100, false, false},
    {"face", 190, 480, 2.5f, 2.9f, 90, false, false},
    {"face", -200, 480, 2.5f, 2.9f, 90, false, false},
    {"face", -280, 480, 2.5f, 2.0f, 90, false, false},
};

// Turns one table row into an attached sprite. The temporary Ptr ends with the first statement, so
// the returned pointer stays valid only through the skeleton, whose child the sprite is.
BoneSprite* ride(eng::SkeletonNode* baby, const char* image, const Riding& row,
                 std::uint8_t opacity) {
    BoneSprite* sprite = BoneSprite::create(image, baby).get();
    sprite->CanUpdateScaling(row.followsScale);
    sprite->CanUpdateRotation(row.followsRotation);
    // A sprite that turns with its bone gets the angle as an offset to the bone's; one that does
    // not gets it as its own fixed rotation, such as the 90 degrees of the fourth foam bubble.
    if (row.followsRotation) {
        sprite->SetOffsetRotation(row.rotation);
    } else {
        sprite->setRotation(row.rotation);
    }
    sprite->AttachBone(row.bone, row.x, row.y);
    sprite->setScale(row.sx, row.sy);
    sprite->setOpacity(opacity);
    return sprite;
}

}  // namespace

void BathBoneSprites::build(eng::SkeletonNode* baby) {
    // The dirt keeps its own scale but turns with the body.
    leftDirt_ =
        ride(baby, "bathview_leg1dirt.png", {"body", 80, 200, 0.5f, 0.5f, 0, false, true}, 255);
    rightDirt_ =
        ride(baby, "bathview_leg2dirt.png", {"body", -80, 200, 0.5f, 0.5f, 0, false, true}, 255);
    faceDrops_ = ride(baby, "bubble-final2.png", {"face", 0, 240, 1.4f, 1.4f, 0, false, false}, 0);
    faceDrops_->setLocalZOrder(5);
    for (int i = 0; i < kSoapBubbles; ++i) {
        // Row i becomes bubble i, so the two rows on the body dirt must stay last, at indices 16
        // and 17, which the level uses to clear the dirt.
        soap_[i] = ride(baby, kBubble, kSoapRows[i], 0);
        soap_[i]->setLocalZOrder(kBubbleZ);
    }
    for (int i = 0; i < kFoamBubbles; ++i) {
        foam_[i] = ride(baby, kBubble, kFoamRows[i], 0);
        foam_[i]->setLocalZOrder(kBubbleZ);
    }
}

// Expects 0 to 255: the cast keeps only the low eight bits, so 256 would come out as 0. It is
// const because only the sprites change, not the array of pointers.
void BathBoneSprites::setFoamOpacity(int opacity) const {
    for (BoneSprite* bubble : foam_) bubble->setOpacity(static_cast<std::uint8_t>(opacity));
}
