#pragma once
// Level 10, bedtime: the child puts the baby to sleep in a fixed chain of
// steps, each shown by the pulsing indication marker (also the drop target):
// drag the picture book onto the bed, tap it to read (a song of almost two
// minutes), drag the closed book away, tap the blanket, tap the lamp. Night
// falls, the baby snores and the level returns to the level screen by itself.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <array>

class SettingPannel;
namespace eng {
class SkeletonNode;
}

// The running bedtime level's corner menu; valid only while the level runs.
extern SettingPannel* p10_settingPannel;

class phase10_SleepingView : public eng::Layer {
public:
    static constexpr int kLampCount = 5;

    // Where the evening stands; it only moves forward.
    enum class Stage {
        BookNotBrought = 0,
        BookOnBed = 1,
        Reading = 20,  // also the last stage, once the night has fallen
        ReadingDone = 2,
        BookPutAway = 10,  // also while the blanket spreads
        BlanketExpected = 3,
        LampExpected = 4,
        NightFalling = 15,
    };

    static eng::Ptr<eng::Scene> scene();
    // Nullptr when the build step fails.
    static eng::Ptr<phase10_SleepingView> create();
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // The system took the touch away: the carried book goes home as if dropped.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;
    // The level-list button leaves a second after its tap, time enough for the
    // crying, the reading or the snoring to start a loop: it ends with the level.
    void onExit() override;

    // The steps and their timers.
    void p10_allVocal(float dt = 0);
    void p10_setTouch(float dt = 0);
    void p10_BanketTime(float dt = 0);
    void p10_lightOff(float dt = 0);
    void BookAnimation(float dt = 0);
    void p10_PageTournSound(float dt = 0);
    void ComplateReading(float dt = 0);
    void p10_afterBlanket(float dt = 0);
    void NightAreComplate(float dt = 0);
    void nightLayer();
    void ToyOn(float dt = 0);
    void ToyOff(float dt = 0);

    // The baby's cycles: waiting for the book, carrying it, reading, after reading.
    void p10_IdealAni(float dt = 0);
    void p10_eyeBlink(float dt = 0);
    void p10_AfterHappyRNDAni(float dt = 0);
    void p10_BeforeSadClear(float dt = 0);
    void p10_Sad(float dt = 0);
    void p10_sadEyeBlink(float dt = 0);
    void p10_crayingAnimation(float dt = 0);
    void p10_NormalIdel(float dt = 0);
    void p10_NOrmalIdelEYE(float dt = 0);
    void p10_Claping_Happy(float dt = 0);
    void p10_AfterClaping_happy(float dt = 0);
    void p10_ClapingHappyEye(float dt = 0);
    void p10_AfterReadingAni(float dt = 0);
    void p10_afterReadingIdeal(float dt = 0);
    void p10_afterReadingEyeBlink(float dt = 0);

    // The plain sprites of the scene, in the order the build step adds them.
    enum class Piece {
        Background,
        Bed,
        BedFront,
        FoldedBlanket,
        SpreadBlanket,
        LampStand,
        LampLight,
        ClosedBook,
        CarriedBook,
        OpenBook,
        Count
    };

    Stage stage() const { return stage_; }
    eng::Sprite* piece(Piece p) const { return pieces_[static_cast<std::size_t>(p)]; }
    eng::SkeletonNode* baby() const { return baby_; }
    eng::Sprite* mobile() const { return mobile_; }
    eng::Sprite* mobileLamp(int i) const { return lamps_.at(static_cast<std::size_t>(i)); }

private:
    // What the finger carries: nothing, the picture book to the bed, the closed book away.
    enum class Carry { None, ToBed, Away };

    void buildPieces();
    void buildBaby();
    void buildMobile();
    void buildInterface();

    // Touch began: the steps' tests in order, the first that matches acts.
    bool tryPickUpBook(eng::Vec2 point);
    bool tryStartReading(eng::Vec2 point);
    bool tryTakeBookAway(eng::Vec2 point);
    bool tryCoverBaby(eng::Vec2 point);
    bool trySwitchOffLamp(eng::Vec2 point);
    // Every pick-up: the book in the hand is the one under the finger.
    void takeInHand(eng::Vec2 point);

    void carryToBed();
    void carryAway();
    void dropOnBed();
    void dropAway();
    // The finger let go of the book anywhere else: it goes back where it came from.
    void dropElsewhere();

    // Queues `animation` on the baby and hands over to `next` 1.2 s later.
    void queueThen(const char* animation, void (phase10_SleepingView::*next)(float));
    void clearBaby();
    void cancelWaitingCycle();
    void lightLamps(const char* format);
    bool carriedBookMeetsMarker() const;
    eng::Sprite* marker() const;

    std::array<eng::Sprite*, static_cast<std::size_t>(Piece::Count)> pieces_{};
    eng::SkeletonNode* baby_ = nullptr;
    eng::Sprite* mobile_ = nullptr;
    std::array<eng::Sprite*, kLampCount> lamps_{};

    Stage stage_ = Stage::BookNotBrought;
    Carry carry_ = Carry::None;
    bool clapStarted_ = false;
    eng::Vec2 touchPoint_;
};
