/*
 * Plays files through a SoundEngine on the silent back end and checks what it reports about files
 * that are missing, empty or not audio. The fixture points the asset root at a temporary folder
 * and the trace at a memory sink, so a test writes a file, plays it by its bare name and reads the
 * "asset" events back. Root and sink are global state, which is why the fixture resets both when a
 * test ends.
 */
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
    // This body runs before the members are destroyed, so the trace lets go of the sink while it
    // still exists.
    ~SilentSoundBackendTest() override {
        trace::setSink(nullptr);
        assets::setRoot(".");
    }

    // Keeps the order of the events and any duplicates, so a file reported at two plays is listed
    // twice.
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

// The start of an MPEG-1 layer III stream (128 kbit/s, 44.1 kHz) as the pack's sounds begin.
const std::string kMp3Start = std::string("\xFF\xFB\x90\x64", 4) + std::string(400, '\0');

// The readable file must leave no event, and gone.mp3 must appear twice: a failed lookup is not
// remembered as already reported, and looping makes no difference.
TEST_F(SilentSoundBackendTest, MissingSoundsAreReportedAtEveryPlay) {
    eng::testing::writeText(folder / "here.mp3", kMp3Start);
    sound.playEffect("here.mp3");
    sound.playEffect("gone.mp3");
    sound.playBackgroundMusic("gone music.mp3");
    sound.playEffect("gone.mp3", true);
    EXPECT_THAT(assetFiles("missing"),
                ::testing::ElementsAre("gone.mp3", "gone music.mp3", "gone.mp3"));
}

// The file is deleted between the two plays, so a second read from disk would show up as a missing
// event.
TEST_F(SilentSoundBackendTest, AReadableSoundIsReadOnce) {
    eng::testing::writeText(folder / "cue.mp3", kMp3Start);
    sound.playEffect("cue.mp3");
    std::filesystem::remove(folder / "cue.mp3");
    sound.playEffect("cue.mp3");
    EXPECT_TRUE(assetFiles("missing").empty());
}

// Effects and music must give the same reason for the same bad file. The expected list mixes "bad"
// and "missing" events, so it also fixes their order.
TEST_F(SilentSoundBackendTest, EmptyAndGarbledSoundsAreBadWithTheReasonAtEveryPlay) {
    eng::testing::writeText(folder / "empty.mp3", "");
    eng::testing::writeText(folder / "garbage.mp3", "ID3 this is no audio at all");
    sound.playEffect("empty.mp3");
    sound.playBackgroundMusic("garbage.mp3");
    sound.playEffect("garbage.mp3");
    sound.playEffect("gone.mp3");
    std::vector<std::string> seen;
    for (const Json& event : sink.events("asset")) {
        seen.push_back(event["op"].get<std::string>() + " " + event["file"].get<std::string>() +
                       ": " + event["why"].get<std::string>());
    }
    EXPECT_THAT(seen, ::testing::ElementsAre(
                          "bad empty.mp3: empty file", "bad garbage.mp3: not an audio stream",
                          "bad garbage.mp3: not an audio stream", "missing gone.mp3: not found"));
}

// This engine is built without a back end, yet must report a missing file just as the fixture's
// engine does.
TEST_F(SilentSoundBackendTest, IsTheDefaultBackEnd) {
    SoundEngine fresh;
    fresh.playEffect("nowhere.mp3");
    EXPECT_THAT(assetFiles("missing"), ::testing::ElementsAre("nowhere.mp3"));
}

}  // namespace
}  // namespace eng
