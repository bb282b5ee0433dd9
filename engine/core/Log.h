#pragma once
// Two kinds of lines: the game's debug lines (traced as "log" events, like a
// platform log) and engine messages for the person running the game (stderr).
#include <string>
#include <string_view>

namespace eng::log {

// A debug line of the game: printf-style, traced as {"ev":"log","text":...}.
void game(const char* format, ...) __attribute__((format(printf, 1, 2)));

// An engine message: one line on stderr, also traced as a "log" event.
void engine(std::string_view text);

// Like engine(), but only the first time `key` is seen in this run.
void engineOnce(std::string_view key, std::string_view text);

// A programming error the game calls an assertion: logs and carries on.
void assertion(std::string_view text);

// Silences stderr (tests); tracing is unaffected.
void setQuiet(bool quiet);

}  // namespace eng::log
