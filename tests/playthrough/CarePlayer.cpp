// The care level keeps which tasks are done to itself, so its player does a
// round of all six each time it acts: a task already done changes nothing, and
// a round after a half-done level finishes what is left.
#include "Classes/Care_View.h"
#include "Classes/SettingPannel.h"
#include "tests/care/CareRun.h"
#include "tests/playthrough/Players.h"

#include <string>

namespace play {
namespace {

namespace at = care_test::at;

// A wipe is 49 steps of 5 (255 down to 10) and one finishing move.
constexpr int kWipeMoves = 50;
constexpr int kFlaps = 4;

bool touchesOn() {
    const auto* level = Driver::level<Care_View>();
    return level && level->isTouchEnabled();
}

// Where a tool of the panel is now; false when the level is gone.
bool toolAt(const char* image, eng::Vec2& at) {
    const eng::Node* tool = Driver::showing(image);
    if (!tool) return false;
    at = Driver::inside(tool);
    return true;
}

bool ready(Driver& d) {
    return d.waitUntil(touchesOn, 10);
}

void wipeNose(Driver& d, eng::Vec2 box) {
    d.down(box);
    for (int i = 0; i < kWipeMoves; ++i) d.move(i % 2 ? at::kOnNose2 : at::kOnNose);
    d.up(at::kOnNose);
}

void creamSpots(Driver& d, eng::Vec2 jar) {
    d.down(jar);
    for (eng::Vec2 spot : at::kOnCreamSpots) d.move(spot);
    // The spots clean half a second after the cream; the next move puts the jar back.
    d.wait(0.6);
    d.move(at::kNowhere);
    d.up(at::kNowhere);
}

void carryTo(Driver& d, eng::Vec2 from, eng::Vec2 to) {
    d.down(from);
    d.move(to);
    d.up(to);
}

void foldDiaper(Driver& d, eng::Vec2 button) {
    d.tap(button);
    d.wait(0.3);
    for (int i = 1; i <= kFlaps; ++i) {
        const eng::Node* flap =
            Driver::showing("careview_unfoldedPart" + std::to_string(i) + ".png");
        if (!flap) return;
        d.tapOn(flap);
        d.wait(0.3);
    }
    // The finished diaper shows for 0.8 s, then touches are off for 1.4 s.
    d.wait(1.0);
}

void giveToy(Driver& d, eng::Vec2 toyBox) {
    d.tap(toyBox);
    d.wait(0.3);
    if (const eng::Node* puppy = Driver::showing("careview_puppy.png")) d.tapOn(puppy);
    ready(d);
    if (const eng::Node* back = Driver::showing("careview_button.png")) d.tapOn(back);
}

}  // namespace

bool playCare(Driver& d) {
    struct Task {
        const char* tool;
        void (*act)(Driver&, eng::Vec2);
    };
    static constexpr Task kRound[] = {
        {"careview_tissueBox.png", &wipeNose},
        {"careview_creamOnPanel.png", &creamSpots},
        {"careview_powderOnPanel.png",
         [](Driver& d, eng::Vec2 bottle) { carryTo(d, bottle, at::kOnPowderA); }},
        {"careview_diper.png", &foldDiaper},
        {"careview_milk-bottel.png",
         [](Driver& d, eng::Vec2 bottle) { carryTo(d, bottle, at::kOnMouth); }},
        {"careview_toys_box.png", &giveToy},
    };
    for (const Task& task : kRound) {
        // The end fans out the corner menu: the round stops there.
        const auto* menu = Driver::find<SettingPannel>();
        if (menu && menu->isOpen()) return true;
        eng::Vec2 tool;
        if (!ready(d) || !toolAt(task.tool, tool)) return Driver::level<Care_View>() != nullptr;
        task.act(d, tool);
    }
    d.wait(1.5);
    return true;
}

}  // namespace play
