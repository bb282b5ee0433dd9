#include "Classes/room_decoration.h"
#include "engine/director/DesignCanvas.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "tests/playthrough/Players.h"

namespace play {
namespace {

// The thumbnail a category is changed with first.
constexpr int kThumbnail = 2;
// Nothing of the level's is here: a touch on the wall.
constexpr eng::Vec2 kWall{300, 650};
// A strip slides in for 1 s; a change lands 1.5 s after its tap.
constexpr double kOpening = 1.1;
constexpr double kChange = 1.6;

// A thumbnail of category c in sight in its strip and in the level's band
// (taps elsewhere do nothing), other than the one tapped last (a tap that did not land is not
// tried again); the strip may have been dragged anywhere.
const eng::Node* visibleThumbnail(const room_decoration& level, int c) {
    const RoomCategory& category = roomCategory(c);
    const eng::Rect view = level.strip(c)->visibleRect();
    for (int i = 0; i < category.thumbnailCount(); ++i) {
        const int tag = category.tagOf((kThumbnail - 1 + i) % category.thumbnailCount() + 1);
        const eng::Node* item = Driver::withTag(level.strip(c), tag);
        if (!item || tag == level.lastTappedTag()) continue;
        const eng::Vec2 at = Driver::inside(item);
        // The level takes a thumbnail's tap only inside its band: a thumbnail
        // in view whose middle lies just left of it would never land.
        const bool inBand = at.x > kThumbnailBandLeft && at.x < kThumbnailBandRight;
        if (inBand && view.containsPoint({at.x * eng::fx(), at.y * eng::fy()})) return item;
    }
    return nullptr;
}

}  // namespace

// Changes each category not changed yet; with all seven changed, a touch on
// the room completes the level.
bool playRoom(Driver& d) {
    auto* level = Driver::level<room_decoration>();
    if (!level) return false;
    for (int c = 1; c <= kRoomCategories; ++c) {
        if (level->isChanged(c)) continue;
        if (level->openCategory() != c) {
            d.tapOn(level->categoryButton(c));
            d.wait(kOpening);
            return true;
        }
        const eng::Node* thumbnail = visibleThumbnail(*level, c);
        if (!thumbnail) break;
        d.tapOn(thumbnail);
        d.wait(kChange);
        return true;
    }
    d.tap(kWall);
    d.wait(0.2);
    return true;
}

}  // namespace play
