#pragma once
// Level 4, dress-up: the baby sits in the middle of the screen in a diaper. A
// bar of five category buttons (cap, goggles, T-shirt, pants, shoes) opens a
// scrolling strip of thumbnails at the bottom; a thumbnail puts that garment on
// the baby. One garment of each category completes the level. The baby is a
// puppet of sprites that bobs, blinks, purses its lips, glances sideways and
// follows the finger with its eyes.
#include "Classes/ParticleCommon.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <vector>

class MenuPanel;
class SettingPannel;

// The running dress-up level's corner menu; null while the level does not run.
extern SettingPannel* p4_dress_up_setting;

class phase4_dres_up : public eng::Layer {
public:
    static constexpr int kCategories = 5;
    static constexpr int kNothingWorn = -1;

    static eng::Ptr<eng::Scene> scene();
    // Nullptr when the build step fails.
    static eng::Ptr<phase4_dres_up> create();
    bool init();

    // The one handler of every button: category buttons, close buttons, thumbnails.
    void Menu_Action(eng::MenuItem* item);

    // Build and open the strip of categories 1..5 (first opening only).
    void HorizontalScroll();
    void gogalsScroll();
    void SirtScroll();
    void pantScroll();
    void shooseScroll();

    // Voice cues.
    void p4_All_Vocal();
    void p4_SoundCompCnt(float dt = 0);
    void p4_allSound(float dt = 0);
    void p4_stopSound(float dt = 0);
    void p4_appriCap(float dt = 0);
    void p4_appriGogal(float dt = 0);
    void p4_appriSirt(float dt = 0);
    void p4_appriPant(float dt = 0);
    void p4_appriShoose(float dt = 0);
    void p4_appriDone(float dt = 0);

    // The puppet's timers.
    void p4_IdealEXP(float dt = 0);
    void p4_setHappyLips(float dt = 0);
    void p4_eyeBlinkAni(float dt = 0);

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // The system took the touch away: the eyes go home and the timers come back.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // State and nodes, category c in 1..5.
    int currentCategory() const { return current_; }
    int openCategory() const { return open_; }
    int wornItem(int c) const { return worn_[index(c)]; }
    int wornCategoryCount() const { return wornCount_; }
    eng::MenuItem* categoryButton(int c) const { return categoryButtons_[index(c)]; }
    eng::Sprite* panel(int c) const { return panels_[index(c)]; }
    eng::ScrollView* strip(int c) const { return strips_[index(c)]; }
    // The garment sprite (the diaper for the pants).
    eng::Sprite* garment(int c) const { return garments_[index(c)]; }
    // The thumbnail menu of a built strip; null before its first opening.
    MenuPanel* stripMenu(int c) const;
    eng::Sprite* leftEyeball() const { return leftEyeball_; }
    eng::Sprite* rightEyeball() const { return rightEyeball_; }
    eng::Sprite* lips() const { return lips_; }

private:
    using Routine = void (phase4_dres_up::*)(float);

    static int index(int c) { return c - 1; }

    void buildBackground();
    void buildCategoryBar();
    void buildPanels();
    void buildGarments();
    void buildPuppet();
    void buildStripViews();
    void startPuppet();

    // Menu_Action: the first handler that knows the tag acts.
    bool tryCategoryButton(eng::MenuItem* item);
    bool tryCloseButton(eng::MenuItem* item);
    void tryThumbnail(eng::MenuItem* item);
    void afterAction();

    void openBuiltPanel(int c);
    void buildStrip(int c);
    void showOnlyPanel(int c);
    bool firedInView(const eng::MenuItem* item, int c) const;
    void wearOrTakeOff(int c, int i, eng::MenuItem* thumbnail);
    void wearTShirt(int i, eng::MenuItem* thumbnail);
    void wearPants(int i, eng::MenuItem* thumbnail);
    // The sparkle, its sound, the choice remembered and a compliment now and then.
    void celebrate(int c, int i);
    void speakCompliment(int c);

    // Each eyeball with its home in screen points (the layer's bob left out).
    struct Eye {
        eng::Sprite* ball;
        eng::Vec2 home;
    };
    std::array<Eye, 2> eyes() const;
    void followFinger(eng::Vec2 point);
    void eyesHome();
    void stopEyes();

    SettingPannel* settingPannel_ = nullptr;
    ParticleCommon* particles_ = nullptr;
    eng::Sprite* bar_ = nullptr;
    eng::Node* babyLayer_ = nullptr;
    eng::Sprite* lips_ = nullptr;
    eng::Sprite* leftEyelid_ = nullptr;
    eng::Sprite* rightEyelid_ = nullptr;
    eng::Sprite* leftEyeball_ = nullptr;
    eng::Sprite* rightEyeball_ = nullptr;
    std::array<eng::MenuItem*, kCategories> categoryButtons_{};
    std::array<eng::Sprite*, kCategories> panels_{};
    std::array<eng::ScrollView*, kCategories> strips_{};
    std::array<eng::Sprite*, kCategories> garments_{};

    int current_ = 0;
    int open_ = 0;
    std::array<int, kCategories> worn_{};
    int promptCategory_ = 0;
    std::array<bool, kCategories> stripBuilt_{};
    bool complimentPending_ = false;
    bool complimentRelease_ = false;
    int wornCount_ = 0;
    bool pantsCounted_ = false;
};
