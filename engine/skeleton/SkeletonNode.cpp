/*
 * Loads a skeleton and its atlas, plays animations on it and draws the posed slots as textured
 * quads. Loading gets both files and the page textures before it replaces the empty data the node
 * starts with, so a failed load leaves an empty node that draws a placeholder. Each update
 * advances the animation state, applies it to the skeleton and recomputes the world transforms;
 * draw and boundingBox read that pose. Both find an attachment's atlas region through a map keyed
 * by address, built once at load.
 */
#include "engine/skeleton/SkeletonNode.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/RegionGeometry.h"
#include "engine/skeleton/SharedSkeletonData.h"

#include <algorithm>
#include <filesystem>

namespace eng {
namespace {

std::shared_ptr<const skel::SkeletonData> emptyData() {
    return std::make_shared<skel::SkeletonData>();
}

std::string joinedList(const std::set<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out.append(out.empty() ? "" : ", ").append(item);
    return out;
}

// Slot and attachment channels are fractions while node colour and opacity run to 255, hence the
// division. Adding 0.5 rounds to nearest: 1 * 0.5 * 255 / 255 is 0.5, which gives 128. The clamp
// keeps the conversion to a byte in range.
Color4B tint(const skel::RgbaColor& slot, const skel::RgbaColor& attachment, Color3B node,
             std::uint8_t opacity) {
    auto channel = [](float value) {
        return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
    };
    return {channel(slot.r * attachment.r * node.r / 255.0f),
            channel(slot.g * attachment.g * node.g / 255.0f),
            channel(slot.b * attachment.b * node.b / 255.0f),
            channel(slot.a * attachment.a * opacity / 255.0f)};
}

}  // namespace

Ptr<SkeletonNode> SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile,
                                       float scale) {
    return std::make_shared<SkeletonNode>(jsonFile, atlasFile, scale);
}

// data_ is declared before skeleton_ and state_, so it is set when they are built from it. Empty
// data instead of null lets methods such as hasAnimation dereference data_ after a failed load.
SkeletonNode::SkeletonNode(const std::string& jsonFile, const std::string& atlasFile, float scale)
    : jsonFile_(jsonFile),
      atlasFile_(atlasFile),
      data_(emptyData()),
      skeleton_(data_),
      state_(data_) {
    load(scale);
}

void SkeletonNode::load(float scale) {
    auto json = assets::read(jsonFile_);
    auto atlasText = assets::read(atlasFile_);
    if (!json || !atlasText) return;
    skel::SharedSkeletonRead read = skel::readSharedSkeleton(jsonFile_, std::move(*json), scale);
    if (!read.data) return assets::reportBad(jsonFile_, read.error);
    skel::AtlasReadResult atlas = skel::readAtlas(*atlasText);
    if (!atlas.atlas) return assets::reportBad(atlasFile_, atlas.error);
    // This is the last step that can refuse the load; until here data_, skeleton_ and state_ still
    // belong together as the empty set.
    if (!loadPages(*atlas.atlas)) return;
    if (!read.skipped.empty()) {
        log::engineOnce("skeleton-skipped:" + jsonFile_,
                        "skeleton " + jsonFile_ + ": skipped " + joinedList(read.skipped));
    }
    atlas_ = std::move(*atlas.atlas);
    data_ = std::move(read.data);
    // Both are rebuilt because they were made from the empty data and must use the same data as
    // data_.
    skeleton_ = skel::Skeleton(data_);
    state_ = skel::AnimationState(data_);
    // The map holds addresses inside data_ and atlas_, so both must be in their final place first
    // and must not be replaced afterwards without linking again.
    linkRegions();
    loaded_ = true;
}

bool SkeletonNode::loadPages(const skel::Atlas& atlas) {
    std::filesystem::path folder = std::filesystem::path(atlasFile_).parent_path();
    for (const skel::AtlasPage& page : atlas.pages) {
        // Page names are relative to the atlas file's folder: for ui/hero.atlas, page hero.png
        // becomes ui/hero.png and ../hero.png becomes hero.png.
        std::string name = (folder / page.name).lexically_normal().generic_string();
        // Joining an absolute page name would drop the folder, so such names are refused even if
        // they resolve.
        if (std::filesystem::path(page.name).is_absolute() || !assets::resolve(name)) {
            assets::reportBad(atlasFile_, "page " + page.name + " is outside the asset root");
            pages_.clear();
            return false;
        }
        // pages_ keeps the order of atlas.pages, because draw indexes it with the region's page
        // number.
        pages_.push_back(textureCache().addImage(name));
    }
    return true;
}

// A missing region does not fail the load. Its attachment stays out of the map, regionOf returns
// null for it and draw skips the slot; the set gathers the names into one report.
void SkeletonNode::linkRegions() {
    std::set<std::string> missing;
    for (const auto& slotSkin : data_->skin) {
        for (const auto& [name, attachment] : slotSkin) {
            const skel::AtlasRegion* region = atlas_.findRegion(attachment.path);
            if (region)
                regions_[&attachment] = region;
            else
                missing.insert(attachment.path);
        }
    }
    if (!missing.empty()) {
        assets::reportBad(atlasFile_, "no region for " + joinedList(missing) + " of " + jsonFile_);
    }
}

const skel::AtlasRegion* SkeletonNode::regionOf(const skel::RegionAttachment& attachment) const {
    auto found = regions_.find(&attachment);
    return found == regions_.end() ? nullptr : found->second;
}

// The animation state sets the pose first, as world transforms are derived from the bones' local
// values.
void SkeletonNode::refreshPose() {
    state_.apply(skeleton_);
    skeleton_.updateWorldTransform();
}

void SkeletonNode::trace(const char* op, Json fields) const {
    Json event{{"skeleton", jsonFile_}, {"node", id()}, {"op", op}};
    event.update(fields);
    // Before a double colon only namespaces and types are looked up, so this finds the namespace
    // and not this method.
    trace::emit("anim", event);
}

bool SkeletonNode::knownAnimation(const std::string& name) const {
    if (data_->findAnimation(name)) return true;
    log::engineOnce("skeleton-animation:" + jsonFile_ + ":" + name,
                    "skeleton " + jsonFile_ + ": no animation \"" + name + "\"");
    return false;
}

// The call is traced even when the name is unknown. An accepted animation is posed at once, so
// findBone and boundingBox reflect it before the next update.
void SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    trace("set", {{"track", track}, {"name", name}, {"loop", loop}});
    if (knownAnimation(name) && state_.setAnimation(track, name, loop)) refreshPose();
}

void SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    trace("add", {{"track", track}, {"name", name}, {"loop", loop}, {"delay", delay}});
    if (knownAnimation(name) && state_.addAnimation(track, name, loop, delay)) refreshPose();
}

// The skeleton is not touched, so the last pose stays visible until something else changes it.
void SkeletonNode::clearTrack(int track) {
    trace("clear", {{"track", track}});
    state_.clearTrack(track);
}

void SkeletonNode::clearTracks() {
    trace("clear", Json::object());
    state_.clearTracks();
}

void SkeletonNode::setToSetupPose() {
    trace("setup_pose", Json::object());
    skeleton_.setToSetupPose();
    skeleton_.updateWorldTransform();
}

void SkeletonNode::setBonesToSetupPose() {
    trace("bones_setup_pose", Json::object());
    skeleton_.setBonesToSetupPose();
    skeleton_.updateWorldTransform();
}

// Slots hold colour and attachment but no transform, so the world transforms need no update.
void SkeletonNode::setSlotsToSetupPose() {
    trace("slots_setup_pose", Json::object());
    skeleton_.setSlotsToSetupPose();
}

void SkeletonNode::setTimeScale(float scale) {
    trace("time_scale", {{"value", scale}});
    state_.setTimeScale(scale);
}

std::string SkeletonNode::currentAnimationName(int track) const {
    const skel::AnimationData* current = state_.current(track);
    return current ? current->name : std::string();
}

const skel::Bone* SkeletonNode::findBone(const std::string& name) const {
    return skeleton_.findBone(name);
}

bool SkeletonNode::hasAnimation(const std::string& name) const {
    return data_->findAnimation(name) != nullptr;
}

std::vector<std::string> SkeletonNode::animationNames() const {
    std::vector<std::string> names;
    for (const auto& animation : data_->animations) names.push_back(animation.name);
    return names;
}

Rect SkeletonNode::boundingBox() const {
    Rect pose = skel::poseBounds(skeleton_, [this](const skel::RegionAttachment& attachment) {
        return regionOf(attachment);
    });
    return nodeToParentTransform().applyToRect(pose);
}

void SkeletonNode::onEnter() {
    // Before the children enter: sprites riding on bones then update after the
    // pose of the same frame.
    scheduleUpdate();
    Node::onEnter();
}

void SkeletonNode::update(float dt) {
    state_.update(dt);
    refreshPose();
}

void SkeletonNode::drawPlaceholder(Renderer& renderer, const AffineTransform& world) const {
    constexpr float half = 32;
    renderer.drawSolid({world.apply({-half, -half}), world.apply({half, -half}),
                        world.apply({half, half}), world.apply({-half, half})},
                       Color4B{255, 0, 255, 160});
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& world) {
    if (!loaded_) return drawPlaceholder(renderer, world);
    for (int index : skeleton_.drawOrder()) {
        const skel::Slot& slot = skeleton_.slots()[index];
        const skel::AtlasRegion* region = slot.attachment ? regionOf(*slot.attachment) : nullptr;
        if (!region) continue;
        // The corners come out in the skeleton's space, and world then takes them on to the
        // renderer's coordinates.
        auto corners =
            skel::regionCorners(skeleton_.bones()[slot.data->bone], *slot.attachment, region);
        for (Vec2& corner : corners) corner = world.apply(corner);
        BlendMode blend =
            slot.data->blend == skel::SlotBlend::Additive ? BlendMode::Additive : BlendMode::Normal;
        renderer.drawTexture(
            *pages_[region->page], skel::regionSource(*region), skel::storedOrder(corners, *region),
            tint(slot.color, slot.attachment->color, getColor(), getOpacity()), blend);
    }
}

}  // namespace eng
