#pragma once
// The feeding level's milkshake popup: the child pours the milk, adds the three
// sweets of a random recipe, stirs with the spoon and tops it with cream, each
// by dragging it from the shelf onto the cup. A button acts only while its
// menu's opacity is 255 (150 and 100 show it dimmed). When the shake is done
// the popup sets `MilkShakeDone` and removes itself.
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <vector>

class MenuTouchDown2;
namespace eng {
class ParticleNode;
class ProgressBar;
}  // namespace eng

class MilkShake : public eng::Layer {
public:
    // Ingredients and tools, in the order every check runs: sweets 1 to 8
    // (the milk is number 5), the whipper, the spoon.
    static constexpr int kMilk = 5;
    static constexpr int kWhipper = 9;
    static constexpr int kSpoon = 10;
    static constexpr int kThingCount = 10;
    static constexpr int kRecipeSize = 3;
    static constexpr std::uint8_t kEnabled = 255;
    static constexpr std::uint8_t kDimmed = 150;
    static constexpr std::uint8_t kUsedUp = 100;

    static eng::Ptr<MilkShake> create();
    bool init();

    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // The system took the touch away: what is carried glides back.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // Buttons (touch-down).
    void CandyAction(eng::MenuItem* item);
    void Candy2Action(eng::MenuItem* item);
    void Candy3Action(eng::MenuItem* item);
    void candy4Action(eng::MenuItem* item);
    void candy5Action(eng::MenuItem* item);
    void candy6Action(eng::MenuItem* item);
    void candy7Action(eng::MenuItem* item);
    void candy8Action(eng::MenuItem* item);
    void whipperAction(eng::MenuItem* item);
    void SpoonAction(eng::MenuItem* item);

    // Hide (open) or show again (close) a thing's button.
    void Candy_Open_Animation();
    void Candy_Close_Animation();
    void Candy2_Open_Animation();
    void Candy2_Close_Animation();
    void Candy3_Open_Animation();
    void Candy3_Close_Animation();
    void candy4_Open_Animation();
    void candy4_Close_Animation();
    void candy5_Open_Animation();
    void candy5_Close_Animation();
    void candy6_Open_Animation();
    void candy6_Close_Animation();
    void candy7_Open_Animation();
    void candy7_Close_Animation();
    void candy8_Open_Animation();
    void candy8_Close_Animation();
    void whipper_Open_Animation();
    void whipper_Close_Animation();
    void Spoon_Open_Animation();
    void Spoon_Close_Animation();

    void candy5_Done();
    void AddCandyCompleted();
    void Spoon_Completed();
    void whipperCompleted();
    void ViewCompleted(float dt = 0);
    void ResetFlag();
    void GenerateRandom();
    void Partcle_Start();
    void tap_sound();
    void Continues_Scalling_Effect(eng::Node* node);
    void Stop_Scalling_Effect(eng::Node* node);

    // What tests read; `thing` is 1..10 as above.
    const std::vector<int>& recipe() const { return recipe_; }
    bool isNeeded(int sweet) const { return needed_[index(sweet)]; }
    bool isCarrying(int thing) const { return carrying_[index(thing)]; }
    MenuTouchDown2* menuOf(int thing) const { return menus_[index(thing)]; }
    eng::MenuItem* buttonOf(int thing) const { return buttons_[index(thing)]; }
    eng::Sprite* inHand(int thing) const { return inHand_[index(thing)]; }
    eng::Sprite* stripSprite(int sweet) const { return strip_[index(sweet)]; }
    eng::Sprite* cupTarget() const { return cupTarget_; }
    eng::Sprite* mixedShake() const { return mixed_; }
    eng::Sprite* creamTop() const { return cream_; }
    eng::ProgressBar* milkLevel() const { return milkLevel_; }

private:
    static std::size_t index(int thing) { return static_cast<std::size_t>(thing - 1); }

    void buildCup();
    void buildThings();
    void buildParticles();
    void buildStrip();

    // A tap on thing's button.
    void pick(int thing);
    void showButton(int thing, bool shown);
    // The carried thing met the cup.
    void takeSweet(int sweet);
    void pourMilk();
    void stir();
    void whip();

    std::array<MenuTouchDown2*, kThingCount> menus_{};
    std::array<eng::MenuItem*, kThingCount> buttons_{};
    std::array<eng::Sprite*, kThingCount> inHand_{};
    std::array<eng::Sprite*, 8> strip_{};
    std::array<bool, kThingCount> carrying_{};
    std::array<bool, 8> needed_{};
    std::vector<int> recipe_;
    eng::Sprite* milkStream_ = nullptr;
    eng::ProgressBar* milkLevel_ = nullptr;
    eng::Sprite* mixed_ = nullptr;
    eng::Sprite* cream_ = nullptr;
    eng::Sprite* drops_ = nullptr;
    eng::Sprite* marker_ = nullptr;
    eng::Sprite* cupTarget_ = nullptr;
    eng::ParticleNode* starBurst_ = nullptr;
};
