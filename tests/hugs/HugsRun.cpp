/*
 * Turns the gestures shared by the hugs tests into input on a headless run, and reads back what
 * the level shows and plays. `stroke` presses and hands over to `moveAlong`, which returns the
 * finger's last place so the caller can continue or lift there. `stroke` leaves the finger down;
 * `standUp` lifts it and waits out the growth.
 */
#include "tests/hugs/HugsRun.h"

#include <cstdio>

namespace hugs_test {

std::string pictureName(int frame) {
    char name[64];
    std::snprintf(name, sizeof name, "huge view-drag to stnad animation%d.png", frame);
    return name;
}

int shownPicture(const HugsRun& run) {
    std::string shown = run.level().standUpPicture()->imageName();
    for (int frame = 0; frame <= Hugs_view::kLastFrame; ++frame) {
        if (shown == pictureName(frame)) return frame;
    }
    return -1;
}

harness::LevelOptions withStoredLevel(int level) {
    harness::LevelOptions options;
    options.storedLevel = level;
    return options;
}

eng::Vec2 moveAlong(HugsRun& run, eng::Vec2 at, const std::vector<Leg>& legs, int finger) {
    for (const Leg& leg : legs) {
        for (int i = 0; i < leg.count; ++i) {
            // Steps add up from the last place: ten of `kUp` from (529, 205) end at (529, 315).
            at = {at.x + leg.step.x, at.y + leg.step.y};
            run.move(at.x, at.y, finger);
        }
    }
    return at;
}

eng::Vec2 stroke(HugsRun& run, eng::Vec2 from, const std::vector<Leg>& legs, int finger) {
    run.down(from.x, from.y, finger);
    return moveAlong(run, from, legs, finger);
}

void standUp(HugsRun& run) {
    eng::Vec2 end = stroke(run, kStrokeStart, {{Hugs_view::kLastFrame, kUp}});
    run.up(end.x, end.y);
    run.wait(kGrowSeconds);
}

void kiss(HugsRun& run, int count, double gap) {
    for (int i = 0; i < count; ++i) {
        run.tap(kKissPoint.x, kKissPoint.y);
        // No wait follows the last tap, so the caller can check its immediate effect.
        if (i + 1 < count) run.wait(gap);
    }
}

std::vector<double> playTimes(const HugsRun& run, const std::string& file) {
    std::vector<double> times;
    for (const eng::Json& e : run.events("sound")) {
        if (e["op"] == "play" && e["file"] == file) times.push_back(e["t"].get<double>());
    }
    return times;
}

bool pictureBusy(const HugsRun& run) {
    return run.level().standUpPicture()->getNumberOfRunningActions() > 0;
}

}  // namespace hugs_test
