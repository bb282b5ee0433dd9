#pragma once
// A headless game run for tests, driven exactly as `--script` drives it: the
// session set-up of the desktop app, the recording sound back end, a fresh
// settings file in a temporary folder, and the trace kept in memory. Every
// process-wide service is reset first; at the end the test fails on any fired
// assertion or `asset` event it did not allow by name.
#include "app/Session.h"
#include "engine/audio/RecordingSoundBackend.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class GameRun : public testing::Test {
public:
    // A tap on the centre of what `node` shows now, as a script line in design points.
    static std::string tapOn(const eng::Node* node);
    // The first layer of the running scene when it is a T, else null.
    template <class T>
    static T* running() {
        eng::Scene* scene = eng::director().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }
    // True when the generated asset pack is there (else every asset is a placeholder).
    static bool hasAssetPack();
    // The nodes below `root` (itself included) showing `image`, in drawing order.
    static std::vector<const eng::Node*> withImage(const eng::Node* root, const std::string& image);

protected:
    // The teardown accepts an assertion whose text contains `text` / an asset event naming it.
    void allow(std::string text) { allowed_.push_back(std::move(text)); }

    void SetUp() override;
    void TearDown() override;

    // Starts the game on the splash screen in a window of `window` points.
    void launch(eng::Size window = {768, 1024});
    // Runs script lines (one command a line) through the session's runner.
    void run(const std::string& script);

    // Title screen accepting touches, play tapped, level screen settled and touchable.
    void reachLevelScreen();
    // From the level screen: tile 1 tapped, level 1 built and past its 2.5 s of closed touches.
    void reachLevelOne();

    // Events of the trace so far.
    std::vector<eng::Json> events(const std::string& ev) const { return trace_.events(ev); }
    // How many times `file` started as a sound effect.
    int effectPlays(const std::string& file) const;
    // Scene events that replaced the running scene with `layer`.
    int sceneReplacements(const std::string& layer) const;
    // The settings file as written to disk (null when absent).
    eng::Json storedSettings() const;

    std::filesystem::path dir_;
    eng::MemoryTraceSink trace_;
    eng::RecordingSoundBackend* sound_ = nullptr;
    std::unique_ptr<app::Session> session_;
    std::vector<std::string> allowed_;
};
