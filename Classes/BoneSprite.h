#pragma once
// A sprite that rides on one bone of a skeleton: every frame it takes the
// bone's world position, world scale and (negated) own rotation, each with an
// offset, and hides itself while the skeleton plays one of the excluded
// animations. It lives as a child of the skeleton node, in its space.
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

#include <memory>
#include <string>
#include <vector>

class BoneSprite : public eng::Sprite {
public:
    // Adds the new sprite to `skeleton` at once.
    static eng::Ptr<BoneSprite> create(const std::string& imageFile, eng::SkeletonNode* skeleton);

    void AttachBone(const std::string& boneName, float offsetX, float offsetY);
    void CanUpdateScaling(bool follow) { followScaling_ = follow; }
    void CanUpdateRotation(bool follow) { followRotation_ = follow; }
    void SetOffsetRotation(float degrees) { offsetRotation_ = degrees; }
    void SetForcedVisibility(bool forced) { forcedVisibility_ = forced; }
    void ExcludedAnimationInList(const std::string& animationName);

    void onEnter() override;
    void update(float dt) override;

private:
    std::weak_ptr<eng::SkeletonNode> skeleton_;
    const eng::skel::Bone* bone_ = nullptr;
    float offsetX_ = 0, offsetY_ = 0;
    float offsetScaleX_ = 0, offsetScaleY_ = 0;
    float offsetRotation_ = 0;
    bool followScaling_ = true, followRotation_ = true, followPosition_ = true;
    bool forcedVisibility_ = false;
    std::vector<std::string> excludedAnimations_;
};
