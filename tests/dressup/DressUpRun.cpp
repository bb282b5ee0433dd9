/*
 * Plays the dress-up level by tapping its buttons and thumbnails and dragging its strips, then
 * measures where things ended up. Node boxes are in world units and drags in design units, so box
 * values are divided by fx and fy on the way to a drag. tapThumbnail opens the category if need
 * be, while bringIntoView and scrollToEnd repeat dragStrip, measuring again before each drag and
 * failing the test if ten are not enough.
 */
#include "tests/dressup/DressUpRun.h"

#include "Classes/MenuPanel.h"
#include "engine/director/DesignCanvas.h"

#include <algorithm>

namespace dressup_test {

void DressUpRun::waitForVoice() {
    waitUntil([this] { return touchesOn(); }, 3.5, "the end of the opening voice");
}

void DressUpRun::openCategory(int c) {
    tapOn(level().categoryButton(c));
    // Long enough for the panel, the prompt at 0.2 seconds and the first slide of the thumbnails.
    wait(1.1);
}

void DressUpRun::closeCategory(int c) {
    const eng::Node* panel = level().panel(c);
    for (const auto& child : panel->getChildren()) {
        for (const auto& item : child->getChildren()) {
            // Close buttons sit two levels below the panel and carry tags 100 to 104 for
            // categories 1 to 5.
            if (item->getTag() == 100 + c - 1) return tapOn(item.get());
        }
    }
    ADD_FAILURE() << "category " << c << " has no close button";
}

eng::MenuItem* DressUpRun::thumbnail(int c, int i) const {
    MenuPanel* menu = level().stripMenu(c);
    // An index past the end gives null, as does a child that is not a menu item; i must not be
    // negative.
    if (!menu || i >= static_cast<int>(menu->getChildrenCount())) return nullptr;
    return dynamic_cast<eng::MenuItem*>(menu->getChildren()[static_cast<std::size_t>(i)].get());
}

void DressUpRun::tapThumbnail(int c, int i) {
    if (level().openCategory() != c) openCategory(c);
    eng::MenuItem* item = thumbnail(c, i);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(item, nullptr) << "category " << c << " item " << i;
    tapOn(item);
}

void DressUpRun::dragStrip(int c, float dx) {
    const eng::Rect view = level().strip(c)->visibleRect();
    // Centred on the view, so the whole drag stays over it.
    const eng::Vec2 from{view.midX() / eng::fx() - dx / 2, view.midY() / eng::fy()};
    drag(from, {from.x + dx, from.y}, 0.5f);
}

void DressUpRun::bringIntoView(int c, int i) {
    for (int tries = 0; tries < 10; ++tries) {
        const eng::Rect view = level().strip(c)->visibleRect();
        const float beyond = worldBox(thumbnail(c, i)).midX() - (view.maxX() - 20);
        if (beyond <= 0) return;
        // With fx at 1, an item 300 beyond is dragged by 320; one 900 beyond moves 400 and is
        // measured again.
        dragStrip(c, -std::min(beyond / eng::fx() + 20, 400.0f));
    }
    ADD_FAILURE() << "item " << i << " of category " << c << " never came into view";
}

void DressUpRun::scrollToEnd(int c) {
    eng::ScrollView* view = level().strip(c);
    // Offsets run from 0 down to a negative minimum, so the end is reached by dragging left.
    for (int tries = 0; tries < 10 && stripOffset(c) > view->minContainerOffset().x; ++tries) {
        dragStrip(c, -400);
    }
    EXPECT_FLOAT_EQ(stripOffset(c), view->minContainerOffset().x) << "category " << c;
}

eng::Vec2 DressUpRun::leaning(eng::Vec2 home, eng::Vec2 p) {
    // Two hundredths of the way from home to p: a point 100 units to the right shifts the result
    // by 2. `home` must already be scaled, as leftHome and rightHome give it, while p is in design
    // units.
    return home + (eng::designPoint(p.x, p.y) - home) * 0.02f;
}

eng::Vec2 DressUpRun::leftHome() {
    return eng::designPoint(322, 632);
}

eng::Vec2 DressUpRun::rightHome() {
    return eng::designPoint(512, 629);
}

float DressUpRun::stripOffset(int c) const {
    return level().strip(c)->getContentOffset().x;
}

float DressUpRun::shownShare(int c, int i) const {
    const eng::Rect box = worldBox(thumbnail(c, i));
    const eng::Rect view = level().strip(c)->visibleRect();
    // Negative when the thumbnail lies wholly outside the view, hence the clamp to 0 below. A box
    // from 100 to 200 in a view ending at 150 gives 50, a share of 0.5.
    const float shown = std::min(box.maxX(), view.maxX()) - std::max(box.minX(), view.minX());
    return std::max(0.0f, shown) / box.size.width;
}

std::vector<std::string> DressUpRun::playedSince(std::size_t from) const {
    const auto& all = playedEffects();
    // The start is capped at the list's size, so a count beyond the end gives an empty list.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
}

}  // namespace dressup_test
