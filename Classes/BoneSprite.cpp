/*
 * Keeps a sprite riding on a skeleton's bone. create makes the sprite a child of the skeleton,
 * AttachBone stores the bone and its offsets, and update copies the bone's state onto the sprite
 * each frame. The skeleton is held weakly, because a parent already owns its children, so each use
 * locks it first.
 */
#include "Classes/BoneSprite.h"

#include "engine/core/Log.h"

#include <algorithm>

eng::Ptr<BoneSprite> BoneSprite::create(const std::string& imageFile, eng::SkeletonNode* skeleton) {
    if (imageFile.empty()) eng::log::assertion("Invalid filename for sprite");
    auto sprite = std::make_shared<BoneSprite>();
    sprite->setTexture(imageFile);
    // Without a skeleton the sprite gets no parent, so the caller's pointer alone keeps it alive,
    // and update stops after the base class call.
    if (skeleton) {
        sprite->skeleton_ =
            std::static_pointer_cast<eng::SkeletonNode>(skeleton->shared_from_this());
        skeleton->addChild(sprite);
    }
    return sprite;
}

void BoneSprite::onEnter() {
    eng::Sprite::onEnter();
    // After the skeleton's own update, which it schedules before its children enter.
    scheduleUpdate();
}

void BoneSprite::AttachBone(const std::string& boneName, float offsetX, float offsetY) {
    auto skeleton = skeleton_.lock();
    const eng::skel::Bone* bone = skeleton ? skeleton->findBone(boneName) : nullptr;
    if (!bone) eng::log::assertion("Argument must be non-NULL, Can not find Bone");
    bone_ = bone;
    offsetX_ = offsetX;
    offsetY_ = offsetY;
}

void BoneSprite::ExcludedAnimationInList(const std::string& animationName) {
    auto skeleton = skeleton_.lock();
    if (!skeleton || !skeleton->hasAnimation(animationName)) {
        eng::log::assertion("Invalid Animation Name");
    }
    excludedAnimations_.push_back(animationName);
}

void BoneSprite::update(float dt) {
    eng::Sprite::update(dt);
    auto skeleton = skeleton_.lock();
    if (!skeleton) return;
    if (bone_) {
        if (followScaling_) {
            // The offset is added to the bone's scale, not multiplied: a bone at 0.6 with offset
            // 0.1 gives 0.7.
            setScaleX(bone_->worldScaleX() + offsetScaleX_);
            setScaleY(bone_->worldScaleY() + offsetScaleY_);
        }
        // Bones turn counter-clockwise, sprites clockwise.
        if (followRotation_) setRotation(offsetRotation_ - bone_->rotation);
        if (followPosition_) setPosition(bone_->worldX + offsetX_, bone_->worldY + offsetY_);
    }
    std::string playing = skeleton->currentAnimationName(0);
    // A sprite with exclusions has its visibility rewritten here each frame, so a plain setVisible
    // lasts only under forced visibility or while track 0 is empty.
    if (!forcedVisibility_ && !excludedAnimations_.empty() && !playing.empty()) {
        setVisible(std::find(excludedAnimations_.begin(), excludedAnimations_.end(), playing) ==
                   excludedAnimations_.end());
    }
}
