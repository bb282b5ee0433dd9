/*
 * Drives level 11 through finger input and reads the results back from the recorded events.
 * Strokes are built from press, wait and lift, and swimOut chains them; the query methods filter
 * events by time, with bounds included.
 */
#include "tests/swimming/SwimRun.h"

#include "engine/director/DesignCanvas.h"

#include <algorithm>

namespace swim_test {
namespace {

// The stroke's first move: a short slide to the right of the press.
constexpr float kSlide = 3;
// Longest stroke swimOut() holds at once.
constexpr double kLongestStroke = 5;

}  // namespace

SwimRun::SwimRun(eng::Size window)
    : LevelRun(11, [window] {
          harness::LevelOptions options;
          options.window = window;
          options.storedLevel = 11;
          return options;
      }()) {}

float SwimRun::crossing() const {
    return 3400 + eng::fx();
}

float SwimRun::outward(double seconds) const {
    // Scroll is linear in held time: a third of kSwimTime gives a third of the crossing.
    return static_cast<float>(crossing() * seconds / swim_view::kSwimTime);
}

void SwimRun::slideIn() {
    eng::Vec2 c = babyCentre();
    tap(c.x, c.y);
    wait(2.0);
}

void SwimRun::press() {
    pressedAt_ = babyCentre();
    down(pressedAt_.x, pressedAt_.y);
    move(pressedAt_.x + kSlide, pressedAt_.y);
}

void SwimRun::lift() {
    // Lifts where press() left the finger, not at the baby's present centre, so a press must come
    // first.
    up(pressedAt_.x + kSlide, pressedAt_.y);
}

void SwimRun::stroke(double seconds) {
    press();
    wait(seconds);
    lift();
}

void SwimRun::swimOut(double seconds) {
    // From the seat, the first stroke only starts the dive and scrolls nothing, so it is not taken
    // from the requested seconds.
    if (level().phase() == swim_view::Phase::Seated) stroke(0.5);
    while (seconds > 0) {
        // For example, 14.3 seconds become strokes of 5, 5 and 4.3.
        double hold = std::min(seconds, kLongestStroke);
        stroke(hold);
        seconds -= hold;
    }
}

std::vector<double> SwimRun::timesOf(const char* ev, const char* op, const char* field,
                                     const std::string& value) const {
    std::vector<double> times;
    for (const eng::Json& e : events(ev)) {
        // Events without the key read as an empty string here instead of throwing.
        if (e.value("op", "") == op && e.value(field, "") == value) {
            times.push_back(e["t"].get<double>());
        }
    }
    return times;
}

std::vector<double> SwimRun::playTimes(const std::string& file) const {
    return timesOf("sound", "play", "file", file);
}

std::vector<double> SwimRun::animationSets(const std::string& name) const {
    return timesOf("anim", "set", "name", name);
}

int SwimRun::animationSetsBetween(const std::vector<std::string>& names, double from,
                                  double to) const {
    int count = 0;
    for (const std::string& name : names) {
        for (double t : animationSets(name)) count += (t >= from && t <= to) ? 1 : 0;
    }
    return count;
}

int SwimRun::eventsSince(double from) const {
    int count = 0;
    // Scrolling is not counted, so callers compare worldX() separately.
    for (const char* ev : {"anim", "sound"}) {
        for (const eng::Json& e : events(ev)) count += e["t"].get<double>() >= from ? 1 : 0;
    }
    return count;
}

bool SwimRun::babyOnMarker(const eng::Sprite* marker) const {
    eng::Vec2 c = babyCentre();
    // The centre is in design coordinates and must be converted before it is tested against the
    // world box.
    return worldBox(marker).containsPoint(eng::designPoint(c.x, c.y));
}

}  // namespace swim_test
