#pragma once
// `--record FILE`: the run written as it goes as a script that replays it. Every input the
// runtime delivers becomes a command at its frame, with waits for the whole frames between;
// forced draws of a script come along at theirs. Each line is flushed as it is written, so a
// killed run leaves a script up to its last input. A write that fails (a full disk) stops the
// recording with one warning; the game never notices.
#include "app/Options.h"
#include "engine/director/Runtime.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace app {

class ScriptRecorder {
public:
    // Creates or empties `path`; isOpen() is false when it cannot.
    explicit ScriptRecorder(const std::string& path);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    bool isOpen() const { return file_ != nullptr; }

    // The first line: what the replay's command line needs, `seed` being the one in use.
    void header(const Options& options, std::uint64_t seed);
    // `frame` counts from 1, as Runtime's input observer does; points are screen points.
    void input(const eng::Runtime::Input& input, std::uint64_t frame);
    // Values a script forced on the random source once `framesDone` frames had run.
    void forced(const std::vector<unsigned>& values, std::uint64_t framesDone);
    // The run ended after `framesDone` frames.
    void finish(std::uint64_t framesDone);

private:
    // Wait lines until the script has stepped `framesDone` frames.
    void waitUntil(std::uint64_t framesDone);
    void line(const std::string& text);

    std::string path_;
    std::FILE* file_ = nullptr;
    std::uint64_t written_ = 0;  // frames the lines so far step
};

}  // namespace app
