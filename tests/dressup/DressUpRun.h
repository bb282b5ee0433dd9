#pragma once
// A headless run of the dress-up level with the generated pack, and the moves
// a child makes: open a category, tap a thumbnail, drag a strip.
#include "Classes/phase4_dres_up.h"
#include "tests/harness/LevelRun.h"

#include <string>
#include <vector>

namespace dressup_test {

constexpr int kCap = 1, kGoggles = 2, kShirt = 3, kPants = 4, kShoes = 5;
constexpr int kLevel = 4;

// A spot on the baby, away from the category bar and the strip area: the eyes
// follow a finger here.
inline constexpr eng::Vec2 kOnTheBaby{450, 450};

class DressUpRun : public harness::LevelRun<phase4_dres_up> {
public:
    explicit DressUpRun(harness::LevelOptions options = {})
        : LevelRun(kLevel, std::move(options)) {}

    // Lets the opening voice end: the layer takes touches from then on.
    void waitForVoice();
    // Taps category c's button and lets a first opening's thumbnails slide in.
    void openCategory(int c);
    void closeCategory(int c);
    eng::MenuItem* thumbnail(int c, int i) const;
    // Opens c when it is not the open category, then taps the centre of item i.
    void tapThumbnail(int c, int i);
    // Drags along c's strip by dx design points (negative: towards the left).
    void dragStrip(int c, float dx);
    // Drags c's strip left until item i's centre is inside the view.
    void bringIntoView(int c, int i);
    // Drags c's strip left as far as it goes.
    void scrollToEnd(int c);
    // Where the eyes lean with the finger at design point p (screen points).
    static eng::Vec2 leaning(eng::Vec2 home, eng::Vec2 p);
    // The eyeball homes in screen points.
    static eng::Vec2 leftHome();
    static eng::Vec2 rightHome();
    // The strip's container offset in screen points.
    float stripOffset(int c) const;
    // The part of item i's width that c's strip view shows, 0..1.
    float shownShare(int c, int i) const;

    // Effect files played since `from` (an index into playedEffects()).
    std::vector<std::string> playedSince(std::size_t from) const;
};

}  // namespace dressup_test
