#pragma once
// Level 8, room decoration: the baby sits in its room and the child changes
// seven kinds of furnishing, each from a scrolling strip of thumbnails above a
// row of category buttons. Every change flies or grows the new item into place,
// sparkles, and makes the baby clap; four secretly liked items per category
// earn a compliment. Once all seven have been changed, the next touch completes
// the level through the corner menu. The baby walks the shared expression
// cycle, with its own clapping skeleton.
#include "Classes/ExpressionCycle.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <array>
#include <initializer_list>
#include <vector>

class MenuTouchDown;
class SettingPannel;
namespace eng {
class MenuItem;
class ScrollView;
class SkeletonNode;
class Sprite;
}  // namespace eng

// The running room level's corner menu; valid only while the level runs.
extern SettingPannel* p8_setting_room;

// How a change reaches the room object at the tap.
enum class RoomChange { Fly, None, Unroll, Grow };

// One furnishing: its button, its strip of thumbnails and its object in the room.
struct RoomCategory {
    int buttonTag;
    const char* icon;
    const char* voice;
    // Item tags are base + item number; the thumbnails carry items firstItem..lastItem.
    int base;
    int firstItem, lastItem;
    const char* thumbnail;  // "%d" = the thumbnail's place in the strip, from 1
    int likedFirst, likedLast;
    const char* startImage;
    const char* itemImage;  // "%d" = the item number
    eng::Vec2 at;           // design point
    bool meanScale;         // fm, else (fx, fy)
    int z;
    eng::Vec2 anchor;
    RoomChange change;
    eng::Vec2 flyTo;           // where a flying copy lands (design point)
    const char* sparkleSound;  // null: none
    eng::Vec2 sparkleAt;
    // The strip: its menu slides from startX to endX (local y kStripMenuY) the first time.
    float menuStartX, menuEndX;
    float contentWidth;
    eng::Vec2 viewAt;  // the scroll view's local point in the upper panel

    int thumbnailCount() const { return lastItem - firstItem + 1; }
    // The tag of the k-th thumbnail (k from 1).
    int tagOf(int k) const { return base + firstItem + k - 1; }
};

inline constexpr int kRoomCategories = 7;

// Layout shared by the level and its asset checks.
inline constexpr eng::Vec2 kUpperPanelAt{385, 285};
inline constexpr eng::Size kStripViewSize{595, 190};
inline constexpr float kStripMenuY = 70;
inline constexpr float kStripPadding = 30;
inline constexpr float kCategoryButtonY = 167;
// Thumbnails count only when the finger is strictly inside this horizontal band
// (design x), so ones scrolled under the panel's edges do not.
inline constexpr float kThumbnailBandLeft = 92, kThumbnailBandRight = 694;

// Category c (1..7).
const RoomCategory& roomCategory(int c);

class room_decoration : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    // Nullptr when the build step fails.
    static eng::Ptr<room_decoration> create();
    bool init();

    // Play.
    void create_all_scrollview(float dt = 0);
    void hide_all_scrollview();
    void open_scroll(float dt = 0);
    void p8_random_item();
    void unselect_item();
    void decorate(eng::MenuItem* item);
    void change_item(float dt = 0);
    void p8_appreciation_sound(float dt = 0);

    // The baby's expression cycle.
    void p8_happy_expression(float dt = 0);
    void p8_happy_blink_expression(float dt = 0);
    void p8_eyeball_rotate_happy(float dt = 0);
    void p8_idle_expression(float dt = 0);
    void p8_idle_blink_expression(float dt = 0);
    void p8_eyeball_rotate_sad(float dt = 0);
    void p8_long_idle(float dt = 0);
    void p8_happy_aftr_sad(float dt = 0);
    void p8_clapping_expression(float dt = 0);

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // The system took the touch away: treated as its end.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;

    // State, for tests and the screenshot tool.
    int categoryToOpen() const { return categoryToOpen_; }
    // The open category, 0 before the first one opens.
    int openCategory() const;
    bool isChanged(int c) const { return changed_[index(c)]; }
    int changedCount() const { return changedCount_; }
    const std::array<int, 4>& likedNumbers() const { return liked_; }
    int lastTappedTag() const { return lastTappedTag_; }
    const ExpressionCycle& cycle() const { return cycle_; }
    bool justClapped() const { return justClapped_; }
    eng::ScrollView* strip(int c) const { return strips_[index(c)]; }
    eng::Sprite* roomObject(int c) const { return roomObjects_[index(c)]; }
    eng::Sprite* categoryButton(int c) const { return buttons_[index(c)]; }
    eng::Sprite* floorCover() const { return floorCover_; }
    eng::Sprite* upperPanel() const { return upperPanel_; }
    eng::SkeletonNode* baby() const { return baby_; }
    eng::SkeletonNode* clappingBaby() const { return clappingBaby_; }
    eng::SkeletonNode* cryingBaby() const { return cryingBaby_; }

private:
    static std::size_t index(int c) { return static_cast<std::size_t>(c - 1); }

    void buildRoom();
    void buildBabies();
    void buildPanels();
    void buildCategoryButtons();
    void startTimers();
    eng::Sprite* addRoomSprite(const char* image, eng::Vec2 at, bool meanScale, int z);

    // Touch began: the handlers in order.
    void completeIfAllChanged();
    bool tryCategory(eng::Vec2 point);
    void wakeUp();

    // Thumbnail taps and changes.
    bool stripShowing(int c) const;
    void startChange(const RoomCategory& category, int item);
    void flyCopy(const char* image, eng::Vec2 to);
    void growWall(int item);
    void unrollFloor(int item);
    void clearGrowingItems();

    // The baby's steps.
    using Step = void (room_decoration::*)(float);
    void cancel(std::initializer_list<Step> steps);
    void cancelCycle();
    // Either an eye roll at once or the blink, then `next`.
    void blinkOrRoll(bool roll, const char* blink, Step rollStep, Step next);
    void rollEyes(const char* animation, const char* sound, Step next);
    // One of the baby and its two stand-ins (clapping, crying) shows.
    void showOnly(eng::SkeletonNode* shown);

    SettingPannel* settingPannel_ = nullptr;
    std::array<eng::Sprite*, kRoomCategories> roomObjects_{};
    std::array<eng::Sprite*, kRoomCategories> buttons_{};
    std::array<eng::ScrollView*, kRoomCategories> strips_{};
    std::array<MenuTouchDown*, kRoomCategories> stripMenus_{};
    eng::Sprite* floorCover_ = nullptr;
    eng::Sprite* upperPanel_ = nullptr;
    std::vector<eng::Sprite*> grownWalls_;
    eng::SkeletonNode* baby_ = nullptr;
    eng::SkeletonNode* clappingBaby_ = nullptr;
    eng::SkeletonNode* cryingBaby_ = nullptr;

    bool stripsBuilt_ = false;
    int categoryToOpen_ = 1;
    std::array<bool, kRoomCategories> open_{};
    std::array<bool, kRoomCategories> shownBefore_{};
    std::array<int, 4> liked_{};
    int lastTappedTag_ = 0;
    std::array<bool, kRoomCategories> changed_{};
    int changedCount_ = 0;
    int lastCompliment_ = 0;
    eng::Vec2 lastTouch_;

    // cycle_.clapping is true while the clapping baby is on screen; justClapped_
    // from the end of a clap until the next happy expression.
    ExpressionCycle cycle_;
    bool justClapped_ = false;
};
