// The sound switched off on the title stays off in every level, whichever way
// the level is left; it is not stored, so a relaunch has it on again.
#include "Classes/GameGlobals.h"
#include "Classes/LevelTable.h"
#include "Classes/Mainscreen.h"
#include "Classes/SettingPannel.h"
#include "tests/harness/LevelRun.h"
#include "tests/playthrough/GameChain.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>

namespace play {
namespace {

// The player acts this long in each level: a task under way.
constexpr double kTaskTime = 3;

class SoundOff : public GameChain {
protected:
    void offOnTheTitle() {
        run("wait 6.5");
        auto* title = running<Mainscreen>();
        ASSERT_NE(title, nullptr);
        run(tapOn(title->soundButton()) + "wait 0.5");
        ASSERT_EQ(sound_flag, 0);
        run(tapOn(title->playButton()) + "wait 3");
        ASSERT_NE(running<levelscreen>(), nullptr);
    }

    void startATask(const LevelCase& c) {
        if (!playable(c)) return run("wait " + std::to_string(kTaskTime));
        const double until = Driver::now() + kTaskTime;
        playUntil(
            driver, playerFor(c.level), [&] { return Driver::now() >= until; }, kTaskTime);
    }

    // Opens the fan once the level shows its corner menu again: a task under
    // way (a popup open) hides it, so the player goes on until it shows.
    SettingPannel* openFan(const LevelCase& c) {
        auto* menu = Driver::find<SettingPannel>();
        if (!menu) return nullptr;
        const auto shown = [&] { return !menu->isHidden(); };
        if (!shown() && (!playable(c) || !playUntil(driver, playerFor(c.level), shown, 30))) {
            return nullptr;
        }
        if (!menu->isOpen()) run(tapOn(menu->gear()) + "wait 1");
        return menu;
    }
};

// Every music play has its pause in the same frame, and nothing resumes.
void expectMusicKeptOff(const std::vector<eng::Json>& music) {
    // Each exit restarts the title music, so there are plays to look at.
    EXPECT_TRUE(std::any_of(music.begin(), music.end(),
                            [](const eng::Json& e) { return e["op"] == "play"; }));
    for (std::size_t i = 0; i < music.size(); ++i) {
        EXPECT_NE(music[i]["op"], "resume") << music[i].dump();
        if (music[i]["op"] != "play") continue;
        bool paused = false;
        for (std::size_t k = i + 1; k < music.size() && music[k]["t"] == music[i]["t"]; ++k) {
            paused = paused || music[k]["op"] == "pause";
        }
        EXPECT_TRUE(paused) << "music play without a pause in its frame: " << music[i].dump();
    }
}

TEST_F(SoundOff, StaysOffInEveryLevelLeftByTheBackKeyOrTheLevelList) {
    std::ofstream(dir_ / "settings.json") << R"({"IsFirstTime": true, "levelNoSeq": 12})";
    launch();
    offOnTheTitle();
    if (HasFatalFailure()) return;
    const std::size_t from = traced();
    for (bool byBackKey : {true, false}) {
        for (const LevelCase& c : kChain) {
            if (!levelRow(c.level)->scene) continue;
            SCOPED_TRACE(std::string(byBackKey ? "back key, " : "level list, ") + "level " +
                         std::to_string(c.level));
            ASSERT_NE(settledLevelScreen(), nullptr);
            showPage(c.level);
            enter(c);
            if (HasFatalFailure()) return;
            startATask(c);
            auto* menu = Driver::find<SettingPannel>();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->soundButton()->imageName(), "sound-off.png");
            if (byBackKey) {
                run("back\nwait 0.1");
            } else {
                ASSERT_NE(openFan(c), nullptr) << "the corner menu stayed hidden";
                run(tapOn(menu->levelListButton()) + "wait 1.1");
            }
            ASSERT_NE(running<levelscreen>(), nullptr);
            EXPECT_EQ(sound_flag, 0);
            EXPECT_FALSE(sound_->isMusicPlaying());
        }
    }
    expectMusicKeptOff(since(from, "music"));

    // Switched on inside a level, the music comes back at half volume.
    ASSERT_NE(settledLevelScreen(), nullptr);
    showPage(1);
    enter(kChain[0]);
    if (HasFatalFailure()) return;
    run("wait 1.2");
    SettingPannel* menu = openFan(kChain[0]);
    ASSERT_NE(menu, nullptr);
    run(tapOn(menu->soundButton()) + "wait 0.1");
    EXPECT_EQ(sound_flag, 1);
    EXPECT_TRUE(sound_->isMusicPlaying());
    EXPECT_FLOAT_EQ(sound_->musicVolume(), 0.5f);
    EXPECT_EQ(menu->soundButton()->imageName(), "sound-on.png");
}

TEST_F(SoundOff, IsNotStoredSoARelaunchHasTheSoundOn) {
    launch();
    offOnTheTitle();
    if (HasFatalFailure()) return;
    session_.reset();
    harness::resetProcess();  // a new process
    launch();
    run("wait 6.5");
    EXPECT_EQ(sound_flag, 1);
    EXPECT_TRUE(sound_->isMusicPlaying());
    const eng::Json stored = storedSettings();
    ASSERT_TRUE(stored.is_object());
    for (const auto& [key, value] : stored.items()) {
        std::string lower = key;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        EXPECT_EQ(lower.find("sound"), std::string::npos) << key << " is stored";
    }
}

}  // namespace
}  // namespace play
