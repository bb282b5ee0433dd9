/*
 * Gives each engine test a known starting state and the means to drive the engine by hand. The
 * director, clock, trace sink and texture cache are global, so they are reset or installed before
 * the test body, and all but the clock are reset or removed again after it. Tests step frames
 * through the runtime, which reports application events to a recorder, while traced events collect
 * in the sink, from which assertions can be read back.
 */
#pragma once
// A fresh director, clock and texture cache per test, a runtime to step
// frames, and a trace sink to read engine messages from.
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/Runtime.h"
#include "engine/render/FixedSizeTextureCache.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {

struct RecordingApp : eng::Application {
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::instance().reset();
        eng::clock().reset();
        eng::log::setQuiet(true);
        eng::trace::setSink(&sink);
        textures = std::make_shared<eng::FixedSizeTextureCache>();
        eng::setTextureCache(textures);
    }
    void TearDown() override {
        // The director is reset first, while the sink and the texture cache are still installed.
        // The sink is a member, so the global pointer to it has to be cleared before the fixture
        // is destroyed.
        eng::Director::instance().reset();
        eng::trace::setSink(nullptr);
        eng::setTextureCache(nullptr);
    }

    eng::Director& director() { return eng::Director::instance(); }
    eng::Ptr<eng::Scene> runScene() {
        auto scene = eng::Scene::create();
        director().runWithScene(scene);
        return scene;
    }
    // A node added to a fresh running scene.
    template <class T>
    T* inScene(eng::Ptr<T> node) {
        if (!director().getRunningScene()) runScene();
        director().getRunningScene()->addChild(node);
        return node.get();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.stepFrame();
    }
    int frame() const { return static_cast<int>(runtime.frameCount()); }
    // Engine messages (assertions among them) traced since the test began.
    std::vector<std::string> logLines() const {
        std::vector<std::string> out;
        for (const auto& e : sink.events("log")) out.push_back(e["text"].get<std::string>());
        return out;
    }

    eng::MemoryTraceSink sink;
    std::shared_ptr<eng::FixedSizeTextureCache> textures;
    RecordingApp app;
    // Members are built in the order declared, so app has to stay above.
    eng::Runtime runtime{app};
};

}  // namespace enginetest
