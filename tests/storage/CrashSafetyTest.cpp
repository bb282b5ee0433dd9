#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/wait.h>

namespace eng {
namespace {

using testing::readText;
using testing::TempFolder;

constexpr int kKills = 150;
// A flush (with its two syncs) takes about 20 ms on the CI disk; killing within
// a few flushes of the storm's start lands in every phase of one.
constexpr int kLongestDelayMicros = 40000;
constexpr int kFillerKeys = 300;  // makes each flush a few kilobytes, so a torn write shows

std::string fillerKey(int i) {
    return "filler" + std::to_string(i);
}

// Flushes generation after generation for ever, telling the parent through
// `confirmations` each generation whose flush has returned.
[[noreturn]] void flushStorm(const std::filesystem::path& file, int confirmations) {
    log::setQuiet(true);
    SettingsStore store(file);
    for (int generation = store.getInt("generation") + 1;; ++generation) {
        store.setInt("generation", generation);
        for (int i = 0; i < kFillerKeys; ++i) store.setInt(fillerKey(i), generation);
        if (!store.flush()) ::_exit(3);
        if (::write(confirmations, &generation, sizeof generation) != sizeof generation) {
            ::_exit(4);
        }
    }
}

bool readGeneration(int confirmations, int& generation) {
    ssize_t got = 0;
    do {
        got = ::read(confirmations, &generation, sizeof generation);
    } while (got < 0 && errno == EINTR);
    return got == sizeof generation;
}

// The last generation the killed child confirmed, or `last` when none.
int lastConfirmed(int confirmations, int last) {
    int generation = 0;
    while (readGeneration(confirmations, generation)) last = generation;
    return last;
}

struct Outcome {
    int generation = -1;
    bool consistent = false;
};

// Parses the file; consistent when every key holds the same generation.
Outcome readOutcome(const std::filesystem::path& file) {
    nlohmann::json json = nlohmann::json::parse(readText(file), nullptr, false);
    Outcome outcome;
    if (!json.is_object() || !json["generation"].is_number_integer()) return outcome;
    outcome.generation = json["generation"];
    outcome.consistent = json.size() == kFillerKeys + 1;
    for (int i = 0; i < kFillerKeys && outcome.consistent; ++i) {
        outcome.consistent = json[fillerKey(i)] == outcome.generation;
    }
    return outcome;
}

TEST(CrashSafety, KillingAFlushStormAtRandomMomentsLeavesTheOldOrTheNewCompleteFile) {
    TempFolder folder;
    std::filesystem::path file = folder / "settings.json";
    {
        SettingsStore seed(file);
        seed.setInt("generation", 0);
        for (int i = 0; i < kFillerKeys; ++i) seed.setInt(fillerKey(i), 0);
        ASSERT_TRUE(seed.flush());
    }
    std::mt19937 chance(20261223);
    std::uniform_int_distribution<int> delayMicros(0, kLongestDelayMicros);
    int stored = 0, confirmedFlushes = 0, newValueBeforeConfirmation = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            flushStorm(file, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // The storm is under way once its first flush returned.
        int confirmedBefore = 0;
        ASSERT_TRUE(readGeneration(pipeEnds[0], confirmedBefore));
        ASSERT_EQ(confirmedBefore, stored + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(chance)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        int confirmed = lastConfirmed(pipeEnds[0], confirmedBefore);
        ::close(pipeEnds[0]);
        confirmedFlushes += confirmed - stored;

        Outcome outcome = readOutcome(file);
        ASSERT_TRUE(outcome.consistent) << "kill " << kill << ": torn or unparsable file";
        // Old: the last confirmed flush. New: the one in flight when the kill came.
        ASSERT_TRUE(outcome.generation == confirmed || outcome.generation == confirmed + 1)
            << "kill " << kill << ": file holds " << outcome.generation << ", confirmed "
            << confirmed;
        if (outcome.generation == confirmed + 1) ++newValueBeforeConfirmation;
        stored = outcome.generation;
    }
    int strayTemporaries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;
        if (name != "settings.json") ++strayTemporaries;
    }
    std::printf(
        "crash safety: %d kills, %d confirmed flushes, %d kills found the new file before its "
        "flush returned, %d temporary files left by kills, every file parsed and complete\n",
        kKills, confirmedFlushes, newValueBeforeConfirmation, strayTemporaries);
}

}  // namespace
}  // namespace eng
