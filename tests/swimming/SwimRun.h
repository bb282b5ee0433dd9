#pragma once
// A headless run of the swimming level on the generated pack, with the strokes
// a child makes: press the baby, slide once, hold, lift. Points come from the
// baby's box as it is drawn now.
#include "Classes/swim_view.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/harness/LevelRun.h"

#include <string>
#include <vector>

namespace swim_test {

class SwimRun : public harness::LevelRun<swim_view> {
public:
    explicit SwimRun(eng::Size window = {768, 1024});

    // The centre of the baby's box, in design points.
    eng::Vec2 babyCentre() const { return designCentre(level().baby()); }
    float worldX() const { return level().world()->getPositionX(); }
    // How far the world scrolls on one way, in points.
    float crossing() const;
    // How far `seconds` of held stroke scroll on the way out.
    float outward(double seconds) const;

    // The first tap, and the slide into the water after it.
    void slideIn();
    // Presses the baby at the centre of its box and makes the stroke's first move.
    void press();
    void lift();
    // press(), `seconds` held, lift().
    void stroke(double seconds);
    // Strokes until the world has scrolled `seconds` of the way out (the first,
    // non-scrolling stroke included when the phase is still 0).
    void swimOut(double seconds);

    // Game times at which `file` started playing.
    std::vector<double> playTimes(const std::string& file) const;
    // Game times at which the baby was set to `name`.
    std::vector<double> animationSets(const std::string& name) const;
    // Sets of any of `names` within [from, to].
    int animationSetsBetween(const std::vector<std::string>& names, double from, double to) const;
    // Anim and sound events from `from` on.
    int eventsSince(double from) const;

    // Whether the centre of the baby's box lies on the marker's zone now.
    bool babyOnMarker(const eng::Sprite* marker) const;

private:
    // Times of the `ev` events with this `op` whose `field` is `value`.
    std::vector<double> timesOf(const char* ev, const char* op, const char* field,
                                const std::string& value) const;

    eng::Vec2 pressedAt_;
};

// One frame of game time, the step of every input event.
inline constexpr double kFrame = 1.0 / 60;

}  // namespace swim_test
