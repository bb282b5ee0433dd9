#pragma once
// The burst fixture (fixtures/burst.plist): 8 particles at most, emitting for
// 0.5 s at 8 per second, each living 1 s, flying straight up at 100 points/s
// without gravity, growing from 20 to 40 points, turning 0 to 180 degrees and
// fading from opaque to clear; additive, textured by "spark.png".
#include "../skeleton/SceneHarness.h"
#include "engine/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace test_support {

inline std::string readParticleFixture(const std::string& name) {
    std::ifstream in(sourceDir() / "tests/particles/fixtures" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline eng::particles::ParticleConfig burstConfig() {
    auto read = eng::particles::readParticlePlist(readParticleFixture("burst.plist"));
    EXPECT_TRUE(read.config) << read.error;
    return read.config.value_or(eng::particles::ParticleConfig{});
}

// A frame length that adds up exactly in binary, so emission times are exact.
constexpr float kFrame = 0.0625f;

}  // namespace test_support
