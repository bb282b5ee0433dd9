/*
 * Turns script text into commands. parseScriptLine cuts a line at '#', trims it and splits it into
 * words, and the first word picks a parser that hands back a command or nothing. The word parsers
 * must check the word count before they index a word. ScriptReader adds line counting and error
 * text around that, and parseScript drains a reader into a list, stopping at the first bad line.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace app {
namespace {

using Words = std::vector<std::string>;

Words splitWords(const std::string& text) {
    Words words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The whole word must be used up, so "1.5s" fails at the 's', and the finite check refuses "inf"
// and "nan", which from_chars reads as numbers. `out` may already be changed when this returns
// false.
bool toFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool toInt(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Reads two words without a bounds check, so callers test the word count first.
bool toPoint(const Words& w, std::size_t at, eng::Vec2& out) {
    return toFloat(w[at], out.x) && toFloat(w[at + 1], out.y);
}

std::optional<Command> touch(cmd::TouchPhase phase, const Words& w) {
    if (w.size() != 3 && w.size() != 4) return std::nullopt;
    cmd::Touch t{phase, {}, 0};
    long long finger = 0;
    if (!toPoint(w, 1, t.point)) return std::nullopt;
    // Without a fourth word the finger stays 0. The range is tested while the number is still a
    // long long, so the cast to int below cannot change it.
    if (w.size() == 4 && (!toInt(w[3], finger) || finger < 0 || finger > 1000)) return std::nullopt;
    t.finger = static_cast<int>(finger);
    return t;
}

// A duration in seconds, from 0 to kMaxScriptSeconds.
bool toSeconds(const std::string& text, float& out) {
    return toFloat(text, out) && out >= 0 && out <= kMaxScriptSeconds;
}

std::optional<Command> wait(const Words& w) {
    cmd::Wait c{};
    if (w.size() != 2 || !toSeconds(w[1], c.seconds)) return std::nullopt;
    return c;
}

std::optional<Command> tap(const Words& w) {
    cmd::Tap c{};
    if (w.size() != 3 || !toPoint(w, 1, c.point)) return std::nullopt;
    return c;
}

std::optional<Command> drag(const Words& w) {
    cmd::Drag c{};
    // "drag 10 20 300 400 0.5" is six words: the start at 1 and 2, the end at 3 and 4, the seconds
    // at 5.
    if (w.size() != 6 || !toPoint(w, 1, c.from) || !toPoint(w, 3, c.to)) return std::nullopt;
    if (!toSeconds(w[5], c.seconds)) return std::nullopt;
    return c;
}

std::optional<Command> forceRandom(const Words& w) {
    cmd::ForceRandom c;
    for (std::size_t i = 1; i < w.size(); ++i) {
        long long value = 0;
        // Checked before narrowing: cast straight to unsigned, -1 would become a huge value
        // instead of an error.
        if (!toInt(w[i], value) || value < 0 || value > 0xFFFFFFFFll) return std::nullopt;
        c.values.push_back(static_cast<unsigned>(value));
    }
    if (c.values.empty()) return std::nullopt;
    return c;
}

template <class C>
std::optional<Command> bare(const Words& w) {
    if (w.size() != 1) return std::nullopt;
    return C{};
}

// Commands naming a file take the rest of the line, so paths may hold spaces.
template <class C>
std::optional<Command> withFile(const std::string& rest) {
    if (rest.empty()) return std::nullopt;
    return C{rest};
}

// Dropping '\r' lets files with CRLF line ends parse, since getline removes only the '\n'.
std::string trim(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A bad line is quoted in a one-line error: long ones are cut.
std::string quoted(const std::string& line) {
    constexpr std::size_t kMaxQuoted = 80;
    if (line.size() <= kMaxQuoted) return line;
    return line.substr(0, kMaxQuoted) + "...";
}

}  // namespace

ParsedLine parseScriptLine(const std::string& line) {
    // With no '#', find gives npos and the whole line is kept. The cut comes before anything else,
    // so a file name cannot contain '#'.
    std::string text = trim(line.substr(0, line.find('#')));
    if (text.empty()) return {};
    Words w = splitWords(text);
    // Other white space (vertical tab, form feed) survives the trim: blank too.
    if (w.empty()) return {};
    const std::string& name = w[0];
    std::string rest = trim(text.substr(name.size()));

    using Parser = std::function<std::optional<Command>(const Words&)>;
    // Built once, on the first call. screenshot and dump are handled apart because they need the
    // raw rest of the line, not split words.
    static const std::map<std::string, Parser> parsers = {
        {"wait", wait},
        {"down", [](const Words& w) { return touch(cmd::TouchPhase::Down, w); }},
        {"move", [](const Words& w) { return touch(cmd::TouchPhase::Move, w); }},
        {"up", [](const Words& w) { return touch(cmd::TouchPhase::Up, w); }},
        {"cancel", [](const Words& w) { return touch(cmd::TouchPhase::Cancel, w); }},
        {"tap", tap},
        {"drag", drag},
        {"random", forceRandom},
        {"back", bare<cmd::Back>},
        {"background", bare<cmd::Background>},
        {"foreground", bare<cmd::Foreground>},
        {"quit", bare<cmd::Quit>},
    };
    std::optional<Command> command;
    if (name == "screenshot") {
        command = withFile<cmd::Screenshot>(rest);
    } else if (name == "dump") {
        command = withFile<cmd::Dump>(rest);
    } else if (auto parser = parsers.find(name); parser != parsers.end()) {
        command = parser->second(w);
    }
    ParsedLine parsed{command.has_value(), command, {}};
    float seconds = 0;
    bool timed = (name == "wait" && w.size() == 2) || (name == "drag" && w.size() == 6);
    // Among failed lines, "wait 90000" gets "longer than 86400 s", while "wait abc" or a wrong
    // word count leaves `why` empty. In both timed commands the seconds are the last word.
    if (!parsed.ok && timed && toFloat(w.back(), seconds) && seconds > kMaxScriptSeconds) {
        parsed.why = "longer than " + std::to_string(static_cast<int>(kMaxScriptSeconds)) + " s";
    }
    return parsed;
}

ScriptReader::Status ScriptReader::next(Command& out) {
    for (std::string line; std::getline(in_, line);) {
        // Counted before parsing, so blank and comment lines count too and the first line is 1.
        ++lineNumber_;
        ParsedLine parsed = parseScriptLine(line);
        if (!parsed.ok) {
            error_ = "script line " + std::to_string(lineNumber_) + ": cannot parse '" +
                     quoted(trim(line)) + "'";
            if (!parsed.why.empty()) error_ += " (" + parsed.why + ")";
            return Status::Error;
        }
        if (parsed.command) {
            out = *parsed.command;
            return Status::Command;
        }
    }
    return Status::End;
}

ParsedScript parseScript(std::istream& in) {
    ParsedScript script;
    ScriptReader reader(in);
    Command command;
    for (;;) {
        switch (reader.next(command)) {
            case ScriptReader::Status::Command:
                script.commands.push_back(command);
                break;
            case ScriptReader::Status::End:
                return script;
            case ScriptReader::Status::Error:
                // Commands read before the bad line stay in the list, so a caller must look at
                // `error` before running them.
                script.error = reader.error();
                return script;
        }
    }
}

}  // namespace app
