/*
 * Runs a level's corner menu, in which a tap on the gear fans two buttons out from behind it or
 * folds them back. The gear reports through its menu item callback, while the fanned buttons are
 * plain sprites hit-tested in onTouchesBegan. open_ holds the direction the fan last took, and
 * hidden_ and gearLock_ hold back input. The sound switch itself lives in the global sound_flag,
 * so init brings the audio engine in line with it. The level-list button leaves after a one-second
 * timer and the back key at once, and both end in the title music.
 */
#include "Classes/SettingPannel.h"

#include "Classes/GameGlobals.h"
#include "Classes/LevelKit.h"
#include "Classes/LevelTable.h"
#include "Classes/demoClass.h"
#include "Classes/levelscreen.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

namespace {

// The three points share x 695 and are 102 units apart in y, so the open buttons form a column
// with the gear.
const eng::Vec2 kGearPoint{695, 936};
const eng::Vec2 kLevelListOpen{695, 834};
const eng::Vec2 kSoundOpen{695, 732};
constexpr float kLevelListSeconds = 0.7f;
constexpr float kSoundSeconds = 0.8f;
constexpr const char* kTap = "tap button.mp3";
constexpr const char* kSoundOn = "sound-on.png";
constexpr const char* kSoundOff = "sound-off.png";

// After any fan animation the buttons' vertical scale comes from the horizontal factor.
eng::Ptr<eng::ScaleTo> toFannedScale(float seconds) {
    return eng::ScaleTo::create(seconds, eng::fx(), eng::fx() * 0.85f);
}

// The squash passed in is followed by a 0.5 s bounce back. With the callers' 0.2 s squash the gear
// is busy for 0.7 s, which fits inside the 1 s lock of Menu_Action.
eng::Ptr<eng::Action> gearSquash(eng::Ptr<eng::ScaleTo> squash) {
    return eng::Sequence::create({eng::EaseBackIn::create(std::move(squash)),
                                  eng::EaseBounceOut::create(toFannedScale(0.5f))});
}

// Turn, move and scale run in parallel. The scale action brings its own duration, so callers pass
// the same seconds in it to make size and position arrive together.
eng::Ptr<eng::Action> spinTo(float seconds, eng::Vec2 designPoint, eng::Ptr<eng::ScaleTo> scale) {
    return eng::Spawn::create(
        {eng::RotateBy::create(seconds, 360),
         eng::MoveTo::create(seconds, eng::designPoint(designPoint.x, designPoint.y)),
         std::move(scale)});
}

bool contains(const eng::Node* node, eng::Vec2 point) {
    return node->boundingBox().containsPoint(point);
}

}  // namespace

eng::Ptr<SettingPannel> SettingPannel::create() {
    return eng::createBuilt<SettingPannel>();
}

bool SettingPannel::init() {
    // The back key stays off until Set_touch_On runs one second later.
    setKeypadEnabled(false);
    setTouchEnabled(true);

    auto gear = eng::MenuItemImage::create("setting.png", "setting.png",
                                           [this](eng::MenuItem* item) { Menu_Action(item); });
    gear->setTag(kGearTag);
    gear->setScale(eng::fx(), eng::fy() * 0.85f);
    // The raw pointers kept here and below own nothing; the child tree keeps the nodes alive.
    gear_ = gear.get();
    auto menu = eng::Menu::create({gear});
    menu->setPosition(eng::designPoint(kGearPoint.x, kGearPoint.y));
    addChild(menu, 200);

    auto levelList = eng::Sprite::create("menu.png");
    levelList->setPosition(eng::designPoint(kGearPoint.x, kGearPoint.y));
    levelList->setScale(0);
    levelList_ = levelList.get();
    // Order 150 against the gear's 200 keeps the folded buttons behind the gear.
    addChild(levelList, 150);

    auto sound = eng::Sprite::create(sound_flag == 1 ? kSoundOn : kSoundOff);
    sound->setPosition(eng::designPoint(kGearPoint.x, kGearPoint.y));
    sound->setScale(0);
    sound_ = sound.get();
    addChild(sound, 150);

    auto& audio = eng::audio();
    if (sound_flag == 1) {
        audio.resumeBackgroundMusic();
        audio.setEffectsVolume(3);
        audio.setBackgroundMusicVolume(0.2f);
    } else {
        // The music is paused, not stopped, so tapSoundButton can resume it.
        audio.pauseBackgroundMusic();
        audio.stopAllEffects();
        audio.setBackgroundMusicVolume(0);
    }
    scheduleOnce(&SettingPannel::Set_touch_On, 1.0f);
    return true;
}

// open_ is left alone, so viewPannel brings the buttons back fanned or folded as they were. The
// flag is needed besides the visibility because the hit test looks at bounding boxes alone.
void SettingPannel::tabtool() {
    hidden_ = true;
    gear_->setVisible(false);
    levelList_->setVisible(false);
    sound_->setVisible(false);
}

void SettingPannel::viewPannel() {
    gear_->setVisible(true);
    levelList_->setVisible(true);
    sound_->setVisible(true);
    hidden_ = false;
}

void SettingPannel::Menu_Action(eng::MenuItem* item) {
    if (item->getTag() != kGearTag || hidden_ || gearLock_) return;
    // Ends the endless pulse from AfterComletePhase, which would otherwise keep changing the scale
    // while the button folds.
    levelList_->stopAllActions();
    eng::audio().playEffect(kTap);
    OpenSettingPannel();
    gearLock_ = true;
    scheduleOnce(&SettingPannel::WaitForMultiTouch, 1.0f);
}

void SettingPannel::fanOut() {
    levelList_->runAction(
        spinTo(kLevelListSeconds, kLevelListOpen, toFannedScale(kLevelListSeconds)));
    sound_->runAction(spinTo(kSoundSeconds, kSoundOpen, toFannedScale(kSoundSeconds)));
}

void SettingPannel::OpenSettingPannel() {
    if (!open_) {
        gear_->runAction(
            gearSquash(eng::ScaleTo::create(0.2f, eng::fx() * 0.8f, eng::fx() * 0.65f)));
        fanOut();
        // Set while the buttons are still flying, so onTouchesBegan already accepts a tap on them
        // at their current position.
        open_ = true;
        return;
    }
    open_ = false;
    gear_->runAction(gearSquash(eng::ScaleTo::create(0.2f, eng::fm() * 0.8f)));
    levelList_->runAction(
        spinTo(kLevelListSeconds, kGearPoint, eng::ScaleTo::create(kLevelListSeconds, 0)));
    sound_->runAction(spinTo(kSoundSeconds, kGearPoint, eng::ScaleTo::create(kSoundSeconds, 0)));
}

void SettingPannel::AfterComletePhase() {
    if (open_) return;
    gear_->runAction(gearSquash(eng::ScaleTo::create(0.2f, eng::fm() * 0.8f)));
    fanOut();
    // The pulse takes 1 s each way and goes on until the button's actions are stopped.
    levelList_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(1.0f, eng::fm() * 0.9f), toFannedScale(1.0f)})));
    open_ = true;
}

void SettingPannel::Set_touch_On(float) {
    // This affects the back key; touches have been on since init.
    setKeypadEnabled(true);
}

void SettingPannel::WaitForMultiTouch(float) {
    gearLock_ = false;
}

void SettingPannel::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        eng::Vec2 point = touch->location();
        if (!open_ || hidden_) continue;
        if (contains(sound_, point)) tapSoundButton();
        if (contains(levelList_, point)) tapLevelListButton();
    }
}

void SettingPannel::tapSoundButton() {
    sound_->runAction(kit::pop());
    auto& audio = eng::audio();
    if (sound_flag == 1) {
        sound_->setTexture(kSoundOff);
        audio.pauseBackgroundMusic();
        sound_flag = 0;
    } else {
        audio.playEffect(kTap);
        sound_->setTexture(kSoundOn);
        audio.resumeBackgroundMusic();
        // init leaves the music volume at 0 when a level starts with the sound off, so resuming
        // alone would stay silent.
        audio.setBackgroundMusicVolume(0.5f);
        sound_flag = 1;
    }
}

void SettingPannel::tapLevelListButton() {
    auto& audio = eng::audio();
    if (const LevelRow* row = levelRow(open_view); row && row->levelListStopsEverything) {
        audio.stopAllEffects();
        // Has to come before the scheduleOnce below, or it would cancel the change of scene as
        // well.
        unscheduleAllCallbacks();
    }
    levelList_->runAction(kit::pop());
    // Stopping comes before the tap sound, which would otherwise be cut off too.
    audio.stopAllEffects();
    audio.playEffect(kTap);
    scheduleOnce(&SettingPannel::back_scene_replace_level, 1.0f);
}

void SettingPannel::startTitleMusic() {
    auto& audio = eng::audio();
    audio.playBackgroundMusic(kit::kTitleMusic, true);
    audio.setBackgroundMusicVolume(0.3f);
    // The track is started and then paused, not skipped, so a later resume has music to continue.
    if (sound_flag == 0) audio.pauseBackgroundMusic();
}

void SettingPannel::back_scene_replace_level(float) {
    unscheduleAllCallbacks();
    // The level ran on for the second since the tap: a loop it started
    // meanwhile (a cry, a clap, an eye roll) must not play on over the level screen.
    eng::audio().stopAllEffects();
    eng::director().replaceScene(levelscreen::scene());
    eng::audio().stopBackgroundMusic();
    startTitleMusic();
}

void SettingPannel::onBackKey() {
    demoClass::ORBPromotion_ShowMoreButton();
    auto& audio = eng::audio();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    eng::director().replaceScene(levelscreen::scene());
    startTitleMusic();
}
