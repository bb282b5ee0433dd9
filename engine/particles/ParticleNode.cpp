/*
 * Connects a particle simulation to the scene graph: the constructor reads the plist and picks a
 * texture, update() feeds the emitter the place where new particles are born, and draw() turns
 * each live particle into one textured quad or two plain ones. Birth places are stored in a space
 * chosen by the position type, and drawing maps them back into the node's own space. When the
 * plist can't be read the emitter stays empty, and the public methods then do nothing with it.
 */
#include "engine/particles/ParticleNode.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace eng {
namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;

// Rounds to the nearest step: 0.5 gives 128. The clamp is needed because simulated colours can run
// past 0..1, and converting such a value to a byte would not saturate.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
}

// A square of side `size` around `centre`, turned clockwise by `degrees`.
QuadCorners square(Vec2 centre, float size, float degrees, const AffineTransform& world) {
    float half = size / 2, cosine = std::cos(degrees * kRadians),
          sine = std::sin(degrees * kRadians);
    QuadCorners corners;
    // Bottom-left, bottom-right, top-right, top-left: the order the renderer expects.
    const Vec2 offsets[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (int i = 0; i < 4; ++i) {
        Vec2 o = offsets[i];
        // At 90 degrees the top-right offset {half, half} becomes {half, -half}, a clockwise turn
        // with y pointing up. The world transform comes last, so the node's own scale and rotation
        // apply to the finished square.
        corners[i] = world.apply(
            {centre.x + o.x * cosine + o.y * sine, centre.y - o.x * sine + o.y * cosine});
    }
    return corners;
}

bool fileExists(const std::string& name) {
    auto path = assets::resolve(name);
    std::error_code error;
    // The error_code overload makes a failed file query count as "no file" instead of throwing.
    return path && std::filesystem::is_regular_file(*path, error);
}

}  // namespace

Ptr<ParticleNode> ParticleNode::create(const std::string& plist) {
    return std::make_shared<ParticleNode>(plist);
}

ParticleNode::ParticleNode(const std::string& plist) : plist_(plist) {
    auto text = assets::read(plist_);
    if (!text) return;
    particles::ParticleReadResult read = particles::readParticlePlist(*text);
    if (!read.config) {
        assets::reportBad(plist_, read.error);
        return;
    }
    for (const std::string& note : read.notes) {
        log::engineOnce("particles:" + plist_ + ":" + note, "particles " + plist_ + ": " + note);
    }
    // Must come before the next line, which moves the config away.
    loadTexture(*read.config);
    emitter_.emplace(std::move(*read.config));
}

// The file next to the plist when it exists, else the image embedded in the
// plist; without either the particles are drawn as dots.
void ParticleNode::loadTexture(const particles::ParticleConfig& config) {
    std::string name;
    if (!config.textureFileName.empty()) {
        // The name is relative to the plist's folder: "fx/fire.plist" with "../img/a.png" gives
        // "img/a.png".
        name = (std::filesystem::path(plist_).parent_path() / config.textureFileName)
                   .lexically_normal()
                   .generic_string();
        if (fileExists(name)) {
            texture_ = textureCache().addImage(name);
            return;
        }
    }
    if (!config.textureImageData.empty()) {
        std::string error;
        auto image = particles::decodeEmbeddedImage(config.textureImageData, error);
        if (image) {
            // The image is filed under the name of the texture file it stands in for, or under a
            // name derived from the plist when it names none.
            texture_ =
                textureCache().addImageData(name.empty() ? plist_ + "#texture" : name, *image);
            return;
        }
        // Data that fails to decode is reported against the plist, and the absent texture file is
        // then not reported separately.
        return assets::reportBad(plist_, error);
    }
    if (!name.empty()) assets::reportMissing(name);
}

// Needs a loaded emitter, as it dereferences the optional unchecked. It must use the same space as
// originToNode() for each position type, or particles would be drawn away from where they were
// born.
Vec2 ParticleNode::origin() const {
    switch (emitter_->config().positionType) {
        case particles::PositionType::Free:
            return convertToWorldSpace({0, 0});
        case particles::PositionType::Relative:
            return getPosition();
        case particles::PositionType::Grouped:
            break;
    }
    return {0, 0};
}

// For a free emitter born at world {100, 50} and since moved to {130, 50}, unrotated and unscaled,
// the birth origin maps to {-30, 0}, so the particle stays in place on screen.
AffineTransform ParticleNode::originToNode() const {
    switch (emitter_->config().positionType) {
        case particles::PositionType::Free:
            return worldToNodeTransform();
        case particles::PositionType::Relative:
            return parentToNodeTransform();
        case particles::PositionType::Grouped:
            break;
    }
    return AffineTransform::identity();
}

void ParticleNode::traceStart() const {
    Vec2 world = convertToWorldSpace({0, 0});
    trace::emit("particle", Json{{"file", plist_}, {"x", world.x}, {"y", world.y}});
}

void ParticleNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    // This is the node's own isActive(), so an inert or already stopped effect leaves no trace.
    if (isActive()) traceStart();
}

void ParticleNode::resetSystem() {
    if (!emitter_) return;
    emitter_->reset();
    if (isRunning()) traceStart();
}

void ParticleNode::stopSystem() {
    if (emitter_) emitter_->stop();
}

void ParticleNode::update(float dt) {
    // The emitter test must come first because origin() relies on it.
    if (emitter_ && !emitter_->isFinished()) emitter_->update(dt, origin());
}

void ParticleNode::draw(Renderer& renderer, const AffineTransform& world) {
    if (!emitter_ || emitter_->particles().empty()) return;
    AffineTransform back = originToNode();
    bool dots = !texture_ || texture_->isPlaceholder();
    BlendMode blend = emitter_->config().additive() ? BlendMode::Additive : BlendMode::Normal;
    Rect source = texture_ ? Rect(0, 0, static_cast<float>(texture_->width()),
                                  static_cast<float>(texture_->height()))
                           : Rect();
    float opacity = getOpacity() / 255.0f;
    for (const particles::Particle& p : emitter_->particles()) {
        // Only the birth origin is mapped back. The particle's offset is added in node space, so
        // it turns and scales with the node even when the emitter is free.
        Vec2 centre = p.position + back.apply(p.birthOrigin);
        // Node opacity scales alpha alone, leaving the colour channels as simulated.
        Color4B color{channel(p.color.r), channel(p.color.g), channel(p.color.b),
                      channel(p.color.a * opacity)};
        if (!dots) {
            renderer.drawTexture(*texture_, source, square(centre, p.size, p.rotation, world),
                                 color, blend);
            continue;
        }
        // Two half-strength squares, one turned by 45 degrees: a dot with soft corners.
        color.a = static_cast<std::uint8_t>(color.a / 2);
        renderer.drawSolid(square(centre, p.size, p.rotation, world), color);
        renderer.drawSolid(square(centre, p.size, p.rotation + 45, world), color);
    }
}

}  // namespace eng
