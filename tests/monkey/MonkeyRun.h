#pragma once
// One monkey session on the whole game: a headless run on its own settings
// file, every line it sends written to a replayable script, and a relaunch on
// the same file when the game ends itself (the title's back key).
#include "app/Session.h"
#include "engine/audio/RecordingSoundBackend.h"
#include "engine/core/Trace.h"
#include "tests/monkey/Memory.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace monkey {

struct MonkeyOptions {
    unsigned seed = 1;
    eng::Size window{768, 1024};
    int storedLevel = 0;  // 0: a fresh store
    double minutes = 1;
    std::filesystem::path script = "monkey.script";
};

// Keeps the trace lines since the last clear() only, so a long run stays small.
class RecentTrace : public eng::TraceSink {
public:
    void write(const std::string& line) override { lines_.push_back(line); }
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

class MonkeyRun {
public:
    explicit MonkeyRun(const MonkeyOptions& options);
    ~MonkeyRun();

    // Runs script lines (and records them); relaunches when the game ended.
    void send(const std::string& lines);
    const RecentTrace& trace() const { return trace_; }
    void clearTrace() { trace_.clear(); }
    // Assertion texts and asset faults traced since the last clear.
    std::vector<std::string> faults() const;
    int relaunches() const { return relaunches_; }
    // Taken at the latest relaunch, after the old session and its services are gone.
    const MemorySample& lastRelaunchMemory() const { return lastRelaunchMemory_; }

private:
    void launch();

    MonkeyOptions options_;
    std::filesystem::path dir_;
    std::ofstream script_;
    RecentTrace trace_;
    std::unique_ptr<app::Session> session_;
    int relaunches_ = 0;
    MemorySample lastRelaunchMemory_;
};

}  // namespace monkey
