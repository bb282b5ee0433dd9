#pragma once
// Level 7, hugs: the baby sits low on the carpet and an arrow shows an upward
// stroke. A finger sliding up from the baby plays a 40-picture sequence of the
// baby standing up, one picture per step; lifting it early plays the pictures
// back to the first. At the last picture the baby grows into the large
// skeleton, and twenty kisses on its face fill the heart bar; the level screen
// follows 5 s after the last one.
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <optional>

class SettingPannel;
namespace eng {
class SkeletonNode;
}

// The running hugs level's corner menu; valid only while the level runs.
extern SettingPannel* spHug;

class Hugs_view : public eng::Layer {
public:
    static constexpr int kLastFrame = 39;
    static constexpr int kPercentPerKiss = 5;

    static eng::Ptr<eng::Scene> scene();
    static eng::Ptr<Hugs_view> create();
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // The system took the touch away: the stroke ends as if the finger lifted.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // Timed callbacks of the level.
    void idel_animation(float dt = 0);
    void EyeBlink(float dt = 0);
    void before_facetap_sound(float dt = 0);
    void idel_sound(float dt = 0);
    void where_r_u_sound(float dt = 0);
    void baby_wantstoplay_sound(float dt = 0);
    void waiting_sound(float dt = 0);
    void appreciation_on_kiss(float dt = 0);
    void appreciation_sound_variable(float dt = 0);
    void animated_baby_display(float dt = 0);
    void ShowCharacterAnimated(float dt = 0);
    void hug_jump_level(float dt = 0);

    // Play state, for the tests.
    int frameNumber() const { return frame_; }
    int percent() const { return percent_; }
    bool isDragging() const { return stroke_.has_value(); }
    bool isStanding() const { return standing_; }
    bool isCompleted() const { return completed_; }
    eng::Sprite* standUpPicture() const { return picture_; }
    eng::SkeletonNode* baby() const { return baby_; }
    eng::Sprite* heart() const { return heart_; }
    eng::ProgressBar* heartBar() const { return bar_; }
    eng::Sprite* arrow() const { return arrow_; }
    eng::Sprite* faceZone() const { return faceZone_; }

private:
    void buildScenery();
    void buildHeartBar();
    void buildArrow();
    void buildBaby();
    void buildZones();
    void buildStandUpPicture();

    // Touch began: the first that matches acts.
    bool tryKiss(eng::Vec2 point);
    bool tryStartStroke(const eng::Touch& touch, eng::Vec2 point);

    void advance(eng::Vec2 point);
    void standUp();
    void rewind();
    void kissMark(eng::Vec2 point);
    void fillHeart();
    void celebrate();
    void restartIdle(float interval);
    void showFrame(int frame);

    eng::Sprite* arrow_ = nullptr;
    eng::Sprite* heart_ = nullptr;
    eng::ProgressBar* bar_ = nullptr;
    eng::SkeletonNode* baby_ = nullptr;
    eng::Sprite* faceZone_ = nullptr;
    eng::Sprite* leftZone_ = nullptr;
    eng::Sprite* rightZone_ = nullptr;
    eng::Sprite* picture_ = nullptr;
    eng::Vec2 pictureHome_;

    int frame_ = 0;
    // The finger that owns the stroke in progress; no other finger moves or ends it.
    std::optional<int> stroke_;
    bool strokeStarted_ = false;
    bool standing_ = false;
    bool kissedOnce_ = false;
    bool appreciationLock_ = false;
    bool completed_ = false;
    int percent_ = 0;
    eng::Vec2 lastPoint_;
};
