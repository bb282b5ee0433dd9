#pragma once
// A clean start for each app test: the globals at their start values, an
// empty director, no host methods, a settings file of the test's own,
// recorded sound and a trace in memory.
#include "Classes/GameApplication.h"
#include "Classes/GameGlobals.h"
#include "engine/audio/RecordingSoundBackend.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/host/HostCalls.h"
#include "engine/scene/Layer.h"
#include "engine/storage/Settings.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

namespace app_test {

// The first layer of a test scene, so scene traces name it.
class FirstLayer : public eng::Layer {};

inline eng::Ptr<eng::Scene> makeScene() {
    auto scene = eng::Scene::create();
    scene->addChild(std::make_shared<FirstLayer>());
    return scene;
}

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::log::setQuiet(true);
        eng::trace::setSink(&sink);
        eng::clock().reset();
        eng::director().reset();
        eng::host().clear();
        restoreInitialGameState();
        sound = &eng::useRecordingAudio();
        eng::openSettings(settingsFile);
    }
    void TearDown() override {
        eng::director().reset();
        eng::trace::setSink(nullptr);
    }

    // Writes the settings file and opens the store on it, as a later launch would.
    void startWithSettings(const std::string& json) {
        eng::testing::writeText(settingsFile, json);
        eng::openSettings(settingsFile);
    }
    // The store as a fresh run would read it from the file.
    eng::SettingsStore storedSettings() const { return eng::SettingsStore(settingsFile); }

    std::vector<eng::Json> events(std::string_view ev) const { return sink.events(ev); }
    // The log lines of the game, in order.
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        for (const eng::Json& event : sink.events("log")) lines.push_back(event["text"]);
        return lines;
    }

    eng::testing::TempFolder folder;
    std::filesystem::path settingsFile = folder / "settings.json";
    eng::MemoryTraceSink sink;
    eng::RecordingSoundBackend* sound = nullptr;
};

}  // namespace app_test
