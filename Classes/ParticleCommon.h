#pragma once
// A layer a level puts over its scene for two shared effects: a sparkle burst
// at a design point and the indication marker, a pulsing ring that shows where
// to tap or drop (the bedtime level also drops onto its box).
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class ParticleCommon : public eng::Layer {
public:
    static eng::Ptr<ParticleCommon> create();
    bool init();

    // Starts a "Room_Decoration_Particle.plist" burst at design point p, z 10000,
    // scaled (fx, fy). Each call adds one; the layer never removes them. The
    // flag is unused: every caller passes false and true does the same.
    void particleShow(bool show, eng::Vec2 p);
    // The marker shows at design point (x, y) and, 0.5 s later, starts one more
    // pulse (earlier pulses are not stopped).
    void Indication(float x, float y);
    // The marker becomes transparent and parks at design point (50000, 1000);
    // its pulses keep running unseen.
    void IndicationHide();

    eng::Sprite* indicationMarker() const { return marker_; }

private:
    eng::Sprite* marker_ = nullptr;
};

// The particle layers of the dress-up and bedtime levels, while they run.
extern ParticleCommon* p4_Particle;
extern ParticleCommon* p10_particle;
