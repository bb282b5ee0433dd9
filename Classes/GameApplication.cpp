/*
 * Carries the game from launch to exit, tying the engine's director, audio, settings store and
 * HTTP client together. Launch connects the engine observers, sends the language and writes the
 * view and progress keys before the first scene is made, so that scene can already read them.
 * Entering the background pauses the director and the music, and returning resumes them. Settings
 * are flushed from several hooks, so code elsewhere may set a value without flushing it.
 */
#include "Classes/GameApplication.h"

#include "Classes/GameGlobals.h"
#include "Classes/demoClass.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Settings.h"

#include <string>

GameApplication::GameApplication(SceneFactory firstScene) : firstScene_(std::move(firstScene)) {}

GameApplication::~GameApplication() {
    eng::settings().flushIfDirty();
}

bool GameApplication::applicationDidFinishLaunching() {
    connectEngineServices();
    sendLanguage();
    storeViewKeys();
    setUpFirstLaunch();
    // An empty std::function throws when called, so a missing factory becomes a null scene and
    // launch returns false.
    eng::Ptr<eng::Scene> first = firstScene_ ? firstScene_() : nullptr;
    if (!first) {
        eng::log::engine("launch: no first scene to run");
        return false;
    }
    eng::director().runWithScene(std::move(first));
    eng::audio().setBackgroundMusicVolume(0.5f);
    return true;
}

void GameApplication::connectEngineServices() {
    eng::Director& director = eng::director();
    director.addFrameObserver([] { eng::http().deliverCompleted(); });
    director.addSceneReplacedObserver([] { eng::settings().flushIfDirty(); });
}

void GameApplication::sendLanguage() {
    demoClass::My_LanguageCodeIs(LanguageID);
    // With a saved choice, the stored code replaces LanguageID and is sent as well; otherwise the
    // value already in LanguageID, 13 at process start, stands.
    if (eng::settings().getBool(kKeyIsLocalAppLanguage)) {
        LanguageID = eng::settings().getInt(kKeyMyLanguageCode);
        demoClass::My_LanguageCodeIs(LanguageID);
    }
}

void GameApplication::storeViewKeys() {
    eng::SettingsStore& store = eng::settings();
    store.setFloat(kKeyAdScaleRatio, 1.0f);
    store.flush();
    store.setFloat(kKeyScaleRatio, 1.0f);
    store.flush();
    store.setBool(kKeyAdGravityBottom, true);
    store.flush();
}

void GameApplication::setUpFirstLaunch() {
    eng::SettingsStore& store = eng::settings();
    bool firstLaunch = !store.getBool(kKeyIsFirstTime);
    if (firstLaunch) store.setBool(kKeyIsFirstTime, true);
    // Progress that reads absent or below 1 (a wrong-typed value dropped, a key
    // another tool removed) would keep every tile closed for good; a valid
    // value is never lowered, even when "IsFirstTime" itself was lost.
    bool noProgress = store.getInt(kKeyLevelNoSeq) < 1;
    if (noProgress) store.setInt(kKeyLevelNoSeq, 1);
    // A later launch with valid progress changes neither key and skips this write.
    if (firstLaunch || noProgress) store.flush();
}

void GameApplication::applicationDidEnterBackground() {
    eng::director().pause();
    eng::audio().pauseBackgroundMusic();
    eng::audio().setEffectsVolume(0);
    eng::settings().flushIfDirty();
}

void GameApplication::applicationWillEnterForeground() {
    eng::director().resume();
    eng::audio().setEffectsVolume(1);
    // Music stays paused for a player who has turned sound off.
    if (sound_flag == 1) eng::audio().resumeBackgroundMusic();
}

void GameApplication::applicationWillExit(double httpWaitSeconds) {
    if (!eng::http().drain(httpWaitSeconds)) {
        eng::log::engine("exit: " + std::to_string(eng::http().inFlight()) +
                         " HTTP request(s) still in flight are abandoned");
    }
    // Flushed after the drain, so settings changed by a late completion are saved too.
    eng::settings().flushIfDirty();
}
