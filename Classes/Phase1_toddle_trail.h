#pragma once
// Level 1, walking: the child taps the left and right footprints in
// alternation and the baby takes one step towards the viewer each time. The
// fifteenth left step completes the level; the level screen follows 5 s later.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class SettingPannel;
namespace eng {
class SkeletonNode;
}

// The running walking level's corner menu; valid only while the level runs.
extern SettingPannel* p1_settingpanel;

class Phase1_toddle_trail : public eng::Layer {
public:
    static constexpr int kLeftStepsToComplete = 15;

    static eng::Ptr<eng::Scene> scene();
    static eng::Ptr<Phase1_toddle_trail> create();
    bool init();

    void p1_eyeBlink(float dt = 0);
    void p1_Ideal(float dt = 0);
    void p1_idealFun(float dt = 0);
    void p1_babyHelpSound(float dt = 0);
    void p1_goodSound(float dt = 0);
    void comlateStep(float dt = 0);
    void SettouchEnable(float dt = 0);
    void p1_jump_level_screen(float dt = 0);

    int leftSteps() const { return leftSteps_; }
    int walkState() const { return walkState_; }
    eng::Sprite* leftFootprint() const { return left_; }
    eng::Sprite* rightFootprint() const { return right_; }
    eng::SkeletonNode* baby() const { return baby_; }

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // A touch the system took away counts as lifted, so the last step still completes.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

private:
    enum WalkState { kStanding = 0, kAfterLeft = 1, kAfterRight = 2 };

    void stepLeft();
    void stepRight();
    // The tapped footprint presses in, the other starts hinting, the baby steps.
    void takeStep(eng::Sprite* pressed, eng::Sprite* hinted, const char* animation,
                  float blinkDelay, const char* sound);
    void complete();
    void cancelIdleCycle();
    // Queues the idle animation of the current walk state from `byState`.
    void queueIdle(const char* const (&byState)[3]);

    int walkState_ = kStanding;
    bool leftAllowed_ = true;
    bool rightAllowed_ = false;
    bool tapGate_ = true;
    bool firstStepDone_ = false;
    int leftSteps_ = 0;
    eng::SkeletonNode* baby_ = nullptr;
    eng::Sprite* left_ = nullptr;
    eng::Sprite* right_ = nullptr;
};
