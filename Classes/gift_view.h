#pragma once
// Level 6, birthday gifts: six wrapped packets, three at a time, are dragged
// onto the baby; each turns into a big box that four taps unwrap, a toy rises
// out of it and the baby claps. After the sixth gift the level returns to the
// level screen by itself. Meanwhile the baby walks the shared expression cycle
// (happy, sad after 20 s without a touch, a long cry 26 s later).
#include "Classes/ExpressionCycle.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <span>
#include <vector>

class SettingPannel;
namespace eng {
class SkeletonNode;
}

// The running gift level's corner menu; null while the level is not running.
extern SettingPannel* p6_setting1;

class gift_view : public eng::Layer {
public:
    static constexpr int kGiftCount = 6;

    // What a packet is doing: ready to be picked, following its finger, or
    // just delivered (until the next touch or tap hint).
    enum class Drag { Delivered = 0, Ready = 1, Dragging = 2 };
    // A timer callback of the level.
    using Step = void (gift_view::*)(float);

    static eng::Ptr<eng::Scene> scene();
    // Nullptr when the build step fails.
    static eng::Ptr<gift_view> create();
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // The system took the touch away: a dragged packet must not stay stuck.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // Scheduled callbacks of the gift play.
    void p6_create_dumy_gift(float dt = 0);
    void p6_show_gift_packet(float dt = 0);
    void p6_show_tap_hint(float dt = 0);
    void p6_start_hint(float dt = 0);
    void p6_gift_tap_hint(float dt = 0);
    void p6_show_new_gift(float dt = 0);
    void p6_show_gift_item(float dt = 0);
    void p6_show_particle(float dt = 0);
    void p6_appreciation(float dt = 0);
    void p6_start_touch(float dt = 0);
    void touch_enable(float dt = 0);
    void p6_jump_levelscreen(float dt = 0);

    // The baby's expression cycle and reactions.
    void p6_happy_expression(float dt = 0);
    void p6_happy_blink_expression(float dt = 0);
    void p6_eyeball_rotate_happy(float dt = 0);
    void p6_idle_expression(float dt = 0);
    void p6_idle_blink_expression(float dt = 0);
    void p6_eyeball_rotate_sad(float dt = 0);
    void p6_long_idle(float dt = 0);
    void p6_happy_aftr_sad(float dt = 0);
    void p6_start_touch_ani(float dt = 0);
    void p6_clapping_expression(float dt = 0);
    void p6_cry_animation(float dt = 0);
    void p6_unschedule_char_sound(float dt = 0);

    // For tests and tools: the scene's pieces (null before they are made) and state.
    eng::Sprite* packet(int gift) const { return at(packets_, gift); }
    eng::Sprite* box(int gift) const { return at(boxes_, gift); }
    eng::Sprite* lid(int gift) const { return at(lids_, gift); }
    eng::Sprite* dropMarker() const { return marker_; }
    eng::SkeletonNode* baby() const { return baby_; }
    eng::SkeletonNode* cryingBaby() const { return cryingBaby_; }
    const ExpressionCycle& expression() const { return cycle_; }
    Drag dragState() const { return drag_; }
    bool touchBlocked() const { return touchBlocked_; }
    bool unwrapping() const { return unwrapping_; }
    int chosenGift() const { return chosen_; }
    int deliveredCount() const { return delivered_; }

private:
    static eng::Sprite* at(const std::vector<eng::Sprite*>& pieces, int gift);
    void cancel(std::span<const Step> steps);

    void buildBackground();
    void buildBabies();
    void buildDropMarker();
    void startTimers();

    // Touch began: an unwrapping tap, else a pick; each false when it did not apply.
    bool tryUnwrap(eng::Vec2 point);
    bool tryPick(eng::Vec2 point, int finger);
    void tearWrapping();
    void moveDragged(eng::Vec2 point);
    void deliver();
    void release();
    void shortCry();
    void wakeUp();
    void rollEyes(CharacterSound sound, const char* file, const char* animation, Step next);
    void stopDropMarker();
    void sendOff(eng::Node* piece, float delay);
    void addParticle(const char* file, eng::Vec2 designPoint);
    void completeGifts();
    eng::Vec2 touchPoint(const eng::Touch* touch) const;

    std::vector<eng::Sprite*> packets_;
    std::vector<eng::Sprite*> boxes_;
    std::vector<eng::Sprite*> lids_;
    eng::Sprite* toy_ = nullptr;
    eng::Sprite* openBox_ = nullptr;
    eng::Sprite* marker_ = nullptr;
    eng::SkeletonNode* baby_ = nullptr;
    eng::SkeletonNode* cryingBaby_ = nullptr;
    SettingPannel* settingPannel_ = nullptr;

    bool touchBlocked_ = false;
    int chosen_ = 0;
    int delivered_ = 0;
    int unwrapStage_ = 2;
    bool settled_ = true;
    Drag drag_ = Drag::Delivered;
    int dragFinger_ = 0;
    bool unwrapping_ = false;
    std::array<bool, kGiftCount> used_{};
    std::array<bool, kGiftCount> complimentPlayed_{};
    ExpressionCycle cycle_;
};
