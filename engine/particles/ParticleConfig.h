#pragma once
// An emitter description as read from a particle-designer property list.
// Angles in degrees (counter-clockwise), times in seconds, sizes in points,
// colours 0..1.
#include "engine/core/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::particles {

enum class EmitterMode { Gravity, Radius };
// Free: particles stay where they were born when the emitter moves; Relative:
// they move with the emitter's parent; Grouped: they move with the emitter.
enum class PositionType { Free, Relative, Grouped };

struct ColorF {
    float r = 0, g = 0, b = 0, a = 0;
};

struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1;     // seconds of emission; -1 emits forever
    float emissionRate = 0;  // particles per second
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0;
    EmitterMode mode = EmitterMode::Gravity;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radius mode: particles turn around the emitter from the start radius
    // (maxRadius) to the end radius (minRadius).
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;  // -1: keep the start size
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    ColorF startColor, startColorVariance, finishColor, finishColorVariance;
    Vec2 sourcePositionVariance;

    int blendSource = 770, blendDestination = 771;  // GL blend factors
    PositionType positionType = PositionType::Free;

    std::string textureFileName;
    std::string textureImageData;  // base64 of gzip- or zlib-compressed image bytes

    bool additive() const { return blendDestination == 1; }
};

// No emitter holds more; larger requests are clamped (and noted).
constexpr int kMaxParticles = 10000;
constexpr std::size_t kMaxPlistFileBytes = 8u << 20;

struct ParticleReadResult {
    std::optional<ParticleConfig> config;
    std::string error;               // set when config is empty
    std::vector<std::string> notes;  // values that were adjusted
};

ParticleReadResult readParticlePlist(std::string_view text);

}  // namespace eng::particles
