#pragma once
// The particle simulation of one emitter, free of any drawing. Particle
// positions are relative to where the emitter stood when each was born
// (`birthOrigin`), so a free emitter can leave its particles behind.
#include "engine/particles/ParticleConfig.h"

#include <vector>

namespace eng::particles {

struct Particle {
    Vec2 position;     // from the birth origin
    Vec2 birthOrigin;  // the origin passed to update() when it was born
    ColorF color, colorPerSecond;
    float size = 0, sizePerSecond = 0;
    float rotation = 0, rotationPerSecond = 0;  // degrees
    float timeToLive = 0;
    // Gravity mode.
    Vec2 velocity;
    float radialAcceleration = 0, tangentialAcceleration = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, radiusPerSecond = 0;  // angle in radians
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleConfig config);

    // Starts emitting from the beginning, dropping every live particle.
    void reset();
    // Stops emitting; live particles play out.
    void stop();
    bool isEmitting() const { return emitting_; }
    // Nothing left to show or to emit: a finished one-shot emitter.
    bool isFinished() const { return !emitting_ && particles_.empty(); }

    // Advances by dt seconds; `origin` is where the emitter stands now.
    void update(float dt, Vec2 origin = {});

    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleConfig& config() const { return config_; }

private:
    void emit(Vec2 origin);
    void move(Particle& particle, float dt) const;

    ParticleConfig config_;
    std::vector<Particle> particles_;
    bool emitting_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace eng::particles
