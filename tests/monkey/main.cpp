// monkey --seed N [--window WxH] [--stored N] [--minutes M] [--script FILE]
//
// Bursts of random input on the whole game under the sanitizer build. After
// each burst every finger is up; the invariant probe runs (Probes.h), then one
// more probe, in turn:
//   completion: in a level, its player finishes it within three times its own time;
//   back key:   1.2 s later the back key changes the scene within a frame (on the
//               title the host is asked to end the app, and the game is relaunched).
// Every finding is printed with the script that replays the run so far; the
// exit status is 1 when there was one.
#include "Classes/levelscreen.h"
#include "tests/monkey/Inputs.h"
#include "tests/monkey/Memory.h"
#include "tests/monkey/MonkeyRun.h"
#include "tests/monkey/Probes.h"
#include "tests/playthrough/LevelChain.h"
#include "tests/playthrough/Players.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInputsPerBurst = 20;

const play::LevelCase* runningLevel() {
    const std::string layer = play::Driver::runningLayer();
    for (const play::LevelCase& c : play::kChain) {
        if (layer == c.layer) return &c;
    }
    return nullptr;
}

bool parse(int argc, char** argv, monkey::MonkeyOptions& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--seed") {
            o.seed = static_cast<unsigned>(std::stoul(value));
        } else if (key == "--window") {
            if (std::sscanf(value.c_str(), "%fx%f", &o.window.width, &o.window.height) != 2) {
                return false;
            }
        } else if (key == "--stored") {
            o.storedLevel = std::stoi(value);
        } else if (key == "--minutes") {
            o.minutes = std::stod(value);
        } else if (key == "--script") {
            o.script = value;
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

struct Tally {
    int bursts = 0, completionProbes = 0, backProbes = 0, invariantProbes = 0, findings = 0;
};

void report(monkey::MonkeyRun& run, Tally& tally, const std::string& what,
            const monkey::MonkeyOptions& o) {
    ++tally.findings;
    run.send("# FINDING: " + what + "\n");
    std::printf("FINDING: %s (replay: %s)\n", what.c_str(), o.script.c_str());
    std::fflush(stdout);
}

void reportAll(monkey::MonkeyRun& run, Tally& tally, const std::vector<std::string>& found,
               const monkey::MonkeyOptions& o) {
    for (const std::string& what : found) report(run, tally, what, o);
}

// The running level's player finishes it from here.
void completionProbe(monkey::MonkeyRun& run, Tally& tally, const monkey::MonkeyOptions& o) {
    const play::LevelCase* level = runningLevel();
    play::Player player = level ? play::playerFor(level->level) : nullptr;
    if (!player) return;
    ++tally.completionProbes;
    play::Driver driver([&](const std::string& lines) { run.send(lines); });
    reportAll(run, tally, monkey::completionProbe(driver, *level, player), o);
}

void invariantProbe(monkey::MonkeyRun& run, Tally& tally, const monkey::MonkeyOptions& o) {
    ++tally.invariantProbes;
    play::Driver driver([&](const std::string& lines) { run.send(lines); });
    reportAll(run, tally, monkey::invariantProbe(driver), o);
}

void backProbe(monkey::MonkeyRun& run, Tally& tally, const monkey::MonkeyOptions& o) {
    // 1.2 s in the scene: a scene change during the wait starts the wait again.
    run.send("# back probe\n");
    bool changed = true;
    for (int tries = 0; changed && tries < 10; ++tries) {
        run.clearTrace();
        run.send("wait 1.2\n");
        changed = false;
        for (const std::string& line : run.trace().lines()) {
            changed = changed || line.find("\"ev\":\"scene\"") != std::string::npos;
        }
    }
    const std::string before = play::Driver::runningLayer();
    if (before == "SplashScreen" || before.empty()) return;  // the splash has no back key
    ++tally.backProbes;
    const int relaunches = run.relaunches();
    run.send("back\nwait 0.0167\n");
    changed = play::Driver::runningLayer() != before || run.relaunches() > relaunches;
    if (!changed) report(run, tally, "the back key left " + before + " unchanged", o);
}

}  // namespace

int main(int argc, char** argv) {
    monkey::MonkeyOptions options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: monkey --seed N [--window WxH] [--stored N] [--minutes M] "
                     "[--script FILE]\n");
        return 2;
    }
    monkey::MonkeyRun run(options);
    monkey::Inputs inputs(options.seed);
    Tally tally;
    const auto start = Clock::now();
    int minute = 0;
    monkey::MemorySample last, lastRelaunch;
    while (Clock::now() - start < std::chrono::duration<double, std::ratio<60>>(options.minutes)) {
        run.clearTrace();
        for (int i = 0; i < kInputsPerBurst; ++i) {
            const std::string before = play::Driver::runningLayer();
            run.send(inputs.next());
            // A scene change under way: taps in its frames.
            if (play::Driver::runningLayer() != before) run.send(inputs.taps(3));
        }
        for (const std::string& fault : run.faults()) report(run, tally, fault, options);
        ++tally.bursts;
        invariantProbe(run, tally, options);
        if (tally.bursts % 2) {
            completionProbe(run, tally, options);
        } else {
            backProbe(run, tally, options);
        }
        const auto elapsed = std::chrono::duration_cast<std::chrono::minutes>(Clock::now() - start);
        if (elapsed.count() >= minute) {
            // The relaunch sample is taken with every scene of the last session torn down, so
            // its change over a minute is growth, not which scene happens to be running.
            const monkey::MemorySample now = monkey::sampleMemory();
            const monkey::MemorySample relaunch = run.lastRelaunchMemory();
            std::printf(
                "minute %d: RSS %.1f MB (%+.1f), heap in use %.1f MB, %d bursts, %d "
                "relaunches; at the last relaunch RSS %.1f MB (%+.1f), heap in use %.1f MB\n",
                minute, now.residentMegabytes,
                minute ? now.residentMegabytes - last.residentMegabytes : 0.0,
                now.heapInUseMegabytes, tally.bursts, run.relaunches(), relaunch.residentMegabytes,
                minute ? relaunch.residentMegabytes - lastRelaunch.residentMegabytes : 0.0,
                relaunch.heapInUseMegabytes);
            last = now;
            lastRelaunch = relaunch;
            std::fflush(stdout);
            ++minute;
        }
    }
    std::printf(
        "monkey seed %u: %d bursts, %d completion probes, %d back probes, %d invariant probes, "
        "%d relaunches, %d findings, RSS %.1f MB\n",
        options.seed, tally.bursts, tally.completionProbes, tally.backProbes, tally.invariantProbes,
        run.relaunches(), tally.findings, monkey::sampleMemory().residentMegabytes);
    return tally.findings ? 1 : 0;
}
