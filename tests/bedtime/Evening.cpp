/*
 * Plays the bedtime level through touches and reads the outcome back from the recorded event
 * trace. The step functions build on one another, from the book through the reading and the
 * blanket to the lamp, and each relies on the state the step before it left, so their order
 * matters. The touch steps return the game time of the touch that counted, which tests compare
 * with event times. Several steps wait until a prompt has played exactly once, so they suit one
 * evening per run.
 */
#include "tests/bedtime/Evening.h"

#include "engine/director/DesignCanvas.h"

namespace bedtime_test {

namespace {

// Touches are delivered in the frame that follows the command, after which one more
// frame passes: this is the game time at which the last touch was handled.
// The trace writes times with three decimals.
constexpr double kTraceRounding = 0.0006;

// Holds only straight after a touch command; a wait in between would move the result later.
double lastTouchAt(const BedtimeRun& run) {
    return run.now() - kFrame;
}

// The carried book moves onto the marker, where it drops, and the finger lifts.
double dropOn(BedtimeRun& run, eng::Vec2 marker) {
    // The move does the dropping, so its time is taken before the lift, which would otherwise
    // count as the last touch.
    run.move(marker.x, marker.y);
    double dropped = lastTouchAt(run);
    run.up(marker.x, marker.y);
    return dropped;
}

double playTime(const BedtimeRun& run, const char* file, double from = 0) {
    return firstTime(run, "sound", "play", file, from);
}

}  // namespace

harness::LevelOptions withStored(int storedLevel, eng::Size window) {
    harness::LevelOptions options;
    options.storedLevel = storedLevel;
    options.window = window;
    return options;
}

// Interpolates within the box as it is at the time of the call, then divides by the canvas scales
// to get design points. With x running from 100 to 300, u = 0.25 gives 150 before the division.
eng::Vec2 inside(const eng::Node* node, float u, float v) {
    eng::Rect box = BedtimeRun::worldBox(node);
    return {(box.minX() + u * box.size.width) / eng::fx(),
            (box.minY() + v * box.size.height) / eng::fy()};
}

double firstTime(const BedtimeRun& run, std::string_view ev, std::string_view op,
                 std::string_view file, double from) {
    for (const eng::Json& e : run.events(ev)) {
        double t = e.value("t", 0.0);
        // A frame time of 1.03333 is written as 1.033, just below an exact from of 1.03333; the
        // allowance keeps that event.
        if (t + kTraceRounding < from || e.value("op", "") != op) continue;
        if (!file.empty() && e.value("file", "") != file) continue;
        return t;
    }
    return -1;
}

std::vector<eng::Json> eventsBetween(const BedtimeRun& run, std::string_view ev, double from,
                                     double to) {
    std::vector<eng::Json> found;
    for (const eng::Json& e : run.events(ev)) {
        double t = e.value("t", 0.0);
        // Both ends are widened by 0.6 ms, far less than a frame, so passing the same time twice
        // picks the events of that one frame.
        if (t + kTraceRounding >= from && t <= to + kTraceRounding) found.push_back(e);
    }
    return found;
}

std::vector<eng::Json> soundAndMusicFrom(const BedtimeRun& run, double from) {
    std::vector<eng::Json> found;
    // One pass over all kinds keeps the order between sound and music, which two separate queries
    // would lose.
    for (const eng::Json& e : run.events({})) {
        std::string ev = e.value("ev", "");
        if ((ev == "sound" || ev == "music") && e.value("t", 0.0) + kTraceRounding >= from) {
            found.push_back(e);
        }
    }
    return found;
}

void reachBookStep(BedtimeRun& run) {
    run.waitUntil([&] { return run.touchesOn(); }, 10, "touches on");
}

double pickUpBook(BedtimeRun& run) {
    reachBookStep(run);
    // The lower middle of the closed book is inside its grab zone on every window.
    eng::Vec2 at = inside(run.level().piece(Piece::ClosedBook), 0.5f, 0.25f);
    run.down(at.x, at.y);
    return lastTouchAt(run);
}

double bringBookToBed(BedtimeRun& run) {
    pickUpBook(run);
    return dropOn(run, kBedMarker);
}

double tapOpenBook(BedtimeRun& run) {
    run.waitUntil([&] { return run.timesPlayed("turn the pages .mp3") == 1; }, 1, "page prompt");
    eng::Vec2 at = inside(run.level().piece(Piece::OpenBook));
    run.tap(at.x, at.y);
    // A tap is its touch-down frame and its lift frame.
    return run.now() - 2 * kFrame;
}

double waitForReadingEnd(BedtimeRun& run) {
    // The reading takes 116 s of game time, so the limit leaves some room.
    run.waitUntil([&] { return run.timesPlayed("baby is about to sleep .mp3") == 1; }, 130,
                  "the end of the reading");
    return playTime(run, "baby is about to sleep .mp3");
}

double pickUpClosedBook(BedtimeRun& run) {
    // After the reading the closed book is still the OpenBook piece, so its box is the one to
    // touch.
    eng::Vec2 at = inside(run.level().piece(Piece::OpenBook));
    run.down(at.x, at.y);
    return lastTouchAt(run);
}

double putBookAway(BedtimeRun& run) {
    pickUpClosedBook(run);
    return dropOn(run, kPutAwayMarker);
}

double coverBaby(BedtimeRun& run, double bookDroppedAt) {
    // The blanket answers from 1.5 s after the drop; the extra 0.1 s keeps the tap clear of that
    // edge. If that time has already passed, the tap follows without a further wait.
    run.waitUntil([&] { return run.now() > bookDroppedAt + 1.6; }, 3, "the blanket's turn");
    eng::Vec2 at = inside(run.level().piece(Piece::FoldedBlanket));
    run.tap(at.x, at.y);
    return run.now() - 2 * kFrame;
}

double switchOffLamp(BedtimeRun& run) {
    run.waitUntil([&] { return run.timesPlayed("switch off the lamp .mp3") == 1; }, 1,
                  "the lamp prompt");
    run.tap(kLampMarker.x, kLampMarker.y);
    return run.now() - 2 * kFrame;
}

void reachPutAwayStep(BedtimeRun& run) {
    bringBookToBed(run);
    tapOpenBook(run);
    waitForReadingEnd(run);
}

void putAwayAndCover(BedtimeRun& run) {
    double dropped = putBookAway(run);
    coverBaby(run, dropped);
}

double playUntilNight(BedtimeRun& run) {
    reachPutAwayStep(run);
    putAwayAndCover(run);
    return switchOffLamp(run);
}

void playWholeEvening(BedtimeRun& run) {
    playUntilNight(run);
    // The level screen comes 11.2 s after the lamp tap, so this ends just after it.
    run.wait(11.5);
}

}  // namespace bedtime_test
