#pragma once
// The script language: one command a line, '#' starts a comment. Points are
// design points (768 x 1024 canvas, origin bottom-left), times are game seconds.
#include "engine/core/Geometry.h"

#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

namespace cmd {
struct Wait {
    float seconds;
};
enum class TouchPhase { Down, Move, Up, Cancel };
struct Touch {
    TouchPhase phase;
    eng::Vec2 point;
    int finger = 0;
};
struct Tap {
    eng::Vec2 point;
};
struct Drag {
    eng::Vec2 from, to;
    float seconds;
};
struct ForceRandom {
    std::vector<unsigned> values;
};
struct Back {};
struct Background {};
struct Foreground {};
struct Screenshot {
    std::string file;
};
struct Dump {
    std::string file;
};
struct Quit {};
}  // namespace cmd

using Command =
    std::variant<cmd::Wait, cmd::Touch, cmd::Tap, cmd::Drag, cmd::ForceRandom, cmd::Back,
                 cmd::Background, cmd::Foreground, cmd::Screenshot, cmd::Dump, cmd::Quit>;

// The longest wait or drag a script may ask for: a day of game time, far more
// than any run lasts and well inside the frame counter's range.
inline constexpr float kMaxScriptSeconds = 86400;

// What one line says: nothing (blank or comment), a command, or an error.
struct ParsedLine {
    bool ok = true;
    std::optional<Command> command;
    std::string why;  // set when a well-formed line asks for too much
};

ParsedLine parseScriptLine(const std::string& line);

// Reads commands one line at a time, counting lines for error messages.
class ScriptReader {
public:
    explicit ScriptReader(std::istream& in) : in_(in) {}

    enum class Status { Command, End, Error };
    // Skips blank and comment lines; on Error, error() names the line.
    Status next(Command& out);
    const std::string& error() const { return error_; }

private:
    std::istream& in_;
    int lineNumber_ = 0;
    std::string error_;
};

// Parses a whole script up front, so a bad line stops the run before anything happens.
struct ParsedScript {
    std::vector<Command> commands;
    std::string error;  // empty when every line parsed
};
ParsedScript parseScript(std::istream& in);

}  // namespace app
