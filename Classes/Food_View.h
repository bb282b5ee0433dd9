#pragma once
// Level 5, feeding: the baby sits at a table and the child does six tasks in
// any order (a balloon animal, a bib, a meal, a milkshake, the milk bottle, and
// wiping the face after a meal). The balloon and milkshake tasks run in popups
// that hand their results back through the globals below, read by a per-frame
// poll. The baby's mood runs on timers: random expressions, sad, then crying.
#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

class BoneSprite;
class MenuTouchDown2;
class SettingPannel;
namespace eng {
class Menu;
class ParticleNode;
class SkeletonNode;
}  // namespace eng

// Level 5, feeding. The balloon and milkshake popups hand their results back
// to the level through these globals (all start at 0).
extern int BallonClose;
extern int WhichBallon;
extern int MilkShakeDone;

// Puts the three back to their start values.
void restoreFeedingGlobals();

// The running feeding level's corner menu; valid only while the level runs.
extern SettingPannel* Food_Viewsp;

// Small pieces the level and its two popups share.
namespace feeding {
// The design point p on the window.
eng::Vec2 design(eng::Vec2 p);
eng::Ptr<eng::FiniteTimeAction> call(std::function<void()> fn);
// `format` with one number, as in "FV_food%d.png".
std::string numbered(const char* format, int n);
// The frames format(first) .. format(last), `delay` seconds each.
eng::Animation frames(const char* format, int first, int last, float delay);
// The press of a picked-up thing: wide, tall, then (endX, endY), 0.1 s each.
eng::Ptr<eng::FiniteTimeAction> squash(float endX, float endY);
}  // namespace feeding

class Food_View : public eng::Layer {
public:
    enum class Task { Balloon, Bib, Food, MilkShake, Milk, Face, Count };
    enum class Popup { None, Balloon, MilkShake };

    // Tags the level gives its nodes.
    static constexpr int kPanelTag = 10000;
    static constexpr int kMainMenuTag = 10001;
    static constexpr int kBibCloseTag = 10004;
    static constexpr int kFoodCloseTag = 10005;
    static constexpr int kBibListTag = 10006;
    static constexpr int kFoodListTag = 10007;
    static constexpr int kFirstMainButtonTag = 100;
    static constexpr int kFirstBibTag = 300;   // bib n of 1..12 has tag 299 + n
    static constexpr int kFirstFoodTag = 400;  // food n of 1..9 has tag 399 + n
    static constexpr int kFirstDishFoodTag = 5000;

    // One scrolling list of the main panel (bibs, foods).
    struct ListLayout {
        int tag;
        int closeTag;
        int count;
        const char* image;  // takes the entry number 1..count
        int firstTag;       // tag of entry 1
        float contentHeight;
        float spacing;  // entry n ends at spacing·n - endBelow ...
        float endBelow;
        float slideFrom;  // ... and slides in from this much lower
        void (Food_View::*action)(eng::MenuItem*);
    };

    static eng::Ptr<eng::Scene> scene();
    // Nullptr when the build step fails.
    static eng::Ptr<Food_View> create();
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // The system took the touch away: it ends like a lifted one.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // Buttons.
    void MainPanelAction(eng::MenuItem* item);
    void BidAction(eng::MenuItem* item);
    void FoodAction(eng::MenuItem* item);
    void BibCloseAction(eng::MenuItem* item);
    void FoodCloseAction(eng::MenuItem* item);
    void MilkAction(eng::MenuItem* item);
    void TissueAction(eng::MenuItem* item);

    void BtnDisble();
    void BtnEnable();
    void Milk_Open_Animation();
    void Milk_Close_Animation();
    void Tissue_Open_Animation();
    void Tissue_Close_Animation();
    void Tissue_SoundOn();
    void Tissue_SoundOff();
    // A completion sparkle at a design point.
    void ToolCompleted(eng::Vec2 designPoint);
    void MilkCompleted();
    void Reset_Flag();
    void DummyFoodChange();
    void ChangeBib();
    void Show_par();
    void Hide_Par();
    void Final_Particle();
    void ShowMilkShakeParticle();

    // Per-frame polls of the popups' results.
    void ShowMilkShake(float dt = 0);
    void BallonChange(float dt = 0);

    // Mood timers.
    void RandomExpression(float dt = 0);
    void SadCharacter(float dt = 0);
    void CharacterCry(float dt = 0);
    void SpecialEyeBlink(float dt = 0);
    void ResetCharacter();

    // Expressions; type 0 sets the animation once, 1 looped, 2 queues it once, 3 looped.
    void happy_idleExpression(int type);
    void happy_idle_eyeblinkExpression(int type);
    void eatingExpression(int type);
    void Sad_idle_eyeblinkExpression(int type);
    void Normal_idel_EBExpression(int type);
    void Normal_idelExpression(int type);
    void eyeball_rotation_ooppsExpression(int type);
    void eyeball_rotation_happyExpression(int type);
    void eyeball_rotation_sadExpression(int type);
    void final_happyExpression(int type);
    void final_happy_eyeblinkExpression(int type);
    void no_eating_sadExpression(int type);
    void milk_drinkExpression(int type);
    void crying_aniExpression(int type);

    // What tests read.
    bool isDone(Task task) const { return done_[static_cast<int>(task)]; }
    bool isFinishing() const { return finishing_; }
    int mood() const { return mood_; }
    bool isCrying() const { return crying_; }
    Popup openPopup() const { return popup_; }
    eng::SkeletonNode* baby() const { return baby_; }
    BoneSprite* cheekDirt(int i) const { return dirt_[static_cast<std::size_t>(i)]; }
    BoneSprite* bottleAtMouth() const { return bottleAtMouth_; }
    BoneSprite* balloonString() const { return string_; }
    eng::Sprite* balloon() const { return balloon_; }
    eng::Sprite* cup() const { return cup_; }
    eng::Sprite* mouthTarget() const { return mouthTarget_; }
    eng::Sprite* bottleInHand() const { return bottleInHand_; }
    eng::Sprite* tissueInHand() const { return tissueInHand_; }
    eng::MenuItem* mainButton(int i) const { return mainButtons_[static_cast<std::size_t>(i)]; }
    eng::MenuItemImage* milkButton() const { return milkButton_; }
    eng::MenuItemImage* tissueButton() const { return tissueButton_; }
    // The food on the dish now (found by its current tag).
    eng::Node* dishFood() const { return getChildByTag(dishFoodTag_); }

private:
    using Expression = void (Food_View::*)(int);
    enum class SoundRule { StopOnly, Play, Always, None, Cry };
    struct ExpressionRow {
        const char* animation;
        SoundRule rule;
        const char* sound;
    };
    struct ReactionStep {
        Expression fn;  // null: no step
        int type;
        float wait;  // before the next step
    };

    void buildScene();
    void buildBaby();
    void buildBoneSprites();
    void buildSideButtons();
    void buildMainPanel();
    void buildCloseButton(int tag, void (Food_View::*action)(eng::MenuItem*));

    // Touch began: the dish food starts a drag.
    bool tryFoodDrag(eng::Vec2 point);
    // Touch moved, one check per carried thing.
    void moveFood(eng::Vec2 point, eng::Vec2 inBaby);
    void moveMilk(eng::Vec2 point);
    void moveTissue(eng::Vec2 point, eng::Vec2 inBaby);
    void eatFood(eng::Node* food);
    void drinkMilk();
    void wipeCheek(BoneSprite* dirt, const eng::Rect& wipe);
    void finishFace();
    void endTouch(const eng::Touch* touch);
    void returnFood();

    // Main buttons.
    void openBalloonPopup();
    void openBibList();
    void openFoodList();
    void openMilkShakePopup();
    void shrinkMainButtons();
    eng::MenuItem* closeButton(int closeTag) const;
    // Pops a list entry down and back to full size in `back` seconds.
    void popEntry(eng::MenuItem* entry, float back);
    void closeList(int listTag, int closeTag);
    void popCloseButton(int closeTag);
    void buildList(const ListLayout& layout);
    bool inListBand() const;
    // A sprite of `image` jumping from the entry's place to `to`, then `then`.
    void flyFromEntry(eng::MenuItem* entry, const std::string& image, eng::Vec2 to,
                      void (Food_View::*then)());

    // Mood.
    void cheerUp();
    void restartMoodTimers();
    void cancelMoodTimers();
    // Every timer of the layer, except the poll of an open popup.
    void cancelTimers();
    void express(const ExpressionRow& row, int type);
    void playAnimation(const char* name, int type);
    void stopMoodSound();
    // Runs the steps on the layer, each followed by its wait.
    void react(std::initializer_list<ReactionStep> steps);
    eng::Ptr<eng::FiniteTimeAction> expression(Expression fn, int type);
    void sadReaction();

    void complete(Task task);
    void addParticle(const char* file, eng::Vec2 designPoint, float scale, int z,
                     const std::string& texture = {});
    void takeBalloon(int balloon);

    SettingPannel* settingPannel_ = nullptr;
    eng::Sprite* mouthTarget_ = nullptr;
    eng::SkeletonNode* baby_ = nullptr;
    std::array<BoneSprite*, 2> dirt_{};  // right cheek, left cheek
    eng::ParticleNode* eatingParticle_ = nullptr;
    BoneSprite* bottleAtMouth_ = nullptr;
    BoneSprite* bib_ = nullptr;
    BoneSprite* string_ = nullptr;
    eng::Sprite* balloon_ = nullptr;
    MenuTouchDown2* milkMenu_ = nullptr;
    eng::MenuItemImage* milkButton_ = nullptr;
    MenuTouchDown2* tissueMenu_ = nullptr;
    eng::MenuItemImage* tissueButton_ = nullptr;
    eng::Sprite* bottleInHand_ = nullptr;
    eng::Sprite* tissueInHand_ = nullptr;
    eng::Sprite* cup_ = nullptr;
    std::array<eng::MenuItem*, 4> mainButtons_{};

    std::array<bool, static_cast<int>(Task::Count)> done_{};
    bool finishing_ = false;
    int mood_ = 0;
    bool crying_ = false;
    bool moodSoundsAllowed_ = true;
    unsigned moodSoundId_ = 0;
    bool carryingMilk_ = false;
    bool carryingTissue_ = false;
    bool draggingFood_ = false;
    bool foodEaten_ = false;  // the dish food is on its way into the mouth
    bool foodDragAllowed_ = true;
    bool milkDrunk_ = false;
    bool faceClean_ = true;
    bool wipeVoicePlayed_ = false;
    unsigned wipeVoiceId_ = 0;
    bool wipeSoundBusy_ = false;
    unsigned eatingSoundId_ = 0;
    unsigned milkSuckId_ = 0;
    int bibVoiceCounter_ = 2;
    int dishFoodTag_ = kFirstDishFoodTag;
    int chosenBib_ = 0;
    int chosenFood_ = 0;
    int currentBalloon_ = 0;
    // While a popup is open no mood timer runs and the main buttons stay off.
    Popup popup_ = Popup::None;
    eng::Vec2 lastTouch_;
};
