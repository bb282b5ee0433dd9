#pragma once
// Level 3, care: the baby lies sick in bed and the child does six care tasks in
// any order (wipe the nose, cream three dirt spots, powder, fold a diaper in a
// popup, give milk, give a toy). While nothing happens the baby walks a sad
// expression cycle that ends in crying; each task ends in a happy reaction.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <vector>

class BoneSprite;
class SettingPannel;
namespace eng {
class SkeletonNode;
}

// The running care level's corner menu; valid only while the level runs.
extern SettingPannel* setting_btn;

class Care_View : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    // Nullptr when the build step fails.
    static eng::Ptr<Care_View> create();
    bool init();

    // The plain sprites of the scene, in the order the build step adds them.
    enum class Piece {
        Background,
        PopupBackdrop,
        ToolPanel,
        Bed,
        DiaperButton,
        CreamJar,
        PowderBottle,
        ToyBox,
        TissueBox,
        Tissue,
        MilkBottle,
        CreamInHand,
        Puppy,
        Cat,
        Rabbit,
        Turtle,
        BackToTools,
        ToyInHands,
        BottleAtMouth,
        PowderInHand,
        DiaperBase,
        OpenFlap1,
        OpenFlap2,
        OpenFlap3,
        OpenFlap4,
        FoldedFlap1,
        FoldedFlap2,
        FoldedFlap3,
        FoldedFlap4,
        FinishedDiaper,
        Flower,
        DiaperDirt,
        Count
    };

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // The system took the touch away: a tool must not stay stuck to a finger.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // Scheduled callbacks of the level.
    void Set_Touch_True(float dt = 0);
    void Complete_Level(float dt = 0);
    void p3_jump_level(float dt = 0);
    void Diper_complete(float dt = 0);
    void After_Diper_complete(float dt = 0);
    void Cream_complete(float dt = 0);
    void completion_milk(float dt = 0);
    void Set_touch_Enable(float dt = 0);
    void nose_bubble_show(float dt = 0);
    void sound_proper(float dt = 0);
    void sound_Stop(float dt = 0);

    // The baby's expression cycle and reactions.
    void Idel_counter(float dt = 0);
    void Sad_eyeblink(float dt = 0);
    void Sad_Idle(float dt = 0);
    void EyeballR_sad_Aniamtion(float dt = 0);
    void Crying_Animation(float dt = 0);
    void EyeballR_Happy_Animation(float dt = 0);
    void Toy_idel_Animation(float dt = 0);
    void Toy_idel_Animation1(float dt = 0);
    void Toy_Milk_Animation(float dt = 0);
    void Toy_Final_happy(float dt = 0);
    void Toy_Final_happy1(float dt = 0);
    void Toy_Final_happy_Eyeblink(float dt = 0);
    void Toy_Clapping_Animation(float dt = 0);
    void NormaleAnimation();
    void unschedule_all_animation();

    void General_appreciation();
    void milk_Animation();
    void img_panal_outofscreen();
    void Toy_Set_Position();
    void img_Toy_outofscreen();
    void Panal_Set_Position();

private:
    static constexpr int kSpotCount = 3;
    static constexpr int kFlapCount = 4;
    static constexpr int kHandCount = 3;
    static constexpr int kPowderSpotCount = 2;

    enum class CreamSpot { Dirty = 1, Creamed, Cleaned, Finished };
    enum class PowderSpot { A, B };

    struct PowderSpotState {
        bool busy = false;
        bool treated = false;
    };

    struct TaskFlags {
        bool diaper = false, cream = false, powder = false, toy = false, nose = false, milk = false;
        bool all() const { return diaper && cream && powder && toy && nose && milk; }
    };

    struct FirstTimeVoices {
        bool milk = true, cream = true, diaper = true, tissue = true, powder = true, toys = true;
    };

    void buildPieces();
    void buildBaby();
    void buildBoneSprites();
    void buildHands();
    void startPulses();

    eng::Sprite* piece(Piece p) const { return pieces_[static_cast<int>(p)]; }
    eng::Sprite* openFlap(int i) const;
    eng::Sprite* foldedFlap(int i) const;

    // Touch began: the panel tests in order, the first that matches acts.
    void tapPanel(eng::Vec2 point);
    bool tapToyBox(eng::Vec2 point);
    bool tapToy(eng::Vec2 point);
    bool tapBackToTools(eng::Vec2 point);
    bool pickMilk(eng::Vec2 point);
    bool pickTissue(eng::Vec2 point);
    bool pickCream(eng::Vec2 point);
    bool pickPowder(eng::Vec2 point);
    bool openDiaperPopup(eng::Vec2 point);
    void foldFlapAt(eng::Vec2 point);
    // The tap sound, stopping whatever plays, and the tool's instruction the first time.
    void tapWithVoice(bool& firstTime, const char* voice);
    // Every pick-up: the menu gets out of the way and the baby calms down.
    void afterPickUp();

    // Touch moved, one per carried tool.
    void moveTissue(eng::Vec2 point);
    void finishNose();
    void moveMilk(eng::Vec2 point);
    void moveCream(eng::Vec2 point);
    void movePowder(eng::Vec2 point);
    void shakePowder(PowderSpot spot);

    // Touch ended: puts the carried tool back; false when nothing was carried.
    bool releaseTool();
    // Touches on again after a lock, which swallowed the lift of every finger
    // that left meanwhile: with none left on the glass nothing stays carried.
    void touchesBackOn();
    void putTissueBack();

    void showSparkle(eng::Vec2 designPoint);
    void addParticle(const char* file, eng::Vec2 designPoint);
    void placeHand(int hand, eng::Vec2 designPoint);
    void parkHands();
    void pulseTissueBox();
    // The touch point lifted above the finger, where a carried tool sits.
    eng::Vec2 lifted(eng::Vec2 point) const;
    eng::Vec2 touchPoint(const eng::Touch* touch) const;

    std::array<eng::Sprite*, static_cast<int>(Piece::Count)> pieces_{};
    std::array<eng::Sprite*, kHandCount> hands_{};
    std::array<BoneSprite*, kSpotCount> dirtSpots_{};
    BoneSprite* noseBubble_ = nullptr;
    eng::SkeletonNode* baby_ = nullptr;
    SettingPannel* settingPannel_ = nullptr;

    bool levelActive_ = true;
    TaskFlags done_;
    bool panelToolsAllowed_ = true;
    bool carryingTissue_ = false;
    bool carryingCream_ = false;
    bool carryingPowder_ = false;
    bool carryingMilk_ = false;
    std::array<CreamSpot, kSpotCount> creamSpots_{CreamSpot::Dirty, CreamSpot::Dirty,
                                                  CreamSpot::Dirty};
    std::array<PowderSpotState, kPowderSpotCount> powderSpots_{};
    std::array<bool, kFlapCount> flapFolded_{};
    bool noseWiped_ = false;
    int noseBubbleOpacity_ = 255;
    bool wipeSoundAllowed_ = true;
    FirstTimeVoices firstTime_;
    int expressionCounter_ = 0;
    eng::Vec2 lastTouch_;
};
