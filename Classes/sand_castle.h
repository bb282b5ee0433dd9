#pragma once
// Level 9, sand castle: on a beach the child builds two castles for the baby,
// one after the other. For each: dig with the shovel and pour into the pot
// twice, turn the pot over, lift it, drag the heap to the centre, tap the
// heap, then tap three times while a random castle design grows. A pulsing
// marker and voices show every next step. The baby watches on the shared
// expression cycle (sad after 26 s without a touch, crying 26 s later) and
// claps at every finished castle; after the second the level returns by itself.
#include "Classes/ExpressionCycle.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <span>
#include <vector>

class SettingPannel;
namespace eng {
class ParticleNode;
class SkeletonNode;
}  // namespace eng

// The running level's corner menu and the dig's sand effect; null when gone.
extern SettingPannel* p9_setting_sand;
extern eng::ParticleNode* sand_particle;

class sand_castle : public eng::Layer {
public:
    using Callback = void (sand_castle::*)(float);

    static eng::Ptr<eng::Scene> scene();
    // Nullptr when the build step fails.
    static eng::Ptr<sand_castle> create();
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // The system took the touch away: a dragged shovel or pot goes home.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // The castle's steps.
    void p9_vocal_sound(float dt = 0);
    void p9_show_hint(float dt = 0);
    void p9_next_item(float dt = 0);
    void p9_display_particle(float dt = 0);
    void p9_random_sand(float dt = 0);
    void p9_sand_animation(float dt = 0);
    void p9_start_tap_animaiton(float dt = 0);
    void p9_appreciation_sound(float dt = 0);
    void p9_set_initial_item(float dt = 0);
    void p9_jump_level_screen(float dt = 0);

    // The baby's expression cycle.
    void p9_idle_expression(float dt = 0);
    void p9_idle_blink_expression(float dt = 0);
    void p9_eyeball_rotate_sad(float dt = 0);
    void p9_happy_expression(float dt = 0);
    void p9_happy_blink_expression(float dt = 0);
    void p9_eyeball_rotate_happy(float dt = 0);
    void p9_long_idle(float dt = 0);
    void p9_happy_aftr_sad(float dt = 0);
    void p9_clapping_expression(float dt = 0);
    void p9_unschedule_char_sound(float dt = 0);

    int step() const { return step_; }
    int castle() const { return castle_; }
    int design() const { return design_; }
    const ExpressionCycle& expression() const { return cycle_; }
    eng::Sprite* shovel() const { return shovel_; }
    eng::Sprite* sandLoad() const { return load_; }
    eng::Sprite* pot(int castle) const { return pots_[static_cast<std::size_t>(castle - 1)]; }
    eng::Sprite* marker() const { return marker_; }
    eng::SkeletonNode* baby() const { return baby_; }
    eng::SkeletonNode* cryingBaby() const { return cryingBaby_; }
    eng::SkeletonNode* clappingBaby() const { return clappingBaby_; }

private:
    // What a finger drags: nothing, the shovel to the pot, or the pot to the centre.
    enum class Carried { Nothing, Shovel, Pot };

    void buildPieces();
    void buildBabies();

    eng::Sprite* currentPot() const { return pot(castle_); }
    void objectPulse(eng::Node* node);
    void markerTo(float x, float y, bool pulse);
    void stopMarker();
    void shovelHome();

    // Touch began: the step table, the first row that matches acts.
    void tapStep(eng::Vec2 point, int finger);
    bool tryDig(eng::Vec2 point);
    bool tryPickShovel(eng::Vec2 point, int finger);
    bool tryPour(eng::Vec2 point);
    bool tryTurnPot(eng::Vec2 point);
    bool tryLiftPot(eng::Vec2 point);
    bool tryPickPot(eng::Vec2 point, int finger);
    bool tryHeapTap(eng::Vec2 point);
    bool tryGrowTap(eng::Vec2 point);
    bool onShovel(eng::Vec2 point) const;

    // The drag of the carried object, and its release short of the target.
    void moveShovel(eng::Vec2 point);
    void movePot(eng::Vec2 point);
    void release();
    void restartPatience();

    void wakeUp();
    void cancel(std::span<const Callback> callbacks);
    void showOnly(eng::SkeletonNode* baby);
    void clearBaby();

    eng::Sprite* shovel_ = nullptr;
    eng::Sprite* load_ = nullptr;
    std::array<eng::Sprite*, 2> pots_{};
    eng::Sprite* marker_ = nullptr;
    eng::SkeletonNode* baby_ = nullptr;
    eng::SkeletonNode* cryingBaby_ = nullptr;
    eng::SkeletonNode* clappingBaby_ = nullptr;
    SettingPannel* settingPannel_ = nullptr;

    int step_ = 0;
    int castle_ = 1;
    int scoops_ = 1;
    int stage_ = 1;
    int design_ = 1;
    int lastDesign_ = 0;
    bool heapVoicePlayed_ = false;
    int lastCompliment_ = 0;
    unsigned heapVoiceId_ = 0;
    eng::Vec2 touchPoint_;
    Carried carried_ = Carried::Nothing;
    int carryingFinger_ = -1;
    ExpressionCycle cycle_;
};
