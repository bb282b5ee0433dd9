#pragma once
// Level 11, swimming: the baby sits on the edge of a pool seen from the side.
// A tap lets it slide into the water; then, while a finger that pressed the
// baby is held, the pool scrolls and the baby swims. A stroke whose first move
// is on the far wall turns the baby about; it swims back the same way, and a
// stroke starting on the start wall completes the level. The level screen
// follows 5 s later.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <initializer_list>

class SettingPannel;
namespace eng {
class ParticleNode;
class SkeletonNode;
}  // namespace eng

// The running swimming level's corner menu; valid only while the level runs.
extern SettingPannel* setting1;

class swim_view : public eng::Layer {
public:
    // Seconds of held strokes for one crossing of the pool.
    static constexpr float kSwimTime = 15.0f;

    enum class Phase { Seated = 0, SwimmingOut = 1, Turning = 2, SwimmingBack = 5 };

    static eng::Ptr<eng::Scene> scene();
    // Nullptr when the build step fails.
    static eng::Ptr<swim_view> create();
    bool init();
    void onEnter() override;

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // The system took the touch away: the stroke ends as if lifted.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;
    void update(float dt) override;

    // Voice cues.
    void start_sound(float dt = 0);
    void sound_tap_on_baby(float dt = 0);
    void slide_baby(float dt = 0);
    void random_appriciation_sound(float dt = 0);
    void happy_idal_sound(float dt = 0);
    void sad_idal_sound(float dt = 0);

    // The baby's idles, seated and standing in the water.
    void set_babycharacter(float dt = 0);
    void set_babycharacter_sad(float dt = 0);
    void call_standing_idel_Animation(float dt = 0);
    void standing_idel_Animation(float dt = 0);
    void call_standing_idel_Animation_sad(float dt = 0);
    void Animation_standing_water_sad(float dt = 0);
    void animation_last_end(float dt = 0);

    // The swim.
    void baby_move_swim(float dt = 0);
    void baby_back_swim(float dt = 0);
    void swiming_Animation(float dt = 0);
    void Get_baby_position(float dt = 0);
    void delay_action(float dt = 0);
    void touch_enable(float dt = 0);
    void swim_jump_level(float dt = 0);

    Phase phase() const { return phase_; }
    bool inWater() const { return inWater_; }
    bool turned() const { return turned_; }
    bool strokeAllowed() const { return strokeAllowed_; }
    bool standingCheck() const { return standingCheck_; }
    eng::SkeletonNode* baby() const { return baby_; }
    eng::Sprite* world() const { return world_; }
    eng::Sprite* water1() const { return water1_; }
    eng::Sprite* water2() const { return water2_; }
    eng::Sprite* farSign() const { return farSign_; }
    eng::Sprite* startMarker() const { return startMarker_; }
    eng::Sprite* farMarker() const { return farMarker_; }
    eng::ParticleNode* completionParticle() const { return particle_; }

private:
    void buildWorld();
    void buildScreenPieces();
    void buildBaby();
    void buildMenus();

    // Touch began on the baby: the first tap slides it in, later ones allow a stroke.
    bool tryStroke();
    void enterWater();
    // At the first move of a stroke.
    void forwardStroke(eng::Vec2 point);
    void firstStroke();
    void swimOutStroke();
    void turnAbout();
    void returnStroke(eng::Vec2 point);
    void complete();
    // What a lift does to the stroke: the scenery stops and the stroke is over.
    void endStroke();

    // The scenery that scrolls only while a stroke is held.
    void pauseScenery();
    void resumeScenery(bool withWater2);
    void startSceneryMoves(float worldX, float water1X, float water2X);
    // The baby's pose before each stroke's swimming loop starts.
    void startSwimmingLoop();
    void cancelStandingIdles();
    void cancelIdleSoundRepeats();
    void stopIdleSounds();
    void setLooping(const char* ifOne, const char* ifZero);
    using Step = void (swim_view::*)(float);
    // A standing mood: its loop every 0.65 s, its cue now and repeated, the
    // other mood's callbacks cancelled.
    void standInMood(Step loop, std::initializer_list<Step> cancels, unsigned& cueId,
                     const char* cue, Step repeat, float repeatEvery);
    void standLooping(const char* ifOne, const char* ifZero, bool slotsReset);
    static bool onWall(const eng::Sprite* marker, eng::Vec2 point);

    SettingPannel* settingPannel_ = nullptr;
    eng::SkeletonNode* baby_ = nullptr;
    eng::Sprite* world_ = nullptr;
    eng::Sprite* startMarker_ = nullptr;
    eng::Sprite* farMarker_ = nullptr;
    eng::Sprite* endPost_ = nullptr;
    eng::Sprite* water1_ = nullptr;
    eng::Sprite* water2_ = nullptr;
    eng::Sprite* hiddenStrip_ = nullptr;
    eng::Sprite* farSign_ = nullptr;
    eng::ParticleNode* particle_ = nullptr;

    bool inWater_ = false;
    bool strokeAllowed_ = false;
    bool touchOnBaby_ = false;
    bool forwardGuardOpen_ = false;
    bool returnGuardOpen_ = false;
    bool turned_ = false;
    Phase phase_ = Phase::Seated;
    bool backSwimStarted_ = false;
    bool standingCheck_ = false;
    bool completedOnce_ = false;
    bool farSignShown_ = false;

    // Effect ids of the sounds stopped early; 0 when none is playing.
    unsigned startVoice_ = 0;
    unsigned tapVoice_ = 0;
    unsigned happySound_ = 0;
    unsigned sadSound_ = 0;
    unsigned swimSound_ = 0;
};
