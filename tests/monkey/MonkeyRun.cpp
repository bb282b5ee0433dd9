/*
 * Runs the game from script text and starts it again whenever a batch of lines has ended it. The
 * settings file lives in a temporary directory that outlasts relaunches and goes with the object.
 * The trace sink is a member, so faults() can look through what the session wrote until the caller
 * clears it.
 */
#include "tests/monkey/MonkeyRun.h"

#include "engine/director/Director.h"
#include "tests/harness/LevelRun.h"

#include <unistd.h>
#include <sstream>
#include <stdexcept>

namespace monkey {

MonkeyRun::MonkeyRun(const MonkeyOptions& options)
    : options_(options),
      dir_(std::filesystem::temp_directory_path() /
           ("monkey-" + std::to_string(options.seed) + "-" + std::to_string(getpid()))),
      script_(options.script) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Without a stored level no file is written, and the game starts with no settings. The
    // temporary stream closes at the end of the statement, before launch() needs the file.
    if (options.storedLevel > 0) {
        std::ofstream(dir_ / "settings.json")
            << R"({"IsFirstTime": true, "levelNoSeq": )" << options.storedLevel << "}";
    }
    script_ << "# monkey seed " << options.seed << ", window " << options.window.width << "x"
            << options.window.height << ", stored " << options.storedLevel << "\n";
    harness::resetProcess();
    launch();
}

MonkeyRun::~MonkeyRun() {
    // The session goes first because it may still trace while closing; the sink is then unhooked
    // before trace_ is destroyed.
    session_.reset();
    eng::trace::setSink(nullptr);
    std::filesystem::remove_all(dir_);
}

void MonkeyRun::launch() {
    app::Options options;
    options.headless = true;
    options.settings = (dir_ / "settings.json").string();
    options.assets = harness::generatedPack().string();
    options.window = options_.window;
    eng::trace::setSink(&trace_);
    session_ = std::make_unique<app::Session>(options);
    if (!session_->error().empty()) throw std::runtime_error(session_->error());
    eng::useRecordingAudio();
    if (!session_->launch()) throw std::runtime_error("the game did not launch");
}

void MonkeyRun::send(const std::string& lines) {
    script_ << lines;
    // Flushed before the lines run, so a crash still leaves the input that caused it in the
    // script.
    script_.flush();
    std::istringstream in(lines);
    app::ParsedScript parsed = app::parseScript(in);
    if (!parsed.error.empty()) throw std::logic_error(parsed.error);
    session_->runner().runAll(parsed.commands);
    if (!eng::director().hasEnded()) return;
    // The title's back key ends the desktop app: start again on the same file.
    script_ << "# the game ended; relaunched on the same settings file\n";
    session_.reset();
    // With the old run's services gone too, the sample holds only what outlives a run.
    harness::resetProcess();
    lastRelaunchMemory_ = sampleMemory();
    ++relaunches_;
    launch();
}

std::vector<std::string> MonkeyRun::faults() const {
    std::vector<std::string> found;
    for (const std::string& line : trace_.lines()) {
        eng::Json e = eng::Json::parse(line);
        const std::string text = e.value("text", "");
        if ((e["ev"] == "log" && text.starts_with("assertion failed: ")) || e["ev"] == "asset") {
            found.push_back(line);
        }
    }
    return found;
}

}  // namespace monkey
