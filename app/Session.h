#pragma once
// One run of the desktop game: the engine services a run needs (asset root,
// settings file, seed, trace file, recording, SDL services, desktop host,
// screen-view endpoint), the application launched on the splash screen, and the
// frame loop that scripts and the window drive. Tests build one headless and drive it
// exactly as `--script` does.
#include "app/Options.h"
#include "app/ScriptRecorder.h"
#include "app/ScriptRunner.h"
#include "app/TraceFileSink.h"

#include <memory>
#include <string>

class GameApplication;
namespace eng {
class Runtime;
namespace sdl {
class Offscreen;
class Window;
}  // namespace sdl
}  // namespace eng

namespace app {

class Session {
public:
    // Sets the services up; error() is non-empty when a file named by the
    // options cannot be used.
    explicit Session(const Options& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& error() const { return error_; }

    // Launches the game (the splash scene runs). A window run opens the window
    // first; false when it cannot be opened or the launch declines.
    bool launch();

    // One frame in the run's own way; false once the run is over.
    bool frame();
    bool screenshot(const std::string& file);
    void flush();
    ScriptRunner& runner() { return *runner_; }
    eng::Runtime& runtime() { return *runtime_; }

    // The window until it closes (window runs without a script).
    void runWindow();
    // The end of a run: in-flight screen-view hits get up to 5 s, settings are saved.
    void finish();

private:
    Options options_;
    std::string error_;
    std::unique_ptr<TraceFileSink> trace_;
    std::unique_ptr<ScriptRecorder> recorder_;
    std::unique_ptr<GameApplication> app_;
    std::unique_ptr<eng::Runtime> runtime_;
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<eng::sdl::Window> window_;
    std::unique_ptr<eng::sdl::Offscreen> offscreen_;
    bool finished_ = false;
};

// What main() does: parse, set up, launch, run the script or the window,
// finish. Returns the exit status (2 for bad input).
int runGame(const std::vector<std::string>& args);

}  // namespace app
