#include "Classes/MenuPanel.h"
#include "Classes/phase4_dres_up.h"
#include "tests/playthrough/Players.h"

namespace play {
namespace {

// The thumbnail a category is dressed with: the second, in view when the strip opens.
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
        d.tapOn(menu->getChildren()[kThumbnail].get());
        d.wait(0.2);
        return true;
    }
    d.wait(0.1);
    return true;
}

}  // namespace play
