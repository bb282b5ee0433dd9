/*
 * Simulates the particles of one emitter: births, motion, fading and deaths. Each update first
 * emits what the elapsed time allows, then advances the emission clock, then ages and moves the
 * live particles. At birth the start and end values of colour, size and rotation are drawn at
 * random and turned into rates per second, so a later step only adds rate times dt. The config
 * stays unchanged after construction.
 */
#include "engine/particles/ParticleEmitter.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace eng::particles {
namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;

// A value spread evenly over base +- variance.
float vary(float base, float variance) {
    return base + variance * static_cast<float>(effectsRandom().symmetric());
}

float channel(float base, float variance) {
    return std::clamp(vary(base, variance), 0.0f, 1.0f);
}

ColorF varyColor(const ColorF& base, const ColorF& variance) {
    return {channel(base.r, variance.r), channel(base.g, variance.g), channel(base.b, variance.b),
            channel(base.a, variance.a)};
}

}  // namespace

// maxParticles must not be negative, since it is converted to an unsigned size here. Reserving the
// full count up front means that births don't reallocate the vector.
ParticleEmitter::ParticleEmitter(ParticleConfig config) : config_(std::move(config)) {
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
}

void ParticleEmitter::reset() {
    particles_.clear();
    emitting_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleEmitter::stop() {
    emitting_ = false;
    emitCounter_ = 0;
}

// The order of the random draws decides which number each property gets, so moving a line changes
// the effect produced by a given random sequence.
void ParticleEmitter::emit(Vec2 origin) {
    Particle p;
    p.timeToLive = std::max(0.0f, vary(config_.life, config_.lifeVariance));
    // Nothing is born without a lifetime, which also keeps the divisions by life below from
    // dividing by zero. The caller still spends one interval on the attempt.
    if (p.timeToLive <= 0) return;
    float life = p.timeToLive;
    p.birthOrigin = origin;
    p.position = {vary(0, config_.sourcePositionVariance.x),
                  vary(0, config_.sourcePositionVariance.y)};

    p.color = varyColor(config_.startColor, config_.startColorVariance);
    ColorF end = varyColor(config_.finishColor, config_.finishColorVariance);
    p.colorPerSecond = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                        (end.b - p.color.b) / life, (end.a - p.color.a) / life};

    p.size = std::max(0.0f, vary(config_.startSize, config_.startSizeVariance));
    // Exactly -1 keeps the size drawn at birth, so the rate becomes 0 and the finish variance is
    // not used.
    float endSize = config_.finishSize == -1
                        ? p.size
                        : std::max(0.0f, vary(config_.finishSize, config_.finishSizeVariance));
    p.sizePerSecond = (endSize - p.size) / life;

    p.rotation = vary(config_.rotationStart, config_.rotationStartVariance);
    p.rotationPerSecond =
        (vary(config_.rotationEnd, config_.rotationEndVariance) - p.rotation) / life;

    float angle = vary(config_.angle, config_.angleVariance) * kRadians;
    if (config_.mode == EmitterMode::Gravity) {
        float speed = vary(config_.speed, config_.speedVariance);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAcceleration = vary(config_.radialAcceleration, config_.radialAccelerationVariance);
        p.tangentialAcceleration =
            vary(config_.tangentialAcceleration, config_.tangentialAccelerationVariance);
    } else {
        p.angle = angle;
        p.radius = vary(config_.maxRadius, config_.maxRadiusVariance);
        p.radiusPerSecond = (vary(config_.minRadius, config_.minRadiusVariance) - p.radius) / life;
        p.degreesPerSecond = vary(config_.rotatePerSecond, config_.rotatePerSecondVariance);
        // Replaces the position drawn from the source variance, which therefore has no effect in
        // radius mode.
        p.position = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
    }
    particles_.push_back(p);
}

void ParticleEmitter::move(Particle& p, float dt) const {
    if (config_.mode == EmitterMode::Gravity) {
        float distance = std::hypot(p.position.x, p.position.y);
        // At the birth origin itself there is no outward direction; a zero vector avoids dividing
        // by zero and leaves gravity as the only acceleration.
        Vec2 radial =
            distance > 0 ? Vec2{p.position.x / distance, p.position.y / distance} : Vec2{};
        // The outward direction turned 90 degrees counter-clockwise: {1, 0} becomes {0, 1}.
        Vec2 tangential{-radial.y * p.tangentialAcceleration, radial.x * p.tangentialAcceleration};
        Vec2 acceleration = radial * p.radialAcceleration + tangential + config_.gravity;
        p.velocity += acceleration * dt;
        // Uses the velocity just updated; swapping the two steps would change the paths.
        p.position += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * kRadians * dt;
        p.radius += p.radiusPerSecond * dt;
        p.position = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
    }
    p.color.r += p.colorPerSecond.r * dt;
    p.color.g += p.colorPerSecond.g * dt;
    p.color.b += p.colorPerSecond.b * dt;
    p.color.a += p.colorPerSecond.a * dt;
    // Size is held at zero or above, while colours may drift slightly outside 0..1 and are clamped
    // when drawn.
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    p.rotation += p.rotationPerSecond * dt;
}

void ParticleEmitter::update(float dt, Vec2 origin) {
    if (emitting_ && config_.emissionRate > 0) {
        float interval = 1 / config_.emissionRate;
        if (static_cast<int>(particles_.size()) < config_.maxParticles) emitCounter_ += dt;
        // At most one attempt per free place, however long the frame was.
        int attempts = config_.maxParticles - static_cast<int>(particles_.size());
        // With 100 places, 98 taken, a rate of 50 and dt 0.1, the interval is 0.02: two particles
        // are born, and the 0.06 left is cut to 0.02 below.
        while (attempts-- > 0 && emitCounter_ >= interval) {
            emit(origin);
            emitCounter_ -= interval;
        }
        // A full emitter does not save up a burst for when places free up.
        emitCounter_ = std::min(emitCounter_, interval);
    }
    if (emitting_) {
        elapsed_ += dt;
        // Only exactly -1 runs forever. A duration of 0 still emits in the first update, because
        // births come before this check.
        if (config_.duration != -1 && elapsed_ >= config_.duration) stop();
    }
    // Particles born in this update are aged by the full dt too. A dead one is overwritten by the
    // last, so order is not kept, and the index stays put because the particle moved in has not
    // been advanced yet.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        move(p, dt);
        ++i;
    }
}

}  // namespace eng::particles
