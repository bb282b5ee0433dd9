/*
 * Provides sparkle bursts and one reusable marker to a level. init creates the marker once,
 * transparent and parked far off the canvas; Indication and IndicationHide then only move it and
 * switch its opacity, while particleShow adds a new burst node per call.
 */
#include "Classes/ParticleCommon.h"

#include "engine/actions/Actions.h"
#include "engine/director/DesignCanvas.h"
#include "engine/particles/ParticleNode.h"
#include "engine/scene/Scene.h"

ParticleCommon* p4_Particle = nullptr;
ParticleCommon* p10_particle = nullptr;

namespace {
constexpr eng::Vec2 kMarkerParked{50000, 1000};
constexpr int kMarkerZ = 1000;
// Above kMarkerZ, so bursts are drawn over the marker.
constexpr int kBurstZ = 10000;
// A pulse takes 0.4 s, so this count lasts about nine days.
constexpr int kPulses = 2000000;  // for as long as the level runs
}  // namespace

eng::Ptr<ParticleCommon> ParticleCommon::create() {
    return eng::createBuilt<ParticleCommon>();
}

bool ParticleCommon::init() {
    auto marker = eng::Sprite::create("playarea_Indication.png");
    marker->setScale(eng::fm());
    marker->setOpacity(0);
    marker->setPosition(eng::designPoint(kMarkerParked.x, kMarkerParked.y));
    // A plain pointer that does not own the sprite; it relies on the marker staying a child of
    // this layer.
    marker_ = marker.get();
    addChild(marker, kMarkerZ);
    return true;
}

void ParticleCommon::particleShow(bool, eng::Vec2 p) {
    auto burst = eng::ParticleNode::create("Room_Decoration_Particle.plist");
    burst->setScale(eng::fx(), eng::fy());
    burst->setPosition(eng::designPoint(p.x, p.y));
    addChild(burst, kBurstZ);
}

void ParticleCommon::Indication(float x, float y) {
    marker_->setOpacity(255);
    marker_->setPosition(eng::designPoint(x, y));
    float m = eng::fm();
    // The pulse shrinks to 80 percent and returns to exactly m, the scale set in init, so
    // repeating it does not make the marker drift in size.
    marker_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5f),
         eng::Repeat::create(eng::Sequence::create({eng::ScaleTo::create(0.2f, m * 0.8f),
                                                    eng::ScaleTo::create(0.2f, m)}),
                             kPulses)}));
}

void ParticleCommon::IndicationHide() {
    marker_->setOpacity(0);
    marker_->setPosition(eng::designPoint(kMarkerParked.x, kMarkerParked.y));
}
