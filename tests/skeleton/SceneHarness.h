#pragma once
// A running scene for node tests: a fresh director and clock, fixed-size
// placeholder textures, an in-memory trace, a recording sound back end, quiet
// logs, and the asset root at a test fixture folder. Frames are stepped by hand.
#include "engine/audio/RecordingSoundBackend.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/render/FixedSizeTextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

inline std::filesystem::path sourceDir() {
    const char* dir = std::getenv("PB_SOURCE_DIR");
    return dir ? dir : ".";
}

class SceneHarness {
public:
    explicit SceneHarness(const std::string& fixtureFolder) {
        eng::log::setQuiet(true);
        eng::trace::setSink(&trace);
        eng::Director::instance().reset();
        eng::clock().reset();
        eng::random().seed(1);
        textures = std::make_shared<eng::FixedSizeTextureCache>();
        eng::setTextureCache(textures);
        eng::assets::setRoot(sourceDir() / fixtureFolder);
        sound = &eng::useRecordingAudio();
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
    }
    ~SceneHarness() {
        eng::Director::instance().reset();
        eng::setAudioBackend(nullptr);
        eng::setTextureCache(nullptr);
        eng::trace::setSink(nullptr);
    }

    // One frame of dt seconds, as the runtime runs it.
    void step(float dt) {
        eng::clock().advance(dt);
        eng::Director::instance().tick(dt);
        eng::Director::instance().releasePending();
    }
    void run(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t + dt / 2 < seconds; t += dt) step(dt);
    }

    eng::MemoryTraceSink trace;
    std::shared_ptr<eng::FixedSizeTextureCache> textures;
    eng::RecordingSoundBackend* sound = nullptr;
    eng::Ptr<eng::Scene> scene;
};

// Remembers what was drawn.
class RecordingRenderer : public eng::Renderer {
public:
    struct Quad {
        std::string texture;  // empty for a solid quad
        eng::Rect source;
        eng::QuadCorners corners;
        eng::Color4B tint;
        eng::BlendMode blend = eng::BlendMode::Normal;
    };

    void drawTexture(const eng::Texture& texture, const eng::Rect& source,
                     const eng::QuadCorners& corners, eng::Color4B tint,
                     eng::BlendMode blend) override {
        quads.push_back({texture.name(), source, corners, tint, blend});
    }
    void drawSolid(const eng::QuadCorners& corners, eng::Color4B color) override {
        quads.push_back({"", {}, corners, color, eng::BlendMode::Normal});
    }
    eng::TexturePtr renderText(const std::string& text, const std::string&, float) override {
        return eng::textureCache().addImage(text);
    }
    void pushClip(const eng::Rect&) override {}
    void popClip() override {}

    std::vector<Quad> quads;
};

}  // namespace test_support
