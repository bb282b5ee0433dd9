// Per-frame cost of skeleton animation and particles: one 40-bone, 30-slot
// skeleton playing a keyed animation (update, pose, world transforms), one
// emitter holding 1,000 live particles, and the frame the game can face at
// worst: 50 skeletons and 5,000 particles together.
#include "engine/particles/ParticleEmitter.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonJson.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kBones = 40, kSlots = 30;

// A tree of bones, each keyed on rotation, translation and scale with bezier
// curves; slots with colour keys on every other one.
std::string riggedSkeleton() {
    // The root b0 has no parent, so it is added here and the loop starts at 1.
    nlohmann::json bones = nlohmann::json::array({{{"name", "b0"}}});
    nlohmann::json animated = nlohmann::json::object();
    for (int i = 1; i < kBones; ++i) {
        bones.push_back({{"name", "b" + std::to_string(i)},
                         {"parent", "b" + std::to_string((i - 1) / 2)},
                         {"x", 20},
                         {"rotation", 10 * i}});
    }
    for (int i = 0; i < kBones; ++i) {
        nlohmann::json rotate = nlohmann::json::array(), translate = nlohmann::json::array(),
                       scale = nlohmann::json::array();
        // Four keys at 0, 0.5, 1 and 1.5 seconds; the angle alternates between 0 and 30 while x
        // scale climbs from 1 to 1.3.
        for (int k = 0; k < 4; ++k) {
            nlohmann::json curve = {0.25, 0, 0.75, 1};
            rotate.push_back({{"time", 0.5 * k}, {"angle", (k % 2) * 30}, {"curve", curve}});
            translate.push_back({{"time", 0.5 * k}, {"x", k * 3}, {"y", -k}, {"curve", curve}});
            scale.push_back({{"time", 0.5 * k}, {"x", 1 + 0.1 * k}, {"y", 1}});
        }
        animated["b" + std::to_string(i)] = {
            {"rotate", rotate}, {"translate", translate}, {"scale", scale}};
    }
    nlohmann::json slots = nlohmann::json::array(), skin = nlohmann::json::object(),
                   colours = nlohmann::json::object();
    for (int i = 0; i < kSlots; ++i) {
        std::string name = "s" + std::to_string(i);
        // Slot i sits on bone i, so kSlots must not exceed kBones. The attachment shares the
        // slot's name, and the skin below is keyed by slot, then attachment.
        slots.push_back({{"name", name}, {"bone", "b" + std::to_string(i)}, {"attachment", name}});
        skin[name] = {{name, {{"width", 30}, {"height", 20}}}};
        if (i % 2 == 0) {
            nlohmann::json keys = nlohmann::json::array();
            keys.push_back({{"time", 0}, {"color", "ffffffff"}});
            // The colour track ends at 1.5 seconds like the bone tracks, so both span the whole
            // loop.
            keys.push_back({{"time", 1.5}, {"color", "ff000080"}});
            colours[name] = {{"color", keys}};
        }
    }
    nlohmann::json root = {{"skeleton", {{"spine", "3.6.53"}}},
                           {"bones", bones},
                           {"slots", slots},
                           {"skins", {{"default", skin}}},
                           {"animations", {{"idle", {{"bones", animated}, {"slots", colours}}}}}};
    return root.dump();
}

std::shared_ptr<const eng::skel::SkeletonData> riggedData() {
    // Parsed once, on the first call, and then shared by every skeleton, so a benchmark that
    // fetches it before its loop does not time the parsing.
    static const auto data = [] {
        auto read = eng::skel::readSkeletonJson(riggedSkeleton());
        if (!read.data) throw std::runtime_error(read.error);
        return std::make_shared<const eng::skel::SkeletonData>(std::move(*read.data));
    }();
    return data;
}

struct PlayingSkeleton {
    explicit PlayingSkeleton(std::shared_ptr<const eng::skel::SkeletonData> data)
        : skeleton(data), state(data) {
        state.setAnimation(0, "idle", true);
    }
    // The order matters: time advances, the animation poses the bones, and only then are world
    // transforms worked out from that pose. Moving the last step up would leave them a frame
    // behind.
    void frame() {
        state.update(kFrame);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
    }
    eng::skel::Skeleton skeleton;
    eng::skel::AnimationState state;
};

// Steady state: born as fast as they die, so 1,000 stay alive.
eng::particles::ParticleEmitter fullEmitter() {
    eng::particles::ParticleConfig config;
    config.maxParticles = 1000;
    config.life = 2;
    config.lifeVariance = 0.5f;
    // At 1000 births a second and a mean life of 2 seconds about 2000 particles would build up, so
    // maxParticles is what holds the count at 1000.
    config.emissionRate = 1000;
    config.speed = 80;
    config.speedVariance = 20;
    config.angleVariance = 180;
    config.gravity = {0, -50};
    config.radialAcceleration = 5;
    config.tangentialAcceleration = 5;
    config.startSize = 20;
    config.finishSize = 5;
    config.rotationEnd = 360;
    config.startColor = {1, 1, 1, 1};
    eng::particles::ParticleEmitter emitter(config);
    // Runs 120 frames, or 2 seconds, in advance. The 1000 places need about one second to fill, so
    // timing starts with a full emitter.
    for (int i = 0; i < 120; ++i) emitter.update(kFrame);
    return emitter;
}

void BM_SkeletonFrame(benchmark::State& state) {
    PlayingSkeleton skeleton(riggedData());
    for (auto _ : state) {
        skeleton.frame();
        // Uses a result of the last step so that the compiler cannot drop the work as unused.
        benchmark::DoNotOptimize(skeleton.skeleton.bones().back().worldX);
    }
}
BENCHMARK(BM_SkeletonFrame);

void BM_EmitterFrame1000Particles(benchmark::State& state) {
    auto emitter = fullEmitter();
    for (auto _ : state) {
        emitter.update(kFrame);
        benchmark::DoNotOptimize(emitter.particles().data());
    }
    // Read after the loop, this count shows whether the emitter was still full when timing ended.
    state.counters["live"] = static_cast<double>(emitter.particles().size());
}
BENCHMARK(BM_EmitterFrame1000Particles);

void BM_Frame50Skeletons5000Particles(benchmark::State& state) {
    std::vector<PlayingSkeleton> skeletons;
    // Room for all 50 up front keeps the vector from moving skeletons already built while it
    // grows.
    skeletons.reserve(50);
    for (int i = 0; i < 50; ++i) skeletons.emplace_back(riggedData());
    std::vector<eng::particles::ParticleEmitter> emitters;
    // Five emitters of 1000 particles make up the 5000.
    for (int i = 0; i < 5; ++i) emitters.push_back(fullEmitter());
    for (auto _ : state) {
        for (auto& skeleton : skeletons) skeleton.frame();
        for (auto& emitter : emitters) emitter.update(kFrame);
        benchmark::DoNotOptimize(emitters.back().particles().data());
    }
}
BENCHMARK(BM_Frame50Skeletons5000Particles)->Unit(benchmark::kMillisecond);

}  // namespace
