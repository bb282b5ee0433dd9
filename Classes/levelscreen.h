#pragma once
// The level list: twelve tiles on two pages of a PageScrollLayer (levels 1-6,
// levels 7-11 and a twelfth tile), bright when the stored progress opens them.
// A tap on an open tile reports a screen view and switches to that level.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <array>

class PageScrollLayer;

class levelscreen : public eng::Layer {
public:
    static constexpr int kTileCount = 12;

    static eng::Ptr<eng::Scene> scene();
    static eng::Ptr<levelscreen> create();
    bool init();

    // The one level switch of the game: opens level RunningPhase; a level
    // without a scene yet, or a number outside 1..11, does nothing.
    void scene_replace(float dt = 0);
    void back_scene_replace(float dt = 0);
    void Goto_current_page();
    void set_touch_true(float dt = 0);
    void Set_touch_On(float dt = 0);
    void btn_touch_enable(float dt = 0);

    eng::Sprite* tile(int level) const { return tiles_.at(static_cast<std::size_t>(level - 1)); }
    eng::Sprite* backButton() const { return backButton_; }
    PageScrollLayer* scrollLayer() const { return scroll_; }
    bool isTapLocked() const { return tapLock_; }

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onBackKey() override;

private:
    void buildPages();
    void choosePage();
    void lockTaps();
    void tapBackButton();
    void tapTiles(eng::Vec2 point);
    bool tileContains(int level, eng::Vec2 point) const;
    void openTile(int level);

    int progress_ = 0;
    std::array<eng::Sprite*, kTileCount> tiles_{};
    eng::Sprite* backButton_ = nullptr;
    PageScrollLayer* scroll_ = nullptr;
    bool tapLock_ = false;
};
