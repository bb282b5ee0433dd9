/*
 * Writes a run as script text that steps the same frames when played. Inputs, forced values and
 * the end of the run each first bring the script up to their frame with wait lines, then add their
 * own command. `written_` mirrors how many frames the lines so far step, so it has to follow the
 * runner's rules: one frame for an input, none for `random`. Output goes through line(), which
 * does nothing once the file is closed.
 */
#include "app/ScriptRecorder.h"

#include "app/ScriptLines.h"
#include "engine/director/DesignCanvas.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace app {
namespace {

using Kind = eng::Runtime::Kind;

// The script command of each input kind, in the order Runtime::Kind lists them.
constexpr std::array<const char*, 7> kCommands = {"down", "move",       "up",        "cancel",
                                                  "back", "background", "foreground"};
// input() indexes kCommands by Kind; a kind inserted before Foreground without its word stops the
// build here.
static_assert(static_cast<std::size_t>(Kind::Foreground) + 1 == kCommands.size());

// A word for a POSIX shell: quoted unless it is plain.
std::string shellWord(const std::string& word) {
    bool plain = !word.empty() && word.find_first_not_of(
                                      "abcdefghijklmnopqrstuvwxyz"
                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                      "0123456789_./:=+-") == std::string::npos;
    if (plain) return word;
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds \' and opens
    // it again: it's becomes 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool isTouch(Kind kind) {
    return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up || kind == Kind::Cancel;
}

}  // namespace

ScriptRecorder::ScriptRecorder(const std::string& path)
    : path_(path), file_(std::fopen(path.c_str(), "w")) {}

ScriptRecorder::~ScriptRecorder() {
    if (file_) std::fclose(file_);
}

void ScriptRecorder::header(const Options& options, std::uint64_t seed) {
    std::string text = "# replay: ./play --headless --script " + shellWord(path_) + " --seed " +
                       std::to_string(seed) + " --window " +
                       std::to_string(static_cast<long long>(options.window.width)) + "x" +
                       std::to_string(static_cast<long long>(options.window.height));
    if (!options.assets.empty()) text += " --assets " + shellWord(options.assets);
    line(text);
}

void ScriptRecorder::input(const eng::Runtime::Input& input, std::uint64_t frame) {
    // The command itself steps one frame on replay, so the waits stop one short. With 10 frames
    // written and an input at frame 15, a wait of 4 frames and the command make 15. `frame` must
    // be at least 1, or the subtraction wraps.
    waitUntil(frame - 1);
    std::string text = kCommands[static_cast<std::size_t>(input.kind)];
    if (isTouch(input.kind)) {
        eng::Vec2 design = eng::designOf(input.at);
        text += " " + coordinateText(design.x, eng::fx()) + " " +
                coordinateText(design.y, eng::fy()) + " " + std::to_string(input.finger);
    }
    line(text);
    written_ = frame;
}

void ScriptRecorder::forced(const std::vector<unsigned>& values, std::uint64_t framesDone) {
    waitUntil(framesDone);
    std::string text = "random";
    for (unsigned value : values) text += " " + std::to_string(value);
    line(text);
}

void ScriptRecorder::finish(std::uint64_t framesDone) {
    waitUntil(framesDone);
    line("quit");
}

void ScriptRecorder::waitUntil(std::uint64_t framesDone) {
    // Also guards the unsigned subtraction below.
    if (framesDone <= written_) return;
    for (const std::string& wait : waitLines(framesDone - written_)) line(wait);
    written_ = framesDone;
}

void ScriptRecorder::line(const std::string& text) {
    if (!file_) return;
    // A failed write need not set errno; clearing it keeps an older error out of the message.
    errno = 0;
    bool written = std::fputs(text.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF &&
                   std::fflush(file_) == 0;
    if (written) return;
    std::fprintf(stderr, "cubbynestling: recording stopped: cannot write '%s' (%s)\n",
                 path_.c_str(), errno ? std::strerror(errno) : "write failed");
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace app
