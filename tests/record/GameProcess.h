#pragma once
// The game binary as a child process, driven line by line through `--script -` as a program
// drives it, with its standard error kept in a file.
#include "engine/core/Geometry.h"
#include "engine/core/Trace.h"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace record {

class GameProcess {
public:
    // Starts the game with `args`; with `interactive` its standard input is a pipe for send().
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& errors,
                bool interactive);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void send(const std::string& lines);
    // Sends `dump FILE` and returns the dump once the game has written it and flushed its trace.
    eng::Json dump(const std::filesystem::path& file);
    // Ends the input and waits: the exit status (-1 when it did not exit normally).
    int finish();
    // SIGKILL, and waits for it.
    void kill();

private:
    pid_t pid_ = -1;
    int input_ = -1;
};

// Runs the game to its end: the exit status.
int runGame(const std::vector<std::string>& args, const std::filesystem::path& errors);

// The command line a recording's first line gives, running `script` with a trace and settings.
std::vector<std::string> replayArgs(const std::filesystem::path& recording,
                                    const std::string& script, const std::string& trace,
                                    const std::string& settings);

// Lines of a text file.
std::vector<std::string> lines(const std::filesystem::path& file);

// The centre of the first node showing `image`, in design points of the dump's window.
eng::Vec2 designCentre(const eng::Json& dump, const std::string& image);

}  // namespace record
