#pragma once
// The scene-graph node of a skeleton animation. Its content size is zero and
// the skeleton's origin sits at the node's position, so the anchor point has no
// effect. Bones are given in the node's own space; bone rotations turn
// counter-clockwise as the skeleton format defines them (node rotations turn
// clockwise). Every call that drives the animation is traced as "anim".
#include "engine/core/Trace.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture;

class SkeletonNode : public Node {
public:
    // A missing or unreadable file is reported as an asset and gives an empty
    // node drawn as a placeholder box.
    static Ptr<SkeletonNode> create(const std::string& jsonFile, const std::string& atlasFile,
                                    float scale = 1);
    SkeletonNode(const std::string& jsonFile, const std::string& atlasFile, float scale);

    const char* typeName() const override { return "Skeleton"; }
    std::string imageName() const override { return jsonFile_; }
    bool isLoaded() const { return loaded_; }

    // An unknown animation name is logged once and changes nothing.
    void setAnimation(int track, const std::string& name, bool loop);
    void addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track = 0);
    void clearTracks();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void setTimeScale(float scale);

    // Empty when the track plays nothing.
    std::string currentAnimationName(int track = 0) const;
    const skel::Bone* findBone(const std::string& name) const;
    bool hasAnimation(const std::string& name) const;
    std::vector<std::string> animationNames() const;

    // Around the attachments of the current pose, in the parent's space.
    Rect boundingBox() const override;
    void draw(Renderer& renderer, const AffineTransform& world) override;
    void update(float dt) override;
    void onEnter() override;

private:
    void load(float scale);
    bool loadPages(const skel::Atlas& atlas);
    void linkRegions();
    void refreshPose();
    void trace(const char* op, Json fields) const;
    bool knownAnimation(const std::string& name) const;
    void drawPlaceholder(Renderer& renderer, const AffineTransform& world) const;
    const skel::AtlasRegion* regionOf(const skel::RegionAttachment& attachment) const;

    std::string jsonFile_, atlasFile_;
    bool loaded_ = false;
    std::shared_ptr<const skel::SkeletonData> data_;
    skel::Skeleton skeleton_;
    skel::AnimationState state_;
    skel::Atlas atlas_;
    std::vector<std::shared_ptr<Texture>> pages_;
    std::map<const skel::RegionAttachment*, const skel::AtlasRegion*> regions_;
};

}  // namespace eng
