#pragma once
// One headless run of the care level on the level harness: by default with
// images of known sizes (so the hit zones are known exactly) and the small
// fixture skeleton; with `pack` set, the generated pack decoded for real.
#include "Classes/Care_View.h"
#include "tests/harness/LevelRun.h"

#include <filesystem>
#include <optional>

namespace care_test {

struct RunOptions {
    eng::Size window{768, 1024};
    // "levelNoSeq" in the settings file before the level opens; nullopt: no file.
    std::optional<int> storedLevel = 3;
    // An asset pack whose images are decoded for real (screenshots); empty: the
    // fixture skeleton with images of the known sizes.
    std::filesystem::path pack;
};

using harness::generatedPack;

class CareRun : public harness::LevelRun<Care_View> {
public:
    explicit CareRun(RunOptions options = {});

    // Lets frames pass until the level takes touches again (at most `limit` seconds).
    void waitForTouches(double limit = 10);
    bool isParked(const eng::Node* node) const;
};

// The design point where a tool sits on its panel, as the tests see it.
namespace at {
inline constexpr eng::Vec2 kDiaperButton{84.61f, 869.47f};
inline constexpr eng::Vec2 kCreamJar{77.59f, 731.58f};
inline constexpr eng::Vec2 kPowderBottle{72.62f, 568.84f};
inline constexpr eng::Vec2 kToyBox{61.60f, 394.21f};
inline constexpr eng::Vec2 kTissueBox{68.62f, 203.59f};
inline constexpr eng::Vec2 kMilkBottle{611.63f, 309.27f};
inline constexpr eng::Vec2 kPuppy{67.65f, 850.45f};
inline constexpr eng::Vec2 kCat{77.59f, 651.66f};
inline constexpr eng::Vec2 kBackToTools{116.49f, 117.57f};
inline constexpr eng::Vec2 kOpenFlaps[] = {
    {209.32f, 567.98f}, {554.79f, 585.91f}, {211.37f, 365.25f}, {558.68f, 390.11f}};
// Finger points whose lifted tool rectangle meets a target.
inline constexpr eng::Vec2 kOnNose{440, 505};
inline constexpr eng::Vec2 kOnNose2{446, 510};
inline constexpr eng::Vec2 kOffNose{300, 300};
inline constexpr eng::Vec2 kOnMouth{452, 517};
inline constexpr eng::Vec2 kOnCreamSpots[] = {{425, 606}, {340, 503}, {447, 397}};
inline constexpr eng::Vec2 kOnPowderA{360, 330};
inline constexpr eng::Vec2 kOnPowderB{495, 320};
inline constexpr eng::Vec2 kNowhere{600, 800};
}  // namespace at

}  // namespace care_test
