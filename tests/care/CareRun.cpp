/*
 * Configures the shared level harness for the care level and adds the two queries its tests need.
 * The options are translated before the base class starts the run, and they choose between two
 * setups: fixture assets with declared image sizes, or a given pack with its own images. Tests
 * then drive the run and use the queries to learn when touches are accepted again and whether a
 * node has been put out of sight.
 */
#include "tests/care/CareRun.h"

#include <iterator>

namespace care_test {
namespace {

// Image sizes of the pieces the level hit-tests, so every zone is known exactly.
const harness::ImageSize kImageSizes[] = {
    {"careview_diper.png", 100, 80},
    {"careview_creamOnPanel.png", 80, 100},
    {"careview_powderOnPanel.png", 70, 120},
    {"careview_toys_box.png", 110, 90},
    {"careview_tissueBox.png", 100, 90},
    {"careview_tissueBig.png", 90, 80},
    {"careview_milk-bottel.png", 60, 140},
    {"careview_puppy.png", 100, 100},
    {"careview_cat.png", 100, 100},
    {"careview_rabbit.png", 100, 100},
    {"careview_turtle.png", 100, 100},
    {"careview_button.png", 80, 60},
    {"careview_unfoldedPart1.png", 120, 120},
    {"careview_unfoldedPart2.png", 120, 120},
    {"careview_unfoldedPart3.png", 120, 120},
    {"careview_unfoldedPart4.png", 120, 120},
    {"PopUp_Bg.png", 768, 1024},
    {"Care_view_backgrounds_ipad.png", 768, 1024},
};

// Far outside any window used here, so a node with both coordinates above it cannot be mistaken
// for one in play.
constexpr float kParkedBeyond = 50000;

// Image sizes are declared only for the fixture setup. With a pack they stay unset, so the hit
// zones follow the pack's own pictures and the design points of the tests need not fit them.
harness::LevelOptions levelOptions(const RunOptions& options) {
    harness::LevelOptions level;
    level.window = options.window;
    level.storedLevel = options.storedLevel;
    if (options.pack.empty()) {
        level.assets = std::filesystem::path(PB_CARE_SOURCE_DIR) / "tests/care/fixtures";
        level.imageSizes.assign(std::begin(kImageSizes), std::end(kImageSizes));
    } else {
        level.assets = options.pack;
    }
    return level;
}

}  // namespace

CareRun::CareRun(RunOptions options) : LevelRun(3, levelOptions(options)) {
    // The fixture folder holds the skeleton alone: its particle effects are placeholders.
    if (options.pack.empty()) allowAsset(".plist");
}

void CareRun::waitForTouches(double limit) {
    waitUntil([this] { return touchesOn(); }, limit, "the level takes touches again");
}

// Compares the node's raw position, not its design position, so the limit is the same for every
// window. Both axes must pass it.
bool CareRun::isParked(const eng::Node* node) const {
    return node->getPositionX() > kParkedBeyond && node->getPositionY() > kParkedBeyond;
}

}  // namespace care_test
