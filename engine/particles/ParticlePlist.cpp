/*
 * Reads a particle-designer property list into a ParticleConfig. The XML's top-level dict is first
 * copied into a map of typed values, and the fields are then picked out by key, so their order in
 * the file doesn't matter. An absent key takes a default, but one of the wrong type ends the read.
 * Such problems are thrown as PlistError deep in the helpers and turned into the result's error
 * text at the single entry point.
 */
#include "engine/particles/ParticleConfig.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <variant>

namespace eng::particles {
namespace {

using PlistValue = std::variant<double, std::string, bool>;
using PlistDict = std::map<std::string, PlistValue, std::less<>>;

// Thrown by the helpers below and caught in readParticlePlist(), so callers see only the message.
struct PlistError {
    std::string what;
};

// Spaces, newlines and tabs are trimmed by hand because from_chars doesn't skip them. An empty
// element arrives as null, is treated as empty text and fails like any other non-number.
double parseNumber(const char* text, const std::string& key) {
    std::string_view view = text ? text : "";
    while (!view.empty() && (view.front() == ' ' || view.front() == '\n' || view.front() == '\t'))
        view.remove_prefix(1);
    while (!view.empty() && (view.back() == ' ' || view.back() == '\n' || view.back() == '\t'))
        view.remove_suffix(1);
    double value = 0;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // The end check rejects trailing text such as "1.5x". The 1e30 bound keeps the later
    // conversion to float within range, as float reaches about 3.4e38.
    if (error != std::errc() || end != view.data() + view.size() || !std::isfinite(value) ||
        std::fabs(value) > 1e30) {
        throw PlistError{key + ": expected a finite number"};
    }
    return value;
}

// The top-level <dict>: <key> elements each followed by their value element.
PlistDict readDict(const tinyxml2::XMLElement* dict) {
    // When a key occurs twice, the later value of a supported type wins.
    PlistDict out;
    for (const auto* key = dict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        std::string name = key->GetText() ? key->GetText() : "";
        // The next element is taken whatever its name. If a key is directly followed by another
        // key, the first gets no entry and later counts as absent.
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        if (!value) throw PlistError{name + ": no value"};
        std::string_view type = value->Name();
        if (type == "real" || type == "integer") {
            out[name] = parseNumber(value->GetText(), name);
        } else if (type == "string") {
            out[name] = std::string(value->GetText() ? value->GetText() : "");
        } else if (type == "true" || type == "false") {
            out[name] = type == "true";
        }
        // Other types (data, arrays, nested dicts) carry nothing an emitter uses.
    }
    return out;
}

// Typed lookup over the dict: a missing key yields the fallback or an empty string, while a value
// of the wrong type throws with the key's name.
class Fields {
public:
    explicit Fields(PlistDict dict) : dict_(std::move(dict)) {}

    float number(const char* key, float fallback) const {
        auto found = dict_.find(key);
        if (found == dict_.end()) return fallback;
        if (const double* value = std::get_if<double>(&found->second)) {
            return static_cast<float>(*value);
        }
        // A <true/> or <false/> is accepted where a number is expected and counts as 1 or 0.
        if (const bool* value = std::get_if<bool>(&found->second)) return *value ? 1.0f : 0.0f;
        throw PlistError{std::string(key) + ": expected a number"};
    }
    std::string text(const char* key) const {
        auto found = dict_.find(key);
        if (found == dict_.end()) return {};
        if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
        throw PlistError{std::string(key) + ": expected a string"};
    }
    // A whole number; anything beyond the int range counts as its nearest end.
    int integer(const char* key, int fallback) const {
        float value = number(key, static_cast<float>(fallback));
        // The largest int rounds up to 2147483648 as a float, and casting that would overflow;
        // 2.0e9 is exact and fits. Fractions are cut off, so 2.9 gives 2.
        return static_cast<int>(std::clamp(value, -2.0e9f, 2.0e9f));
    }
    bool has(const char* key) const { return dict_.contains(key); }
    // The prefix is joined with each channel name, as in "startColorVarianceRed". Missing channels
    // are 0, so a start colour without an alpha entry begins fully transparent unless its variance
    // raises it.
    ColorF color(const std::string& prefix) const {
        return {number((prefix + "Red").c_str(), 0), number((prefix + "Green").c_str(), 0),
                number((prefix + "Blue").c_str(), 0), number((prefix + "Alpha").c_str(), 0)};
    }

private:
    PlistDict dict_;
};

void readMotion(const Fields& f, ParticleConfig& c) {
    // Any value other than 1 means gravity mode. The settings of both modes are read regardless,
    // and the emitter uses those of the chosen one.
    c.mode = f.integer("emitterType", 0) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    c.gravity = {f.number("gravityx", 0), f.number("gravityy", 0)};
    c.speed = f.number("speed", 0);
    c.speedVariance = f.number("speedVariance", 0);
    c.radialAcceleration = f.number("radialAcceleration", 0);
    // The file's key is shorter than the field name here and in the tangential variance below; the
    // spelling must match the file.
    c.radialAccelerationVariance = f.number("radialAccelVariance", 0);
    c.tangentialAcceleration = f.number("tangentialAcceleration", 0);
    c.tangentialAccelerationVariance = f.number("tangentialAccelVariance", 0);
    c.maxRadius = f.number("maxRadius", 0);
    c.maxRadiusVariance = f.number("maxRadiusVariance", 0);
    c.minRadius = f.number("minRadius", 0);
    c.minRadiusVariance = f.number("minRadiusVariance", 0);
    c.rotatePerSecond = f.number("rotatePerSecond", 0);
    c.rotatePerSecondVariance = f.number("rotatePerSecondVariance", 0);
}

void readLook(const Fields& f, ParticleConfig& c) {
    c.startSize = f.number("startParticleSize", 0);
    c.startSizeVariance = f.number("startParticleSizeVariance", 0);
    // The default of -1 is the mark by which the emitter keeps a particle's start size.
    c.finishSize = f.number("finishParticleSize", -1);
    c.finishSizeVariance = f.number("finishParticleSizeVariance", 0);
    c.rotationStart = f.number("rotationStart", 0);
    c.rotationStartVariance = f.number("rotationStartVariance", 0);
    c.rotationEnd = f.number("rotationEnd", 0);
    c.rotationEndVariance = f.number("rotationEndVariance", 0);
    c.startColor = f.color("startColor");
    c.startColorVariance = f.color("startColorVariance");
    c.finishColor = f.color("finishColor");
    c.finishColorVariance = f.color("finishColorVariance");
    c.blendSource = f.integer("blendFuncSource", 770);
    c.blendDestination = f.integer("blendFuncDestination", 771);
    c.textureFileName = f.text("textureFileName");
    c.textureImageData = f.text("textureImageData");
}

ParticleConfig readConfig(const Fields& f, std::vector<std::string>& notes) {
    ParticleConfig c;
    // The one required key: without it the whole read fails, whereas the others have defaults.
    if (!f.has("maxParticles")) throw PlistError{"maxParticles: missing"};
    float requested = f.number("maxParticles", 0);
    if (requested < 0) throw PlistError{"maxParticles: negative"};
    // The limit is applied while the value is still a float, so a huge request can't overflow the
    // int. A request of 25000 becomes 10000 and leaves a note; 0.5 becomes 0.
    c.maxParticles = static_cast<int>(std::min<float>(requested, kMaxParticles));
    if (requested > kMaxParticles) {
        notes.push_back("maxParticles clamped to " + std::to_string(kMaxParticles));
    }
    c.duration = f.number("duration", -1);
    c.life = f.number("particleLifespan", 0);
    c.lifeVariance = f.number("particleLifespanVariance", 0);
    c.angle = f.number("angle", 0);
    c.angleVariance = f.number("angleVariance", 0);
    c.sourcePositionVariance = {f.number("sourcePositionVariancex", 0),
                                f.number("sourcePositionVariancey", 0)};
    int position = f.integer("positionType", 0);
    // Unknown position types fall back to Free.
    c.positionType = position == 2   ? PositionType::Grouped
                     : position == 1 ? PositionType::Relative
                                     : PositionType::Free;
    // The designer leaves the rate implicit: enough to keep the emitter full.
    c.emissionRate = f.has("emissionRate") ? f.number("emissionRate", 0)
                     : c.life > 0          ? static_cast<float>(c.maxParticles) / c.life
                                           : 0;
    // The implied rate uses the clamped count: 200 particles living 2 seconds give 100 per second,
    // and a request of 20000 gives 5000. A negative rate from the file becomes 0, which emits
    // nothing.
    if (c.emissionRate < 0) c.emissionRate = 0;
    readMotion(f, c);
    readLook(f, c);
    return c;
}

}  // namespace

// Exactly one of config and error is filled in: each early return sets the error before any config
// exists.
ParticleReadResult readParticlePlist(std::string_view text) {
    ParticleReadResult result;
    if (text.size() > kMaxPlistFileBytes) {
        result.error = "file too large";
        return result;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        result.error = std::string("not a valid property list (") + document.ErrorName() + ")";
        return result;
    }
    // These elements belong to the document and die with it, so readDict() copies names and values
    // into strings of its own.
    const tinyxml2::XMLElement* root = document.FirstChildElement("plist");
    const tinyxml2::XMLElement* dict = root ? root->FirstChildElement("dict") : nullptr;
    if (!dict) {
        result.error = "no <plist><dict> at the top";
        return result;
    }
    try {
        // The config is assigned only once everything has been read, so a throw leaves it empty.
        // Notes gathered before the throw stay in the result beside the error.
        result.config = readConfig(Fields(readDict(dict)), result.notes);
    } catch (const PlistError& error) {
        result.error = error.what;
    }
    return result;
}

}  // namespace eng::particles
