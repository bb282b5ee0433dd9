/*
 * Builds the XML property list of one particle entry by laying values over one another: the shared
 * base first, then the chosen preset's differences, then the entry's colour, and last its duration
 * and spread. Later layers replace earlier ones, so that order decides which value wins. The
 * numbers are then turned into tagged text, joined by the two string keys, and written out in key
 * order. The base and the presets are fixed tables that nothing here changes.
 */
#include "tools/assetgen/lib/Particles.h"

#include "tools/assetgen/lib/Draw.h"

#include <cstdio>
#include <map>

namespace assetgen {

namespace {

using Values = std::map<std::string, double>;

// Every preset starts from these, so each plist has the full key set.
Values baseValues() {
    // The red, green and blue start and finish colours are absent here because particlePlist sets
    // them from the entry. Each call returns a fresh map, which the caller may change.
    return {{"maxParticles", 60},
            {"duration", 0.4},
            {"particleLifespan", 0.9},
            {"particleLifespanVariance", 0.3},
            {"angle", 90},
            {"angleVariance", 360},
            {"speed", 220},
            {"speedVariance", 80},
            {"gravityx", 0},
            {"gravityy", -200},
            {"radialAcceleration", 0},
            {"radialAccelVariance", 0},
            {"tangentialAcceleration", 0},
            {"tangentialAccelVariance", 0},
            {"emitterType", 0},
            {"maxRadius", 0},
            {"maxRadiusVariance", 0},
            {"minRadius", 0},
            {"minRadiusVariance", 0},
            {"rotatePerSecond", 0},
            {"rotatePerSecondVariance", 0},
            {"startParticleSize", 40},
            {"startParticleSizeVariance", 16},
            {"finishParticleSize", 8},
            {"finishParticleSizeVariance", 4},
            {"rotationStart", 0},
            {"rotationStartVariance", 180},
            {"rotationEnd", 0},
            {"rotationEndVariance", 180},
            {"sourcePositionx", 0},
            {"sourcePositiony", 0},
            {"sourcePositionVariancex", 10},
            {"sourcePositionVariancey", 10},
            {"startColorAlpha", 1},
            {"startColorVarianceRed", 0.1},
            {"startColorVarianceGreen", 0.1},
            {"startColorVarianceBlue", 0.1},
            {"startColorVarianceAlpha", 0},
            {"finishColorAlpha", 0},
            {"finishColorVarianceRed", 0},
            {"finishColorVarianceGreen", 0},
            {"finishColorVarianceBlue", 0},
            {"finishColorVarianceAlpha", 0},
            {"blendFuncSource", 770},
            {"blendFuncDestination", 1}};
}

// Each preset lists just what differs from baseValues: "burst" is empty and so is the base
// unchanged, while "stars" gives no speed and keeps 220. A key that baseValues does not have would
// be added to the plist as an extra one, so spelling must match.
const std::map<std::string, Values>& presets() {
    // Built on the first call and kept, so iterators into it stay valid and can be compared across
    // calls.
    static const std::map<std::string, Values> p = {
        // A sparkle that pops out and is gone: completion marks, taps.
        {"burst", {}},
        // A narrow jet falling from a tap or shower head, forever.
        {"stream",
         {{"duration", -1},
          {"maxParticles", 120},
          {"angle", 270},
          {"angleVariance", 6},
          {"speed", 320},
          {"gravityy", -400},
          {"particleLifespan", 0.8},
          {"startParticleSize", 30},
          {"finishParticleSize", 14},
          {"startColorAlpha", 0.85},
          {"finishColorAlpha", 0.4},
          {"blendFuncDestination", 771},
          {"rotationStartVariance", 0},
          {"rotationEndVariance", 0}}},
        // Bubbles rising and drifting for a while.
        {"bubbles",
         {{"duration", -1},
          {"maxParticles", 30},
          {"angle", 90},
          {"angleVariance", 25},
          {"speed", 90},
          {"speedVariance", 30},
          {"gravityy", 30},
          {"particleLifespan", 2.2},
          {"startParticleSize", 44},
          {"finishParticleSize", 60},
          {"finishColorAlpha", 0.3},
          {"sourcePositionVariancex", 60},
          {"blendFuncDestination", 771}}},
        // Stars turning around the emitter.
        {"stars",
         {{"duration", 1.2},
          {"maxParticles", 50},
          {"emitterType", 1},
          {"maxRadius", 160},
          {"maxRadiusVariance", 30},
          {"minRadius", 10},
          {"rotatePerSecond", 180},
          {"rotatePerSecondVariance", 40},
          {"particleLifespan", 1.2},
          {"startParticleSize", 46}}},
        // Grains thrown up and falling back.
        {"sand",
         {{"duration", 0.6},
          {"maxParticles", 80},
          {"angle", 90},
          {"angleVariance", 50},
          {"speed", 260},
          {"gravityy", -600},
          {"startParticleSize", 14},
          {"startParticleSizeVariance", 6},
          {"finishParticleSize", 10},
          {"finishColorAlpha", 0.8},
          {"blendFuncDestination", 771}}},
        // Confetti over the whole canvas.
        {"celebration",
         {{"duration", 2.5},
          {"maxParticles", 250},
          {"angle", 270},
          {"angleVariance", 20},
          {"speed", 160},
          {"gravityy", -120},
          {"particleLifespan", 3.5},
          {"sourcePositionVariancex", 400},
          {"sourcePositionVariancey", 40},
          {"startColorVarianceRed", 0.5},
          {"startColorVarianceGreen", 0.5},
          {"startColorVarianceBlue", 0.5},
          {"finishColorAlpha", 0.6},
          {"blendFuncDestination", 771}}},
        // Notes floating up slowly from the title screen, forever.
        {"notes",
         {{"duration", -1},
          {"maxParticles", 12},
          {"angle", 80},
          {"angleVariance", 20},
          {"speed", 60},
          {"speedVariance", 20},
          {"gravityy", 0},
          {"gravityx", 10},
          {"particleLifespan", 3},
          {"startParticleSize", 48},
          {"finishParticleSize", 40},
          {"startColorVarianceRed", 0.4},
          {"startColorVarianceGreen", 0.4},
          {"blendFuncDestination", 771}}},
        // A soft puff that settles: powder, shampoo, crumbs.
        {"powder",
         {{"duration", 0.5},
          {"maxParticles", 50},
          {"angle", 270},
          {"angleVariance", 40},
          {"speed", 80},
          {"gravityy", -60},
          {"particleLifespan", 1.2},
          {"startParticleSize", 36},
          {"finishParticleSize", 50},
          {"blendFuncDestination", 771}}},
        // Slow floating shapes that keep coming: sleep stars, hearts.
        {"float",
         {{"duration", -1},
          {"maxParticles", 15},
          {"angle", 90},
          {"angleVariance", 30},
          {"speed", 40},
          {"gravityy", 10},
          {"particleLifespan", 3},
          {"sourcePositionVariancex", 80},
          {"startParticleSize", 36},
          {"finishParticleSize", 20}}},
    };
    return p;
}

// Writes up to six significant digits without trailing zeros: 0.4 gives "0.4" and 250 gives "250".
// Whole numbers below a million therefore carry no point or exponent, as the integer tags need.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

bool particlePlist(const Entry& e, std::string& plist, std::string& error) {
    auto preset = presets().find(e.param("effect", "burst"));
    // The default effect is in the table, so this is reached just when the entry names an effect
    // itself, and the message can print that name. `plist` is left untouched.
    if (preset == presets().end()) {
        error = e.name + ": unknown particle effect '" + e.param("effect") + "'";
        return false;
    }
    Values v = baseValues();
    for (const auto& [k, value] : preset->second) v[k] = value;
    Rgb c = colour(e.param("c", "yellow"), Rgb{1, 0.9, 0.5});
    v["startColorRed"] = c.r;
    v["startColorGreen"] = c.g;
    v["startColorBlue"] = c.b;
    // The finish colour is not a parameter of its own: it follows from the start colour, so
    // changing "c" moves both.
    Rgb end = lighter(c, 0.5);
    v["finishColorRed"] = end.r;
    v["finishColorGreen"] = end.g;
    v["finishColorBlue"] = end.b;
    // The present value is the fallback, so a duration that is no number keeps the preset's: 1.2
    // for "stars".
    if (e.params.count("duration")) v["duration"] = e.number("duration", v["duration"]);
    // One number sets both axes, replacing even unequal preset values such as the 400 by 40 of
    // "celebration". Text that is no number gives 0.
    if (e.params.count("spread")) {
        v["sourcePositionVariancex"] = e.number("spread", 0);
        v["sourcePositionVariancey"] = e.number("spread", 0);
    }

    plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // Holds finished XML elements rather than numbers, so text values can join them and the map
    // sorts all keys together. The same entry thus gives the same text each time.
    std::map<std::string, std::string> all;
    // Four keys are written as integers: emitterType, maxParticles and the two that start with
    // "blendFunc", which the rfind at position 0 tests. A new whole-number key must be added to
    // this test or it comes out as a real.
    for (const auto& [k, value] : v)
        all[k] = (k == "emitterType" || k == "maxParticles" || k.rfind("blendFunc", 0) == 0)
                     ? "<integer>" + number(value) + "</integer>"
                     : "<real>" + number(value) + "</real>";
    all["configName"] = "<string>" + e.param("effect", "burst") + "</string>";
    all["textureFileName"] = "<string>" + e.param("texture", "particle_soft_dot.png") + "</string>";
    // A dict is a flat run of pairs, so each key must be followed directly by its value.
    for (const auto& [k, value] : all) plist += "    <key>" + k + "</key>\n    " + value + "\n";
    plist += "</dict>\n</plist>\n";
    return true;
}

}  // namespace assetgen
