#pragma once
// Carries out script commands on a running game: input goes to the runtime as
// screen points, one frame passes after every input event, and waits step whole
// frames. The frame, screenshot and flush steps come from the run (headless or
// window), so scripts behave the same in both.
#include "app/Script.h"

#include <functional>
#include <istream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Runtime;
}

namespace app {

class ScriptRunner {
public:
    struct Hooks {
        // One frame; false once the run is over (window closed, game ended).
        std::function<bool()> frame;
        std::function<bool(const std::string& file)> screenshot;
        // Makes the trace and files written so far visible to a reader.
        std::function<void()> flush;
    };

    ScriptRunner(eng::Runtime& runtime, Hooks hooks);
    // Told the values of every `random` command as it runs.
    void onForcedRandom(std::function<void(const std::vector<unsigned>&)> observer) {
        forcedRandom_ = std::move(observer);
    }

    enum class Flow { Continue, End };
    Flow execute(const Command& command);

    // Runs commands until quit, the end of the list or the end of the run.
    void runAll(const std::vector<Command>& commands);
    // Reads and runs one line at a time, flushing before each read. Returns
    // false with `error` set on a line that cannot be parsed.
    bool runLines(std::istream& in, std::string& error);

    // Frames for `seconds` of game time: whole frames, rounded up.
    static long long framesFor(double seconds);

private:
    Flow frames(long long count);
    Flow touch(const cmd::Touch& command);
    Flow drag(const cmd::Drag& command);
    Flow input(const std::function<void()>& deliver);

    eng::Runtime& runtime_;
    Hooks hooks_;
    std::function<void(const std::vector<unsigned>&)> forcedRandom_;
    // Fingers that went down outside the window: their moves and end do nothing.
    std::set<int> outside_;
};

}  // namespace app
