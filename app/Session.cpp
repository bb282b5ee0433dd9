/*
 * Builds one game run from the options and drives it to its end. The Session constructor sets up
 * the process-wide engine state first, then the application, the runtime and the script runner,
 * whose hooks call back into frame(), screenshot() and flush(). launch() must succeed before any
 * frames run, and finish() closes the run once. runGame() checks options and script files before
 * it creates a Session, then runs the window loop, standard input or the parsed script. It returns
 * 2 for bad input, 1 when the launch fails and 0 otherwise.
 */
#include "app/Session.h"

#include "Classes/GameApplication.h"
#include "Classes/GoogleAnalytics.h"
#include "Classes/SplashScreen.h"
#include "app/DesktopHost.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/director/Runtime.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/Services.h"
#include "engine/sdl/Window.h"
#include "engine/storage/Settings.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace app {
namespace {

constexpr double kHttpDrainSeconds = 5.0;

void printError(const std::string& message) {
    std::fprintf(stderr, "cubbynestling: %s\n", message.c_str());
}

}  // namespace

// An early return leaves error_ set and app_, runtime_ and runner_ empty, so callers must check
// error() before launch() or runner().
Session::Session(const Options& options) : options_(options) {
    if (options_.trace) {
        trace_ = std::make_unique<TraceFileSink>(*options_.trace);
        if (!trace_->isOpen()) {
            error_ = "cannot open trace file '" + *options_.trace + "'";
            return;
        }
        eng::trace::setSink(trace_.get());
    }
    if (options_.record) {
        recorder_ = std::make_unique<ScriptRecorder>(*options_.record);
        if (!recorder_->isOpen()) {
            error_ = "cannot open record file '" + *options_.record + "'";
            return;
        }
    }
    eng::assets::setRoot(options_.assets.empty() ? PB_DEFAULT_ASSET_ROOT : options_.assets);
    eng::openSettings(options_.settings ? std::filesystem::path(*options_.settings)
                                        : eng::defaultSettingsPath());
    eng::clock().reset();  // a run's trace starts at 0 s
    // The same seed goes to the random source and to the recording's header, so a replay draws the
    // same numbers.
    std::uint64_t seed = effectiveSeed(options_);
    eng::seedRandom(seed);
    eng::director().setWinSize(options_.window);
    eng::sdl::installServices(!options_.headless);
    installDesktopHost();
    if (!options_.headless) installWindowMessageBox();
    GoogleAnalytics::setEndpoint(options_.analyticsUrl);
    GoogleAnalytics::setTrackingId(options_.trackingId);

    app_ = std::make_unique<GameApplication>([] { return SplashScreen::scene(); });
    runtime_ = std::make_unique<eng::Runtime>(*app_);
    // The hooks and the observers below capture `this`, so the Session must stay at one address
    // while they are in use.
    runner_ = std::make_unique<ScriptRunner>(
        *runtime_, ScriptRunner::Hooks{[this] { return frame(); },
                                       [this](const std::string& file) { return screenshot(file); },
                                       [this] { flush(); }});
    if (recorder_) {
        recorder_->header(options_, seed);
        runtime_->setInputObserver([this](const eng::Runtime::Input& input, std::uint64_t frame) {
            recorder_->input(input, frame);
        });
        runner_->onForcedRandom([this](const std::vector<unsigned>& values) {
            recorder_->forced(values, runtime_->frameCount());
        });
    }
}

Session::~Session() {
    // Runs first, while the application, recorder and trace still exist. The sink is detached
    // last, so whatever reset() traces still has somewhere to go, and only if it is still this
    // session's own.
    finish();
    eng::director().reset();
    if (trace_ && eng::trace::sink() == trace_.get()) eng::trace::setSink(nullptr);
}

bool Session::launch() {
    if (!options_.headless) {
        window_ = eng::sdl::Window::open(options_.window, "Cubby Nestling");
        if (!window_) return false;
    }
    return runtime_->start();
}

bool Session::frame() {
    if (eng::director().hasEnded()) return false;
    // launch() opens no window in a headless run, so a null window_ means stepping as fast as the
    // machine allows.
    if (!window_) {
        runtime_->stepFrame();
        return !eng::director().hasEnded();
    }
    auto started = std::chrono::steady_clock::now();
    if (!window_->frame(*runtime_, eng::Runtime::kFrame)) return false;
    if (!window_->hasVsync()) {
        // The deadline counts from before the frame's work, so the sleep fills only what is left
        // of the frame time; after a slow frame it returns at once.
        std::this_thread::sleep_until(started +
                                      std::chrono::duration<double>(eng::Runtime::kFrame));
    }
    return true;
}

bool Session::screenshot(const std::string& file) {
    // Made on the first screenshot, at the window size of that moment, and reused afterwards.
    if (!offscreen_) offscreen_ = std::make_unique<eng::sdl::Offscreen>(eng::director().winSize());
    bool written = offscreen_->screenshot(file);
    flush();
    return written;
}

void Session::flush() {
    if (trace_) trace_->flush();
}

void Session::runWindow() {
    if (window_) window_->run(*runtime_);
}

void Session::finish() {
    // runGame() and the destructor both come here, and the second call does nothing. A Session
    // whose constructor stopped early has no app_ and nothing to finish.
    if (finished_ || !app_) return;
    finished_ = true;
    // Written before the exit work, so the script ends with the frames the game ran. The trace
    // flush comes last and takes in what the exit added.
    if (recorder_) recorder_->finish(runtime_->frameCount());
    app_->applicationWillExit(kHttpDrainSeconds);
    flush();
}

int runGame(const std::vector<std::string>& args) {
    auto parsed = parseOptions(args);
    if (auto* bad = std::get_if<OptionError>(&parsed)) {
        printError(bad->message);
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }

    std::ifstream file;
    ParsedScript script;
    // "-" means standard input, which cannot be parsed ahead: its lines run as they arrive.
    if (options.script && *options.script != "-") {
        file.open(*options.script);
        // A folder opens as a stream that reads as empty, a script doing nothing.
        if (!file || std::filesystem::is_directory(*options.script)) {
            printError("cannot open script '" + *options.script + "'");
            return 2;
        }
        // Parsed before the Session exists, so a bad script opens no window and leaves existing
        // trace and record files untouched.
        script = parseScript(file);
        if (!script.error.empty()) {
            printError(script.error);
            return 2;
        }
    }

    Session session(options);
    if (!session.error().empty()) {
        printError(session.error());
        return 2;
    }
    if (!session.launch()) return 1;
    if (!options.script) {
        // A headless run without a script only proves that the game starts; the destructor still
        // finishes it.
        if (options.headless) return 0;
        session.runWindow();
    } else if (*options.script == "-") {
        std::string error;
        if (!session.runner().runLines(std::cin, error)) {
            printError(error);
            return 2;
        }
    } else {
        session.runner().runAll(script.commands);
    }
    session.finish();
    return 0;
}

}  // namespace app
