/*
 * Generates a skeleton by name into a temporary folder, reads its JSON and atlas back with the
 * engine's readers and caches the result. BabyPose then poses a skeleton of its own and answers
 * where bones, attachments and slot boxes lie in skeleton units; Placement maps those to the
 * screen. A BabyPose keeps a reference to its GeneratedBaby, which therefore has to outlive it.
 * Its queries describe whatever pose the last setupPose or at call left.
 */
#include "tests/skelgen/GeneratedBaby.h"

#include "engine/skeleton/AnimationApply.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tools/skelgen/SkeletonGenerator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace skelgen::test {
namespace {

struct Folder {
    std::filesystem::path path;
    Folder() {
        // The process id keeps test processes that run side by side out of each other's folder.
        path =
            std::filesystem::temp_directory_path() / ("skelgen-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        // With an error_code a failed removal does not throw out of the destructor, which would
        // end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string testName(const std::string& text) {
    std::string name;
    // std::isalnum is undefined for negative values, which a plain char can hold. "care view"
    // becomes "care_view".
    for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

void Box::add(Vec p) {
    minX = std::min(minX, p.x), minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
}

Box Box::around(Vec centre, double width, double height) {
    return {centre.x - width / 2, centre.y - height / 2, centre.x + width / 2,
            centre.y + height / 2};
}

Box Placement::toScreen(const Box& b) const {
    Box out;
    // Adding the corners one by one keeps min below max when a scale is negative: at x 401 and
    // scaleX -0.7, corners 0 and 100 show at 401 and 331, so minX is 331.
    out.add(toScreen(Vec{b.minX, b.minY}));
    out.add(toScreen(Vec{b.maxX, b.maxY}));
    return out;
}

const std::filesystem::path& outputFolder() {
    static Folder folder;
    return folder.path;
}

const GeneratedBaby& generatedBaby(const std::string& name) {
    static std::map<std::string, GeneratedBaby> cache;
    // Returned references stay valid while other names are added, as std::map does not move its
    // elements. A failure below throws before emplace, so a later call tries that name again.
    auto found = cache.find(name);
    if (found != cache.end()) return found->second;

    std::string error;
    if (!generateSkeleton(name, outputFolder(), error)) throw std::runtime_error(error);
    auto skeleton = eng::skel::readSkeletonJson(readFile(outputFolder() / (name + ".json")));
    if (!skeleton.data) throw std::runtime_error(name + ".json: " + skeleton.error);
    EXPECT_TRUE(skeleton.skipped.empty()) << name << " uses features the engine skips";
    auto atlas = eng::skel::readAtlas(readFile(outputFolder() / (name + ".atlas")));
    if (!atlas.atlas) throw std::runtime_error(name + ".atlas: " + atlas.error);
    GeneratedBaby baby{std::make_shared<eng::skel::SkeletonData>(std::move(*skeleton.data)),
                       std::move(*atlas.atlas), outputFolder()};
    return cache.emplace(name, std::move(baby)).first->second;
}

BabyPose::BabyPose(const GeneratedBaby& baby) : baby_(baby), skeleton_(baby.data) {
    setupPose();
}

void BabyPose::setupPose() {
    skeleton_.setToSetupPose();
    skeleton_.updateWorldTransform();
}

void BabyPose::at(const std::string& animation, double time) {
    const eng::skel::AnimationData* data = baby_.data->findAnimation(animation);
    if (!data) throw std::out_of_range("no animation " + animation);
    // Starting from the setup pose keeps an earlier animation's values out of this one, so calls
    // may come in any order.
    skeleton_.setToSetupPose();
    eng::skel::applyAnimation(*data, skeleton_, static_cast<float>(time), false);
    skeleton_.updateWorldTransform();
}

Vec BabyPose::bone(const std::string& name) const {
    const eng::skel::Bone* b = skeleton_.findBone(name);
    if (!b) throw std::out_of_range("no bone " + name);
    return {b->worldX, b->worldY};
}

double BabyPose::boneRotation(const std::string& name) const {
    const eng::skel::Bone* b = skeleton_.findBone(name);
    if (!b) throw std::out_of_range("no bone " + name);
    return b->rotation;
}

const eng::skel::Slot& BabyPose::slot(const std::string& name) const {
    int index = baby_.data->findSlot(name);
    if (index < 0) throw std::out_of_range("no slot " + name);
    return skeleton_.slots()[index];
}

std::string BabyPose::attachment(const std::string& name) const {
    const eng::skel::Slot& s = slot(name);
    return s.attachment ? s.attachment->name : "";
}

Vec BabyPose::attachmentPoint(const std::string& name, double u, double v) const {
    const eng::skel::Slot& s = slot(name);
    if (!s.attachment) throw std::out_of_range("slot " + name + " shows nothing");
    const eng::skel::RegionAttachment& a = *s.attachment;
    const eng::skel::Bone& b =
        skeleton_.bones()[baby_.data->slots[baby_.data->findSlot(name)].bone];
    double r = a.rotation * std::numbers::pi / 180;
    double w = a.width * a.scaleX, h = a.height * a.scaleY;
    // The attachment's scale and rotation apply first, then the bone's matrix and world position.
    // With width 100, scaleX 2 and no rotation, u = 0.5 lies 100 units right of a.x.
    double px = a.x + std::cos(r) * u * w - std::sin(r) * v * h;
    double py = a.y + std::sin(r) * u * w + std::cos(r) * v * h;
    return {b.a * px + b.b * py + b.worldX, b.c * px + b.d * py + b.worldY};
}

Box BabyPose::slotBox(const std::string& name) const {
    Box box;
    if (attachment(name).empty()) return box;
    // Halves either way from the centre are the four corners; a tilted picture gets the upright
    // box around them.
    for (double u : {-0.5, 0.5}) {
        for (double v : {-0.5, 0.5}) box.add(attachmentPoint(name, u, v));
    }
    return box;
}

Box BabyPose::bounds() const {
    Box all;
    for (const eng::skel::SlotData& s : baby_.data->slots) {
        // A hidden slot's box is still 1e9 to -1e9, and adding those corners would blow up the
        // total.
        if (attachment(s.name).empty()) continue;
        Box b = slotBox(s.name);
        all.add({b.minX, b.minY});
        all.add({b.maxX, b.maxY});
    }
    return all;
}

}  // namespace skelgen::test
