/*
 * Shows the level tiles and turns a tap on an open one into a scene change. init reads the stored
 * progress, lays the tiles on two page layers and picks the page to show; touches stay off until a
 * timer or action started by choosePage turns them on. Each touch is tried on the back button
 * first and then on the tiles of the current page, under one shared lock. openTile leaves the
 * chosen number in the global RunningPhase, which scene_replace reads a tenth of a second later,
 * so nothing may change it in between.
 */
#include "Classes/levelscreen.h"

#include "Classes/GameGlobals.h"
#include "Classes/GoogleAnalytics.h"
#include "Classes/LevelKit.h"
#include "Classes/LevelTable.h"
#include "Classes/Mainscreen.h"
#include "Classes/PageScrollLayer.h"
#include "Classes/demoClass.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleNode.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/Settings.h"

#include <cstdio>
#include <string>

namespace {

// The position is the middle of the tile's top edge, because buildPages sets the anchor to (0.5,
// 1). The particle point lies below it, for level 1 by 868 - 746 = 122 design points. Tiles of
// both pages can share coordinates since each page is a layer of its own.
struct TileLayout {
    eng::Vec2 position;
    eng::Vec2 particlePoint;
    const char* screenName;  // the screen view reported when it opens
};

// Tiles 1-12; tile 12 has no level and never reacts.
const std::array<TileLayout, levelscreen::kTileCount> kTiles = {{
    {{220, 868}, {218, 746}, "level_1_walking_view"},
    {{532, 867}, {536, 746}, "level_2_Bath_view"},
    {{220, 616}, {218, 490}, "level_3_care_view"},
    {{532, 617}, {536, 490}, "level_4_dressup_view"},
    {{220, 361}, {218, 238}, "level_5_food_view"},
    {{532, 364}, {536, 238}, "level_6_gift_view"},
    {{220, 868}, {218, 746}, "level_7_hug_view"},
    {{532, 867}, {536, 746}, "level_8_room_decoration_view"},
    {{220, 616}, {218, 490}, "level_9_sand_castel_view"},
    {{532, 617}, {536, 490}, "level_10_sleepin_view"},
    {{380, 361}, {400, 238}, "level_11_swimming_view"},
    {{532, 364}, {0, 0}, nullptr},
}};

constexpr std::uint8_t kOpenOpacity = 255;
constexpr std::uint8_t kLockedOpacity = 150;
// Must stay longer than the 0.1 s wait before a scene change, or a second tap could ask for
// another one meanwhile.
constexpr float kTapLockSeconds = 1.2f;

// Page 1 of the scroll layer holds levels 7-11, page 2 levels 1-6.
constexpr int kPageOfLevels7To11 = 1;
// Both numbers follow the order in which buildPages hands the layers to the PageScrollLayer,
// counted from 1.
constexpr int kPageOfLevels1To6 = 2;

}  // namespace

eng::Ptr<eng::Scene> levelscreen::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<levelscreen> levelscreen::create() {
    return eng::createBuilt<levelscreen>();
}

bool levelscreen::init() {
    eng::textureCache().removeAll();
    setKeypadEnabled(false);
    setTouchEnabled(false);
    demoClass::ORBPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();
    demoClass::ORBPromotion_ShowMoreButton();
    if (sound_flag == 0) eng::audio().pauseBackgroundMusic();

    auto background = eng::Sprite::create("level mate level_background.png");
    background->setPosition(eng::designPoint(384, 512));
    background->setScale(eng::fx(), eng::fy());
    addChild(background, 0);

    auto back = eng::Sprite::create("level mate level_back.png");
    back->setPosition(eng::designPoint(-100, 966));
    back->setScale(eng::fx(), eng::fy() * 0.85f);
    // The button starts off screen at x = -100 and stands in place after 2 s, one of waiting and
    // one of sliding.
    back->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.0f), eng::MoveTo::create(1.0f, eng::designPoint(100, 966))}));
    backButton_ = back.get();
    addChild(back, 100);

    // Read once per visit; the tile brightness and the tap check both use this copy, so they
    // agree. It has to be set before buildPages.
    progress_ = eng::settings().getInt(kKeyLevelNoSeq);
    buildPages();
    choosePage();
    scheduleOnce(&levelscreen::Set_touch_On, 1.0f);
    return true;
}

void levelscreen::buildPages() {
    auto levels1To6 = eng::Layer::create();
    auto levels7To12 = eng::Layer::create();
    for (int level = 1; level <= kTileCount; ++level) {
        const TileLayout& layout = kTiles[static_cast<std::size_t>(level - 1)];
        char image[48];
        std::snprintf(image, sizeof image, "level mate level_%d.png", level);
        auto tile = eng::Sprite::create(image);
        tile->setScale(eng::fm());
        tile->setAnchorPoint({0.5f, 1});
        tile->setPosition(eng::designPoint(layout.position.x, layout.position.y));
        // With progress 3, tiles 1 to 3 are drawn at 255 and tiles 4 to 12 at 150.
        tile->setOpacity(level <= progress_ ? kOpenOpacity : kLockedOpacity);
        tiles_[static_cast<std::size_t>(level - 1)] = tile.get();
        (level <= kLastLevelOnFirstPage ? levels1To6 : levels7To12)->addChild(tile);
    }
    eng::Rect touchRect(0, 0, 768 * eng::fx(), 1024 * eng::fy());
    auto scroll = PageScrollLayer::create({levels7To12, levels1To6}, 0, touchRect);
    scroll_ = scroll.get();
    addChild(scroll, 20);
}

// When a level has set manage_lavel, the screen goes straight to the page that level belongs to
// and takes touches after 1 s. Otherwise it plays an opening move that ends on levels 1-6.
void levelscreen::choosePage() {
    if (manage_lavel) {
        scroll_->GoToPage(go_to_page1 ? kPageOfLevels1To6 : kPageOfLevels7To11);
        level_count = go_to_page1 ? kPageOfLevels1To6 : kPageOfLevels7To11;
        scheduleOnce(&levelscreen::set_touch_true, 1.0f);
        return;
    }
    // Touches come on after 0.2 + 1.0 + 1.0 = 2.2 s. level_count is set only once the move is
    // over, together with the page change, because tapTiles compares it with Which_Page.
    scroll_->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.2f),
        eng::MoveTo::create(1.0f, eng::designPoint(0, -1024)),
        eng::CallFunc::create([this] {
            Goto_current_page();
            level_count = kPageOfLevels1To6;
        }),
        eng::DelayTime::create(1.0f),
        eng::CallFunc::create([this] { set_touch_true(); }),
    }));
}

// The level is built last, so the host hears the entry before the level build's
// own calls (the hugs and swimming builds hide the promotion button too).
void levelscreen::scene_replace(float) {
    // The row is checked before anything else, so for a level without a scene the host calls and
    // open_view are left alone and the screen simply stays.
    const LevelRow* row = levelRow(RunningPhase);
    if (!row || !row->scene) return;
    demoClass::ORBPromotion_ShowHomeScreenPopup(false);
    open_view = RunningPhase;
    demoClass::ORBPromotion_HideMoreButton();
    eng::director().replaceScene(row->scene());
}

void levelscreen::back_scene_replace(float) {
    eng::director().replaceScene(Mainscreen::scene());
}

void levelscreen::Goto_current_page() {
    scroll_->GoToPage(kPageOfLevels1To6);
}

void levelscreen::set_touch_true(float) {
    setTouchEnabled(true);
}

void levelscreen::Set_touch_On(float) {
    setKeypadEnabled(true);
}

void levelscreen::btn_touch_enable(float) {
    tapLock_ = false;
}

// Called only while the lock is open, so one unlocking timer is pending at a time.
void levelscreen::lockTaps() {
    tapLock_ = true;
    scheduleOnce(&levelscreen::btn_touch_enable, kTapLockSeconds);
}

// Any touch that finds the lock open closes it, even one on bare background, so of several fingers
// landing together only the first counts. A back button tap locks inside tapBackButton, and the
// check after it keeps the same touch from also opening a tile.
void levelscreen::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        eng::Vec2 point = touch->location();
        if (backButton_->boundingBox().containsPoint(point) && !tapLock_) tapBackButton();
        if (tapLock_) continue;
        lockTaps();
        tapTiles(point);
    }
}

void levelscreen::tapBackButton() {
    lockTaps();
    eng::audio().playEffect("ui_Other button.mp3");
    backButton_->runAction(kit::pop());
    scheduleOnce(&levelscreen::back_scene_replace, 0.1f);
}

void levelscreen::tapTiles(eng::Vec2 point) {
    // This empty range stays when the two page numbers disagree, as they may between pages, and
    // then no tile is tested.
    int first = 0, last = -1;
    if (Which_Page == kPageOfLevels1To6 && level_count == kPageOfLevels1To6) {
        first = 1, last = kLastLevelOnFirstPage;
    } else if (Which_Page == kPageOfLevels7To11 && level_count == kPageOfLevels7To11) {
        first = kLastLevelOnFirstPage + 1, last = kLastLevel;
    }
    for (int level = first; level <= last; ++level) {
        if (tileContains(level, point) && progress_ >= level) return openTile(level);
    }
}

// The tile's box and the touch are both taken in world points, so a tap during
// a page settle opens the tile the child sees.
bool levelscreen::tileContains(int level, eng::Vec2 point) const {
    const eng::Sprite* sprite = tile(level);
    eng::Rect box = sprite->getParent()->nodeToWorldTransform().applyToRect(sprite->boundingBox());
    return box.containsPoint(point);
}

// The switch is due after 0.1 s, so the 0.6 s pulse of the tile plays to its end only when
// scene_replace finds no scene to open.
void levelscreen::openTile(int level) {
    const TileLayout& layout = kTiles[static_cast<std::size_t>(level - 1)];
    eng::audio().playEffect("particle 2.mp3");
    tile(level)->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.3f, eng::fm() * 1.1f), eng::ScaleTo::create(0.3f, eng::fm())}));
    auto particle = eng::ParticleNode::create("Level_select_Particle.plist");
    particle->setScale(eng::fx(), eng::fy());
    particle->setPosition(eng::designPoint(layout.particlePoint.x, layout.particlePoint.y));
    addChild(particle, 50);
    RunningPhase = level;
    scheduleOnce(&levelscreen::scene_replace, 0.1f);
    auto reporter = std::make_shared<GoogleAnalytics>();
    // Adding the reporter as a child lets it live on after this method returns.
    addChild(reporter);
    reporter->call_google_analytics(layout.screenName);
}

// Leaves at once, without the tap lock or the 0.1 s wait of the on-screen button; init keeps the
// key off for the first second.
void levelscreen::onBackKey() {
    eng::audio().stopAllEffects();
    eng::director().replaceScene(Mainscreen::scene());
}
