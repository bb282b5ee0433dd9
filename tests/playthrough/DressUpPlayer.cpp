#include "Classes/MenuPanel.h"
#include "Classes/phase4_dres_up.h"
#include "engine/scene/ScrollView.h"
#include "tests/harness/LevelRun.h"
#include "tests/playthrough/Players.h"

namespace play {
namespace {

// A category is dressed with the second thumbnail or a later one (the first
// takes off); the second is in view when the strip opens.
constexpr std::size_t kThumbnail = 1;
// A first opening slides the thumbnails in.
constexpr double kOpening = 1.1;

}  // namespace

// Dresses the first category with nothing on; the fifth completes the level.
bool playDressUp(Driver& d) {
    auto* level = Driver::level<phase4_dres_up>();
    if (!level) return false;
    if (!level->isTouchEnabled()) {
        d.wait(0.1);
        return true;
    }
    for (int c = 1; c <= phase4_dres_up::kCategories; ++c) {
        if (level->wornItem(c) != phase4_dres_up::kNothingWorn) continue;
        if (level->openCategory() != c) {
            d.tapOn(level->categoryButton(c));
            d.wait(kOpening);
            return true;
        }
        MenuPanel* menu = level->stripMenu(c);
        if (!menu || menu->getChildrenCount() <= kThumbnail) break;
        // Another hand may have scrolled the strip: a thumbnail counts only in view.
        const eng::Rect view = level->strip(c)->visibleRect();
        const auto& thumbnails = menu->getChildren();
        for (std::size_t k = kThumbnail; k < thumbnails.size(); ++k) {
            const eng::Rect box = harness::LevelRunBase::worldBox(thumbnails[k].get());
            if (!view.containsPoint({box.midX(), box.midY()})) continue;
            d.tapOn(thumbnails[k].get());
            d.wait(0.2);
            return true;
        }
        // None in view: scroll the strip back towards its start.
        const eng::Vec2 middle = Driver::inside(level->strip(c));
        d.drag(middle, {middle.x + 250, middle.y}, 0.5);
        d.wait(0.5);
        return true;
    }
    d.wait(0.1);
    return true;
}

}  // namespace play
