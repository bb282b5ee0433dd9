#pragma once
// Level 2, bath: the baby sits in the tub and the child runs the taps, pours
// two bath colours, scrubs the legs with the sponge, soaps the baby, puts on
// shampoo and rubs it into foam, rinses with the shower and dries the wet face
// with the towel. Twelve completion marks over these tasks complete the level;
// hot water scalds the baby until the hot tap is closed again.
#include "Classes/BathBoneSprites.h"
#include "Classes/BathLayout.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <vector>

class SettingPannel;
namespace eng {
class FiniteTimeAction;
class ParticleNode;
class SkeletonNode;
}  // namespace eng

// The running bath level's corner menu; valid only while the level runs.
extern SettingPannel* setting;

class Bath_View : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    // Nullptr when the build step fails.
    static eng::Ptr<Bath_View> create();
    bool init();

    // The tool the child holds; picking one up makes it the only one.
    enum class Tool { None, Shampoo, Green, Pink, Sponge, Soap, Shower, Towel };

    // The twelve marks that complete the level.
    struct Marks {
        bool waterUsed = false, pinkDone = false, shampooPlaced = false, shampooRinsed = false,
             soapApplied = false, soapRinsed = false, leftLegScrubbed = false,
             rightLegScrubbed = false, leftBodyRinsed = false, rightBodyRinsed = false,
             towelMoved = false, faceWiped = false;
        bool all() const;
    };

    // Grab markers: 0 at rest, 1 carried, 2 placed (the shampoo on the head).
    struct Grabs {
        int shampoo = 0, sponge = 0, soap = 0, shower = 0, towel = 0;
    };

    // A bath colour bottle: the pink one counts `blue_water_color`, the green
    // one `orange_color_Water`.
    enum Colour { Pink = 0, Green = 1 };
    struct Bottle {
        eng::Sprite* sprite = nullptr;
        eng::Sprite* water = nullptr;  // its water layer
        int grab = 0;
        int pours = 0;
        bool firstPickUp = true;
    };

    struct Taps {
        bool coldEnabled = true, hotEnabled = true, coldMayOpen = true, hotMayOpen = true;
        bool hotRunning = false;
    };

    // One leg's scrub: its zone, its dirt image and what scrubbing it has done.
    struct Leg {
        eng::Sprite* zone = nullptr;
        eng::Sprite* dirt = nullptr;
        bool dirty = true, newlyClean = false, soundGateOpen = true;
        int scrubs = 0;
        unsigned soundId = 0;
        std::vector<eng::ParticleNode*> puffs;
    };

    struct Counters {
        int faceShower = 0, headRub = 0, shampooRinse = 0, towelWipe = 0, soapRinse = 0;
    };

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // The system took the touch away: every carried tool goes home as at a lift.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // Timed callbacks of play.
    void set_touch_true_this(float dt = 0);
    void set_Touch_True(float dt = 0);
    void water_pour_sound(float dt = 0);
    void water_Off(float dt = 0);
    void open_Cool_Water(float dt = 0);
    void open_hot_water(float dt = 0);
    void open_cold_water(float dt = 0);
    void start_Shaver(float dt = 0);
    void blue_Water(float dt = 0);
    void orange_Water(float dt = 0);
    void shampoo_on_Head(float dt = 0);
    void shampoo_on_Head_Done(float dt = 0);
    void shampoo_sound_manage(float dt = 0);
    void check_shop1_sound_pink(float dt = 0);
    void leg_soap_sound1(float dt = 0);
    void leg_soap_sound(float dt = 0);
    void shwr_on_sound(float dt = 0);
    void Towel_Sound(float dt = 0);
    void check_towel(float dt = 0);
    void soap_sacle(float dt = 0);
    void setzorder_shampoo(float dt = 0);
    void setzorder_color_1(float dt = 0);
    void setzorder_color_2(float dt = 0);
    void setzorder_soap_1(float dt = 0);
    void setzorder_soap_2(float dt = 0);
    void setzorder_nepkin(float dt = 0);
    void leg_1_partical(float dt = 0);
    void leg_2_partical(float dt = 0);
    void Complete_shempoo_Particle(float dt = 0);
    void Show_Particle(float dt = 0);
    void Complete_shover_Particle(float dt = 0);
    void Complete_Particle(float dt = 0);

    // The baby's expression cycle and reactions.
    void p2_random_idal(float dt = 0);
    void p2_anim_sad_idel_eyeblink(float dt = 0);
    void p2_anim_sad_eyeblink(float dt = 0);
    void p2_crynig_animation(float dt = 0);
    void p2_happy_eye_rotation(float dt = 0);
    void eyeball_rotation(float dt = 0);
    void Hot_Water_Click(float dt = 0);
    void Hot_Water_Click_1(float dt = 0);
    void Hot_Water_Click_2(float dt = 0);
    void crying_sound_char(float dt = 0);
    void After_Shop_Animation(float dt = 0);
    void Random_Appreciation_Sound(float dt = 0);
    void pause_all_animation_sound();

    // What a test reads.
    const Marks& marks() const { return marks_; }
    const Grabs& grabs() const { return grabs_; }
    const Taps& taps() const { return taps_; }
    const Counters& counters() const { return counters_; }
    const Bottle& bottle(Colour c) const { return bottles_[c]; }
    const Leg& leftLeg() const { return legs_[0]; }
    const Leg& rightLeg() const { return legs_[1]; }
    Tool heldTool() const { return held_; }
    bool towelEnabled() const { return towelEnabled_; }
    bool shampooEnabled() const { return shampooEnabled_; }
    bool happy() const { return happy_; }
    bool calm() const { return calm_; }
    int bubblesReachedThisStroke() const { return bubble_visited_counter; }
    const BathBoneSprites& boneSprites() const { return bones_; }
    const BathLayout& layout() const { return layout_; }
    eng::SkeletonNode* baby() const { return baby_; }

private:
    // The build, one concern each.
    void buildBaby();
    void buildPanels();
    void startExpressions();

    // Touch began: octopus and head rub fall through, then the taps, then the
    // first tool that the touch picks up.
    void tryOctopus(eng::Vec2 point);
    void tryHeadRubZone(eng::Vec2 point);
    void tryTap(eng::Vec2 point, const eng::Sprite* tap, bool enabled, bool mayOpen,
                void (Bath_View::*open)(), void (Bath_View::*close)());
    void openCold();
    void closeCold();
    void openHot();
    void closeHot();
    bool tryPickUp(eng::Vec2 point);
    bool pickShampoo(eng::Vec2 point);
    bool pickBottle(eng::Vec2 point, Colour c);
    bool pickSponge(eng::Vec2 point);
    bool pickSoap(eng::Vec2 point);
    // 1: picked up; 0: the touch is on the hose end, go on; -1: not on the shower.
    int pickShower(eng::Vec2 point);
    bool pickTowel(eng::Vec2 point);

    // Touch moved, in order.
    void faceShower();
    void headRub(eng::Vec2 point);
    void shampooRinse();
    void towelWipe();
    void carryShampoo(eng::Vec2 point);
    void placeShampoo();
    void soapRub(eng::Vec2 point, eng::Vec2 inBaby);
    void reachBubble(int bubble);
    void finishSoaping();
    void pour(eng::Vec2 point, Colour c);
    void tintWater(Colour c, int opacity);
    void finishColour(Colour c);
    void colourDrop(Colour c);
    void scrub(eng::Vec2 point);
    void scrubLeg(int side);
    void finishLeg(int side);
    void finishSponge();
    void carryShower(eng::Vec2 point);
    void soapRinse();
    void carryTowel(eng::Vec2 point);
    void checkCompletion();

    // Touch ended: every tool whose marker is 1 goes home.
    // What every release does: the menu back, the marker down, touches soon on.
    void letGo(int& grab);
    void releaseShampoo();
    void releaseSoap();
    void releaseTowel();
    void releaseShower();
    void releaseBottle(Colour c);
    void releaseSponge();

    // The expression reset at a touch while crying or eyes rolling.
    void calmBaby(bool moving);
    void cancelIdle();
    // One blink, then the idle again 1.5 s later.
    void blink(const char* name);
    // Clears track 0, goes to the setup pose and runs `name` at time scale 1.
    void poseAndPlay(const char* name, bool loop, bool slotsOnly = false);
    void effectsVolumeBack();
    void clapWhenHappy();

    void showHand(std::vector<eng::Ptr<eng::FiniteTimeAction>> loop);
    void hideHand();
    void disableTowel();
    void burst(eng::Vec2 designPoint, float scale);
    eng::Vec2 lifted(eng::Vec2 point) const;
    eng::Vec2 touchPoint(const std::vector<eng::Touch*>& touches) const;
    void placeAt(eng::Node* node, eng::Vec2 designPoint) const;

    BathLayout layout_;
    std::array<Bottle, 2> bottles_{};
    eng::SkeletonNode* baby_ = nullptr;
    BathBoneSprites bones_;

    // Play state.
    Tool held_ = Tool::None;
    Grabs grabs_;
    Taps taps_;
    bool calm_ = true;
    bool shampooEnabled_ = true, shampooOnHead_ = false, headRubMarker_ = false;
    bool foamComplete_ = false, sprayAllowed_ = true;
    bool towelEnabled_ = false, faceShowerArmed_ = true, faceDropsShown_ = false;
    std::array<Leg, 2> legs_{};
    bool spongeDone_ = false;
    std::array<bool, BathBoneSprites::kSoapBubbles> visited_{};
    int bubble_visited_counter = 0;
    bool soapDone_ = false, rubGateOpen_ = true, rinseAllowed_ = false;
    bool soapRinseFinished_ = false, happy_ = false;
    bool showerGateOpen_ = true;
    Counters counters_;
    Marks marks_;

    struct FirstTime {
        bool sponge = true, soap = true, towel = true, openHot = true, openCold = true,
             shampoo = true;
    } firstTime_;

    struct SoundIds {
        unsigned colourPrompt = 0, shampooPrompt = 0, scrubPrompt = 0, soapPrompt = 0,
                 towelPrompt = 0, pour = 0, shower = 0, soapRub = 0, crying = 0, eyeball = 0,
                 clap = 0, clapSmile = 0;
    } ids_;

    // The baby's reactions.
    bool cryingMarker_ = false, eyeRotationMarker_ = false;
    int appreciation_ = 1;
};
