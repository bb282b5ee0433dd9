#pragma once
// The corner menu every level embeds: a gear that fans out a level-list button
// and a sound switch, the completion presentation (fan out, pulsing level-list
// button), and the back key while a level runs.
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

class SettingPannel : public eng::Layer {
public:
    static constexpr int kGearTag = 10;

    static eng::Ptr<SettingPannel> create();
    bool init();

    // Hides the three buttons and ignores their taps until viewPannel().
    void tabtool();
    void viewPannel();
    // Fans out with the level-list button pulsing; nothing when already open.
    void AfterComletePhase();
    void back_scene_replace_level(float dt = 0);
    void OpenSettingPannel();
    void Menu_Action(eng::MenuItem* item);
    void Set_touch_On(float dt = 0);
    void WaitForMultiTouch(float dt = 0);

    bool isOpen() const { return open_; }
    bool isHidden() const { return hidden_; }
    eng::MenuItem* gear() const { return gear_; }
    eng::Sprite* levelListButton() const { return levelList_; }
    eng::Sprite* soundButton() const { return sound_; }

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onBackKey() override;

private:
    void fanOut();
    void tapSoundButton();
    void tapLevelListButton();
    // The title music, kept paused when the sound is switched off.
    static void startTitleMusic();

    eng::MenuItem* gear_ = nullptr;
    eng::Sprite* levelList_ = nullptr;
    eng::Sprite* sound_ = nullptr;
    bool open_ = false;
    bool hidden_ = false;
    bool gearLock_ = false;
};
