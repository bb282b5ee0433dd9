#pragma once
// What rides on the bath baby's bones: the two body dirt spots, the wet face
// drops, the eighteen soap bubbles and the nine shampoo foam bubbles. They are
// children of the skeleton node, so their positions and boxes are in its space.
#include <array>

class BoneSprite;
namespace eng {
class SkeletonNode;
}

class BathBoneSprites {
public:
    static constexpr int kSoapBubbles = 18;
    static constexpr int kFoamBubbles = 9;
    // Soap bubbles 17 and 18 (indices 16, 17) sit on the left and right body dirt.
    static constexpr int kLeftDirtBubble = 16;
    static constexpr int kRightDirtBubble = 17;

    void build(eng::SkeletonNode* baby);

    BoneSprite* leftDirt() const { return leftDirt_; }
    BoneSprite* rightDirt() const { return rightDirt_; }
    BoneSprite* faceDrops() const { return faceDrops_; }
    BoneSprite* soapBubble(int i) const { return soap_[i]; }
    BoneSprite* foamBubble(int i) const { return foam_[i]; }
    const std::array<BoneSprite*, kSoapBubbles>& soapBubbles() const { return soap_; }

    void setFoamOpacity(int opacity) const;

private:
    BoneSprite* leftDirt_ = nullptr;
    BoneSprite* rightDirt_ = nullptr;
    BoneSprite* faceDrops_ = nullptr;
    std::array<BoneSprite*, kSoapBubbles> soap_{};
    std::array<BoneSprite*, kFoamBubbles> foam_{};
};
