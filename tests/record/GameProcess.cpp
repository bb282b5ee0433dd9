/*
 * Starts the game binary with its standard streams redirected, feeds it script lines through a
 * pipe and collects its exit status. Dumps come back as files, so dump() polls for them. finish()
 * and kill() both reap the child and set pid_ to -1, which tells the destructor that no child is
 * left to kill. The free functions work on what a run leaves behind: one turns a recording's first
 * line into arguments for a new run, another turns a dumped box into a point to tap.
 */
#include "tests/record/GameProcess.h"

#include "engine/director/DesignCanvas.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

extern char** environ;

namespace record {
namespace {

// Searches depth first, a node before its children. A node without an image yields null, which
// equals no string.
std::optional<eng::Json> findImage(const eng::Json& node, const std::string& image) {
    if (node.value("image", eng::Json()) == image) return node;
    for (const eng::Json& child : node.value("children", eng::Json::array())) {
        if (auto found = findImage(child, image)) return found;
    }
    return std::nullopt;
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& args, const std::filesystem::path& errors,
                         bool interactive) {
    std::vector<std::string> words{PB_GAME_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    // posix_spawn wants a null-terminated array of mutable strings. The pointers lead into words,
    // which must not change or go away before the spawn.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (interactive) {
        if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
        // The child drops its copy of the write end; while it held one, it would never see the end
        // of input after finish() closes ours.
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    int spawned = posix_spawn(&pid_, PB_GAME_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (interactive) {
        close(pipeEnds[0]);
        input_ = pipeEnds[1];
    }
    if (spawned != 0) throw std::runtime_error("cannot start " PB_GAME_BINARY);
}

GameProcess::~GameProcess() {
    if (pid_ > 0) kill();
    if (input_ >= 0) close(input_);
}

// Needs an interactive process whose input is still open. A failed assertion leaves only this
// function, so the caller runs on.
void GameProcess::send(const std::string& lines) {
    ASSERT_GE(input_, 0);
    ASSERT_EQ(write(input_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
}

eng::Json GameProcess::dump(const std::filesystem::path& file) {
    // The trace is flushed before the line after the dump is read: a second dump shows that.
    std::filesystem::path after = file.string() + ".after";
    send("dump " + file.string() + "\ndump " + after.string() + "\n");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(after);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The closing newline shows that the second dump is complete. The first was asked for
        // earlier, so it can be parsed by now.
        if (!text.empty() && text.back() == '\n') {
            std::filesystem::remove(after);
            std::ifstream dumped(file);
            return eng::Json::parse(dumped);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "no dump " << file << " within two minutes";
    return nullptr;
}

// Closing the pipe is what gives an interactive game its end of input, so it comes before the
// wait.
int GameProcess::finish() {
    if (input_ >= 0) close(input_);
    input_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void GameProcess::kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

int runGame(const std::vector<std::string>& args, const std::filesystem::path& errors) {
    return GameProcess(args, errors, false).finish();
}

// With a first line "# replay: ./play --seed 7 --script old.txt", the three leading words go,
// old.txt becomes `script`, and --trace and --settings are appended. A line of another shape
// records a test failure and gives an empty list.
std::vector<std::string> replayArgs(const std::filesystem::path& recording,
                                    const std::string& script, const std::string& trace,
                                    const std::string& settings) {
    std::vector<std::string> recorded = lines(recording);
    std::istringstream header(recorded.empty() ? "" : recorded[0]);
    std::vector<std::string> words;
    for (std::string word; header >> word;) words.push_back(word);
    const std::vector<std::string> start{"#", "replay:", "./play"};
    if (words.size() < start.size() || !std::equal(start.begin(), start.end(), words.begin())) {
        ADD_FAILURE() << "first line: " << (recorded.empty() ? "none" : recorded[0]);
        return {};
    }
    std::vector<std::string> args(words.begin() + 3, words.end());
    auto scriptAt = std::find(args.begin(), args.end(), "--script");
    if (scriptAt == args.end() || scriptAt + 1 == args.end()) {
        ADD_FAILURE() << "no --script in " << recorded[0];
        return {};
    }
    *(scriptAt + 1) = script;
    args.insert(args.end(), {"--trace", trace, "--settings", settings});
    return args;
}

std::vector<std::string> lines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

eng::Vec2 designCentre(const eng::Json& dump, const std::string& image) {
    auto node = findImage(dump["scene"], image);
    if (!node) {
        ADD_FAILURE() << "nothing shows " << image;
        return {};
    }
    // The box is x, y, width and height in window units; dividing by the factors gives design
    // points. With fx 2, an x of 100 and a width of 40 give 120 / 2 = 60.
    const eng::Json& box = (*node)["box"];
    eng::Size window(dump["window"][0].get<float>(), dump["window"][1].get<float>());
    eng::DesignFactors f = eng::designFactors(window);
    return {(box[0].get<float>() + box[2].get<float>() / 2) / f.fx,
            (box[1].get<float>() + box[3].get<float>() / 2) / f.fy};
}

}  // namespace record
