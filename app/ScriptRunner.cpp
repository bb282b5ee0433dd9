/*
 * Plays script commands on the runtime. execute() picks the action by command type, and whatever
 * takes game time ends up in frames(), which calls the frame hook. Flow::End, from that hook or
 * from `quit`, is passed back up through each caller and stops the run. Taps and drags are built
 * from touch(), which scales design points to the screen and drops fingers that went down outside
 * the window. runAll() plays a ready list, while runLines() parses and plays line by line.
 */
#include "app/ScriptRunner.h"

#include "app/SceneDump.h"
#include "engine/core/Random.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/director/Runtime.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

eng::Vec2 toScreen(eng::Vec2 design) {
    return {design.x * eng::fx(), design.y * eng::fy()};
}

bool insideWindow(eng::Vec2 point) {
    eng::Size window = eng::director().winSize();
    return point.x >= 0 && point.y >= 0 && point.x <= window.width && point.y <= window.height;
}

// Where a screen reports a finger that slid past its edge: on the edge.
eng::Vec2 clampedToWindow(eng::Vec2 point) {
    eng::Size window = eng::director().winSize();
    return {std::clamp(point.x, 0.0f, window.width), std::clamp(point.y, 0.0f, window.height)};
}

// Gathers the call operators of several lambdas into one object, so std::visit picks by command
// type. A command type added to the variant without a lambda in execute() does not compile.
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};

}  // namespace

ScriptRunner::ScriptRunner(eng::Runtime& runtime, Hooks hooks)
    : runtime_(runtime), hooks_(std::move(hooks)) {}

// A part frame counts as a whole one: 0.51 s is 30.6 frames and gives 31. Zero seconds gives 0,
// since the slack only takes it just below zero.
long long ScriptRunner::framesFor(double seconds) {
    // The same slack as the runtime's advance(): 0.5 s is 30 frames despite rounding.
    return static_cast<long long>(std::ceil(seconds / eng::Runtime::kFrame - 1e-4));
}

ScriptRunner::Flow ScriptRunner::frames(long long count) {
    for (long long i = 0; i < count; ++i) {
        if (!hooks_.frame()) return Flow::End;
    }
    return Flow::Continue;
}

// The input comes before its frame, so that frame already sees it. ScriptRecorder counts on
// exactly one frame per input.
ScriptRunner::Flow ScriptRunner::input(const std::function<void()>& deliver) {
    deliver();
    return frames(1);
}

ScriptRunner::Flow ScriptRunner::touch(const cmd::Touch& command) {
    eng::Vec2 at = toScreen(command.point);
    int finger = command.finger;
    // Only a down decides whether a finger is ignored; its moves, up and cancel follow that choice
    // until the next down of the same finger.
    if (command.phase == cmd::TouchPhase::Down) {
        if (insideWindow(at)) {
            outside_.erase(finger);
        } else {
            outside_.insert(finger);
        }
    }
    // A touch that began off the screen never existed; a held one that leaves it still moves
    // and ends, at the edge.
    if (outside_.contains(finger)) return frames(1);
    at = clampedToWindow(at);
    switch (command.phase) {
        case cmd::TouchPhase::Down:
            return input([&] { runtime_.touchDown(finger, at); });
        case cmd::TouchPhase::Move:
            return input([&] { runtime_.touchMove(finger, at); });
        case cmd::TouchPhase::Up:
            return input([&] { runtime_.touchUp(finger, at); });
        case cmd::TouchPhase::Cancel:
            return input([&] { runtime_.touchCancel(finger, at); });
    }
    return Flow::Continue;
}

ScriptRunner::Flow ScriptRunner::drag(const cmd::Drag& command) {
    using cmd::TouchPhase;
    if (touch({TouchPhase::Down, command.from, 0}) == Flow::End) return Flow::End;
    // At least one move is sent, even for 0 seconds. A 0.5 s drag makes 30 moves, and with the
    // frames of the down and the up it takes 32 frames.
    long long steps = std::max(1LL, framesFor(command.seconds));
    for (long long i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        // The last step takes the end point itself, so float rounding in the interpolation cannot
        // leave the drag short of it.
        eng::Vec2 point = i == steps ? command.to : command.from + (command.to - command.from) * t;
        if (touch({TouchPhase::Move, point, 0}) == Flow::End) return Flow::End;
    }
    return touch({TouchPhase::Up, command.to, 0});
}

ScriptRunner::Flow ScriptRunner::execute(const Command& command) {
    return std::visit(
        Visitor{
            [&](const cmd::Wait& c) { return frames(framesFor(c.seconds)); },
            [&](const cmd::Touch& c) { return touch(c); },
            [&](const cmd::Tap& c) {
                if (touch({cmd::TouchPhase::Down, c.point, 0}) == Flow::End) return Flow::End;
                return touch({cmd::TouchPhase::Up, c.point, 0});
            },
            [&](const cmd::Drag& c) { return drag(c); },
            [&](const cmd::ForceRandom& c) {
                // No frame passes here, so the observer sees the frame count at which the values
                // take effect.
                if (forcedRandom_) forcedRandom_(c.values);
                for (unsigned value : c.values) eng::random().force(value);
                return Flow::Continue;
            },
            [&](const cmd::Back&) { return input([&] { runtime_.backKey(); }); },
            [&](const cmd::Background&) { return input([&] { runtime_.enterBackground(); }); },
            [&](const cmd::Foreground&) { return input([&] { runtime_.enterForeground(); }); },
            [&](const cmd::Screenshot& c) {
                // The result is dropped: a screenshot that fails does not stop the script, and
                // neither does a dump below.
                hooks_.screenshot(c.file);
                return Flow::Continue;
            },
            [&](const cmd::Dump& c) {
                writeDump(c.file);
                return Flow::Continue;
            },
            [&](const cmd::Quit&) { return Flow::End; },
        },
        command);
}

void ScriptRunner::runAll(const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        if (execute(command) == Flow::End) return;
    }
}

bool ScriptRunner::runLines(std::istream& in, std::string& error) {
    ScriptReader reader(in);
    Command command;
    for (;;) {
        // Flushed before a read that may block, so whoever feeds the lines can look at the results
        // of the last command before sending the next.
        hooks_.flush();
        switch (reader.next(command)) {
            case ScriptReader::Status::End:
                return true;
            case ScriptReader::Status::Error:
                // The lines before the bad one have already run, unlike with parseScript(), which
                // reads the whole script first.
                error = reader.error();
                return false;
            case ScriptReader::Status::Command:
                if (execute(command) == Flow::End) return true;
                break;
        }
    }
}

}  // namespace app
