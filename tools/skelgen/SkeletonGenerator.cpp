/*
 * Builds one skeleton from its design and writes it as JSON, atlas text and page image. The
 * recipes decide which faces are drawn, the rig then supplies both the bones for the JSON and the
 * pictures for the page, and the page must be packed before the atlas text can describe it.
 */
#include "tools/skelgen/SkeletonGenerator.h"

#include "tools/skelgen/AtlasPage.h"
#include "tools/skelgen/Designs.h"
#include "tools/skelgen/SkeletonJson.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace skelgen {
namespace {

// Every face the animations show; the smile comes first as the setup pose's.
std::vector<Face> facesShown(const Design& design) {
    // A set, so a face shared by several animations is drawn once.
    std::set<Face> faces;
    for (const auto& [name, duration] : design.animations) {
        const Recipe& r = recipeFor(name);
        if (r.face) faces.insert(*r.face);
        // A blink needs its own closed-eye variant of the face.
        if (r.face && r.blink) faces.insert(blinkOf(*r.face));
        if (r.later) faces.insert(*r.later);
    }
    std::vector<Face> ordered = {Face::Smile};
    for (Face f : faces) {
        if (f != Face::Smile) ordered.push_back(f);
    }
    return ordered;
}

bool writeText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails late is seen by the check below.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> skeletonNames() {
    std::vector<std::string> names;
    for (const Design& d : designs()) names.push_back(d.name);
    return names;
}

bool generateSkeleton(const std::string& name, const std::filesystem::path& outDir,
                      std::string& error) {
    const Design* design = findDesign(name);
    if (!design) {
        error = "unknown skeleton \"" + name + "\"";
        return false;
    }
    Rig rig = buildBaby(design->shape, facesShown(*design));
    MotionContext context{0, design->seatDrop, babyHeight(design->shape)};
    std::vector<Animation> animations;
    for (const auto& [animation, duration] : design->animations) {
        animations.push_back(buildAnimation(animation, duration, context));
    }
    PackedPage page = packPage(rig.attachments());
    // Stops at the first failure, leaving files already written in place.
    return writeText(outDir / (name + ".json"), skeletonJson(rig, animations), error) &&
           writeText(outDir / (name + ".atlas"), atlasText(page, name + ".png"), error) &&
           writePageImage(page, outDir / (name + ".png"), error);
}

}  // namespace skelgen
