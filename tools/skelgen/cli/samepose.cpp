// skelgen-samepose <before-dir> <after-dir>: reads each generated skeleton from
// both folders with the engine's reader and poses every animation every 1/120 s
// and at its end; prints the first difference in bone world transforms, slot
// colours, attachments or draw order. For checking that a change to how the
// files are written leaves every pose as it was.
#include "engine/skeleton/AnimationApply.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tools/skelgen/SkeletonGenerator.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

using eng::skel::Skeleton;

// Poses two skeletons side by side and looks for exact mismatches. For each name the generator
// lists, main loads both files and passes them to compare, which drives two Skeleton objects with
// the same calls in the same order. After each sample, difference returns a description of the
// first mismatch, or an empty string for none, and report counts it in the Tally that main prints
// and turns into the exit code. compare has to check the counts before it calls difference, which
// indexes both skeletons by the first one's sizes.
std::shared_ptr<const eng::skel::SkeletonData> load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    eng::skel::SkeletonReadResult read = eng::skel::readSkeletonJson(text.str());
    if (!read.data) {
        // The stream stays failed when the file did not open, which tells that case apart from
        // JSON the reader rejected.
        std::cerr << file << ": " << (in ? read.error : "cannot be read") << "\n";
        return nullptr;
    }
    return std::make_shared<const eng::skel::SkeletonData>(std::move(*read.data));
}

bool sameRegion(const eng::skel::RegionAttachment* a, const eng::skel::RegionAttachment* b) {
    // With either side null, the two match only if both are null.
    if (!a || !b) return a == b;
    return a->name == b->name && a->path == b->path && a->x == b->x && a->y == b->y &&
           a->rotation == b->rotation && a->scaleX == b->scaleX && a->scaleY == b->scaleY &&
           a->width == b->width && a->height == b->height && a->color == b->color;
}

// Exact comparison: the files must give the very same floats.
std::string difference(const Skeleton& a, const Skeleton& b) {
    for (std::size_t i = 0; i < a.bones().size(); ++i) {
        const eng::skel::Bone &p = a.bones()[i], &q = b.bones()[i];
        // A NaN in one of these counts as a difference even when both sides hold it.
        if (p.a != q.a || p.b != q.b || p.c != q.c || p.d != q.d || p.worldX != q.worldX ||
            p.worldY != q.worldY)
            return "bone " + p.data->name;
    }
    for (std::size_t i = 0; i < a.slots().size(); ++i) {
        const eng::skel::Slot &p = a.slots()[i], &q = b.slots()[i];
        if (!(p.color == q.color)) return "colour of slot " + p.data->name;
        if (!sameRegion(p.attachment, q.attachment)) return "attachment of slot " + p.data->name;
    }
    if (a.drawOrder() != b.drawOrder()) return "draw order";
    return {};
}

struct Tally {
    int animations = 0;
    long samples = 0;
    int differences = 0;
};

void report(Tally& tally, const std::string& where, const std::string& what) {
    if (what.empty()) return;
    // The count rises even when nothing is printed: the eleventh difference makes it 11 and stays
    // silent, but still affects the exit code.
    if (++tally.differences <= 10) std::cerr << where << ": " << what << " differs\n";
}

void compare(const std::string& name, const std::shared_ptr<const eng::skel::SkeletonData>& oldData,
             const std::shared_ptr<const eng::skel::SkeletonData>& newData, Tally& tally) {
    const eng::skel::SkeletonData& before = *oldData;
    if (before.bones.size() != newData->bones.size() ||
        before.slots.size() != newData->slots.size() ||
        before.animations.size() != newData->animations.size()) {
        report(tally, name, "bone, slot or animation count");
        return;
    }
    Skeleton a(oldData), b(newData);
    a.updateWorldTransform();
    b.updateWorldTransform();
    report(tally, name + " setup pose", difference(a, b));
    for (const eng::skel::AnimationData& oldAnimation : before.animations) {
        // Matching by name lets the two files list their animations in a different order.
        const eng::skel::AnimationData* newAnimation = newData->findAnimation(oldAnimation.name);
        std::string where = name + " / " + oldAnimation.name;
        ++tally.animations;
        if (!newAnimation || newAnimation->duration != oldAnimation.duration ||
            newAnimation->floats.size() != oldAnimation.floats.size() ||
            newAnimation->attachments.size() != oldAnimation.attachments.size()) {
            report(tally, where, "duration or timeline count");
            continue;
        }
        // A duration of 0.51 s gives ceil(61.2) = 62 steps, so i = 62 samples about 0.5167 s, just
        // past the end, and i = 63 samples 0.51 s itself.
        auto steps = static_cast<int>(std::ceil(oldAnimation.duration * 120));
        for (bool loop : {false, true}) {
            for (int i = 0; i <= steps + 1; ++i) {
                // The last step lands exactly on the end.
                float time = i > steps ? oldAnimation.duration : static_cast<float>(i) / 120;
                // Both skeletons carry over from the previous sample and animation with no reset
                // here, so each must receive matching calls. World transforms are refreshed before
                // difference reads them.
                eng::skel::applyAnimation(oldAnimation, a, time, loop);
                eng::skel::applyAnimation(*newAnimation, b, time, loop);
                a.updateWorldTransform();
                b.updateWorldTransform();
                ++tally.samples;
                report(tally, where + " at " + std::to_string(time), difference(a, b));
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skelgen-samepose <before-dir> <after-dir>\n";
        return 2;
    }
    Tally tally;
    int skeletons = 0;
    for (const std::string& name : skelgen::skeletonNames()) {
        auto before = load(std::filesystem::path(argv[1]) / (name + ".json"));
        auto after = load(std::filesystem::path(argv[2]) / (name + ".json"));
        // Both loads have run by now, so each file that failed has had its message; the run stops
        // here without a summary.
        if (!before || !after) return 1;
        ++skeletons;
        compare(name, before, after, tally);
    }
    std::cout << "same pose check: " << skeletons << " skeletons, " << tally.animations
              << " animations, " << tally.samples << " samples, " << tally.differences
              << " differences\n";
    return tally.differences == 0 ? 0 : 1;
}
