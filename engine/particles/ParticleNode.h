#pragma once
// The scene-graph node of a particle effect. It emits around its position
// (content size zero) and traces "particle" with its world position when it
// starts in the running scene: on entering it, or on a reset while in it.
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <optional>
#include <string>

namespace eng {

class ParticleNode : public Node {
public:
    // A missing or unreadable file is reported as an asset and gives an inert
    // node; a missing texture draws each particle as a plain soft dot.
    static Ptr<ParticleNode> create(const std::string& plist);
    explicit ParticleNode(const std::string& plist);

    const char* typeName() const override { return "Particles"; }
    std::string imageName() const override { return plist_; }

    void resetSystem();
    void stopSystem();
    void setTexture(TexturePtr texture) { texture_ = std::move(texture); }
    const TexturePtr& getTexture() const { return texture_; }
    // Still emitting (shadows Node::isActive, which is about timers).
    bool isActive() const { return emitter_ && emitter_->isEmitting(); }
    const particles::ParticleEmitter* emitter() const { return emitter_ ? &*emitter_ : nullptr; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    void loadTexture(const particles::ParticleConfig& config);
    void traceStart() const;
    // Where particles are born, in the space they stay in (by position type).
    Vec2 origin() const;
    // Maps a birth origin back into this node's space.
    AffineTransform originToNode() const;

    std::string plist_;
    std::optional<particles::ParticleEmitter> emitter_;
    TexturePtr texture_;
};

}  // namespace eng
