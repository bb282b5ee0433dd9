/*
 * Runs ParticleEmitter on the burst fixture, or on a copy with a few values changed, and compares
 * the particles with figures worked out by hand. Time advances only through update(), mostly in
 * frames of 1/16 s, which floats hold exactly, so births and deaths fall on known frames. At the
 * burst's rate a particle is born every second frame from frame 2 on, and its birth frame counts
 * towards its age: after n frames the first has lived n - 1.
 */
#include "BurstFixture.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using eng::particles::ParticleConfig;
using eng::particles::ParticleEmitter;
using test_support::kFrame;

class Emitter : public testing::Test {
protected:
    // The random source is shared by the whole engine, so seeding it here keeps a test's result
    // independent of the tests run before it.
    Emitter() { eng::seedRandom(1); }
    static void frames(ParticleEmitter& emitter, int count) {
        for (int i = 0; i < count; ++i) emitter.update(kFrame);
    }
};

struct CountCase {
    int frames;
    std::size_t live;
    bool emitting;
};

class EmitterCounts : public Emitter, public testing::WithParamInterface<CountCase> {};

// One particle every 0.125 s for 0.5 s; each lives 1 s (16 frames).
TEST_P(EmitterCounts, EmitsAndExpiresAsThePlistSays) {
    ParticleEmitter emitter(test_support::burstConfig());
    frames(emitter, GetParam().frames);
    EXPECT_EQ(emitter.particles().size(), GetParam().live);
    EXPECT_EQ(emitter.isEmitting(), GetParam().emitting);
}

// The births fall in frames 2, 4, 6 and 8, and frame 8 also reaches the 0.5 s duration, which ends
// emission. With 16 frames of life each, they are gone after frames 17, 19, 21 and 23: 3 are left
// after 17, 1 after 22, none after 23.
INSTANTIATE_TEST_SUITE_P(Frames, EmitterCounts,
                         testing::Values(CountCase{1, 0, true}, CountCase{2, 1, true},
                                         CountCase{7, 3, true}, CountCase{8, 4, false},
                                         CountCase{16, 4, false}, CountCase{17, 3, false},
                                         CountCase{22, 1, false}, CountCase{23, 0, false}),
                         [](const testing::TestParamInfo<CountCase>& info) {
                             return "After" + std::to_string(info.param.frames) + "Frames";
                         });

TEST_F(Emitter, AFinishedOneShotStaysInert) {
    ParticleEmitter emitter(test_support::burstConfig());
    frames(emitter, 23);
    EXPECT_TRUE(emitter.isFinished());
    frames(emitter, 100);
    EXPECT_TRUE(emitter.particles().empty());
    emitter.reset();
    frames(emitter, 2);
    EXPECT_EQ(emitter.particles().size(), 1u);
}

TEST_F(Emitter, ParticlesMoveGrowTurnAndFadeOverTheirLife) {
    ParticleEmitter emitter(test_support::burstConfig());
    frames(emitter, 8);
    // The oldest, born in frame 2, has lived 7 frames.
    const auto& particles = emitter.particles();
    // The comparison is reversed, so max_element yields the least time to live, the oldest
    // particle. Its age is 0.4375 s, which gives a height of 43.75, a size of 28.75, a turn of
    // 78.75 degrees and an alpha of 0.5625.
    auto oldest = std::max_element(particles.begin(), particles.end(),
                                   [](auto& a, auto& b) { return a.timeToLive > b.timeToLive; });
    float age = 7 * kFrame;
    EXPECT_NEAR(oldest->position.x, 0, 1e-3);
    EXPECT_NEAR(oldest->position.y, 100 * age, 1e-3);
    EXPECT_NEAR(oldest->size, 20 + 20 * age, 1e-3);
    EXPECT_NEAR(oldest->rotation, 180 * age, 1e-3);
    EXPECT_NEAR(oldest->color.a, 1 - age, 1e-4);
    EXPECT_NEAR(oldest->color.g, 0.5f, 1e-5);
}

TEST_F(Emitter, GravityBendsTheFlight) {
    ParticleConfig config = test_support::burstConfig();
    config.speed = 0;
    config.gravity = {30, -100};
    ParticleEmitter emitter(config);
    frames(emitter, 10);
    const auto& oldest =
        *std::min_element(emitter.particles().begin(), emitter.particles().end(),
                          [](auto& a, auto& b) { return a.timeToLive < b.timeToLive; });
    float t = 9 * kFrame;
    // Falls as g t^2 / 2, within one frame's worth of stepping error.
    EXPECT_NEAR(oldest.position.y, -50 * t * t, 100 * t * kFrame);
    EXPECT_NEAR(oldest.position.x, 15 * t * t, 30 * t * kFrame);
}

TEST_F(Emitter, RadialAndTangentialAccelerationPushAlongAndAcrossTheRadius) {
    ParticleConfig config = test_support::burstConfig();
    config.angle = 0;
    config.speed = 10;
    config.radialAcceleration = 200;
    ParticleEmitter outward(config);
    frames(outward, 10);
    float radialX = outward.particles().front().position.x;
    // The launch speed alone would carry it 10 * 0.5625 = 5.6 points; the bound asks for more than
    // 8.4.
    EXPECT_GT(radialX, 10 * 9 * kFrame * 1.5f);  // sped up well beyond its launch speed
    config.radialAcceleration = 0;
    config.tangentialAcceleration = 200;
    ParticleEmitter turning(config);
    frames(turning, 10);
    EXPECT_GT(turning.particles().front().position.y, 1);  // pushed counter-clockwise
}

TEST_F(Emitter, RadiusModeCirclesFromTheStartToTheEndRadius) {
    ParticleConfig config = test_support::burstConfig();
    config.mode = eng::particles::EmitterMode::Radius;
    config.angle = 0;
    config.maxRadius = 100;
    config.minRadius = 0;
    config.rotatePerSecond = 90;
    ParticleEmitter emitter(config);
    frames(emitter, 9);  // the first particle has lived 8 frames: half its life
    const auto& p = *std::min_element(emitter.particles().begin(), emitter.particles().end(),
                                      [](auto& a, auto& b) { return a.timeToLive < b.timeToLive; });
    // After 0.5 s the radius is halfway from 100 to 0, and 90 degrees per second has turned it by
    // 45.
    EXPECT_NEAR(std::hypot(p.position.x, p.position.y), 50, 1e-3);
    EXPECT_NEAR(std::atan2(p.position.y, p.position.x) * 180 / 3.14159265f, 45, 1e-3);
}

TEST_F(Emitter, VariancesSpreadValuesFromTheEngineRandomSource) {
    ParticleConfig config = test_support::burstConfig();
    config.duration = -1;
    config.maxParticles = 200;
    config.emissionRate = 1000;
    config.speedVariance = 50;
    config.startSizeVariance = 10;
    config.sourcePositionVariance = {30, 0};
    ParticleEmitter first(config);
    // One step of 0.2 s at 1000 per second fills the limit of 200, and each particle has aged by
    // the whole step, which the size bounds below rely on.
    first.update(0.2f);
    float low = 1e9, high = -1e9;
    for (const auto& p : first.particles()) {
        EXPECT_LE(std::fabs(p.position.x), 30 + 1e-3);
        low = std::min(low, p.size);
        high = std::max(high, p.size);
    }
    // Born at 20 +- 10 and grown a fifth of the way to 40.
    EXPECT_GE(low, 16 - 1e-3);
    // The smallest start, 10, grows to 10 + 30 / 5 = 16 and the largest, 30, to 30 + 10 / 5 = 32.
    EXPECT_LE(high, 32 + 1e-3);
    EXPECT_GT(high - low, 8);  // really spread
    // Starts the random sequence over, so the second emitter draws the same numbers as the first
    // did.
    eng::seedRandom(1);
    ParticleEmitter second(config);
    second.update(0.2f);
    ASSERT_EQ(second.particles().size(), first.particles().size());
    EXPECT_EQ(second.particles()[17].size, first.particles()[17].size);  // same seed, same burst
}

TEST_F(Emitter, NeverHoldsMoreThanItsMaximumEvenAfterAHugeFrame) {
    ParticleConfig config = test_support::burstConfig();
    config.duration = -1;
    // So long a life keeps particles from expiring in the normal frames that follow. Those last
    // 6.25 s, time for 50 births at 8 per second, so the count of 8 shows the limit at work.
    config.life = 1e20f;
    ParticleEmitter emitter(config);
    emitter.update(1e30f);
    EXPECT_LE(emitter.particles().size(), 8u);
    frames(emitter, 100);
    EXPECT_EQ(emitter.particles().size(), 8u);
}

TEST_F(Emitter, StopLetsLiveParticlesPlayOutAndResetDropsThem) {
    ParticleConfig config = test_support::burstConfig();
    // A negative duration emits without end, so only stop() can account for isEmitting() being
    // false below.
    config.duration = -1;
    ParticleEmitter emitter(config);
    frames(emitter, 8);
    emitter.stop();
    // Makes 17 frames in all, when the particle born in frame 2 has had its 16; the three born in
    // frames 4, 6 and 8 live on.
    frames(emitter, 9);
    EXPECT_FALSE(emitter.isEmitting());
    EXPECT_EQ(emitter.particles().size(), 3u);  // only the first-born has expired
    emitter.reset();
    EXPECT_TRUE(emitter.particles().empty());
    EXPECT_TRUE(emitter.isEmitting());
}

}  // namespace
