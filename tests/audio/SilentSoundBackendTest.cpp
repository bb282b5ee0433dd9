#include "engine/audio/SilentSoundBackend.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "tests/storage/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace eng {
namespace {

class SilentSoundBackendTest : public ::testing::Test {
protected:
    SilentSoundBackendTest() {
        log::setQuiet(true);
        assets::setRoot(folder.path());
        trace::setSink(&sink);
    }
    ~SilentSoundBackendTest() override {
        trace::setSink(nullptr);
        assets::setRoot(".");
    }

    std::vector<std::string> assetFiles(std::string_view op) const {
        std::vector<std::string> files;
        for (const Json& event : sink.events("asset")) {
            if (event["op"] == op) files.push_back(event["file"]);
        }
        return files;
    }

    eng::testing::TempFolder folder;
    MemoryTraceSink sink;
    SoundEngine sound{std::make_unique<SilentSoundBackend>()};
};

TEST_F(SilentSoundBackendTest, MissingSoundsAreReportedAtEveryPlay) {
    eng::testing::writeText(folder / "here.mp3", "ID3 not really audio");
    sound.playEffect("here.mp3");
    sound.playEffect("gone.mp3");
    sound.playBackgroundMusic("gone music.mp3");
    sound.playEffect("gone.mp3", true);
    EXPECT_THAT(assetFiles("missing"),
                ::testing::ElementsAre("gone.mp3", "gone music.mp3", "gone.mp3"));
}

TEST_F(SilentSoundBackendTest, AReadableSoundIsReadOnce) {
    eng::testing::writeText(folder / "cue.mp3", "ID3");
    sound.playEffect("cue.mp3");
    std::filesystem::remove(folder / "cue.mp3");
    sound.playEffect("cue.mp3");
    EXPECT_TRUE(assetFiles("missing").empty());
}

TEST_F(SilentSoundBackendTest, IsTheDefaultBackEnd) {
    SoundEngine fresh;
    fresh.playEffect("nowhere.mp3");
    EXPECT_THAT(assetFiles("missing"), ::testing::ElementsAre("nowhere.mp3"));
}

}  // namespace
}  // namespace eng
