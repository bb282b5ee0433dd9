/*
 * Turns text into "log" trace events, and engine messages into stderr lines as well. Once-only
 * messages and assertions both end in engine(), so quiet mode and tracing treat them alike.
 */
#include "engine/core/Log.h"

#include "engine/core/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <set>

namespace eng::log {
namespace {
bool g_quiet = false;

void traceText(std::string_view text) {
    trace::emit("log", Json{{"text", std::string(text)}});
}
}  // namespace

void game(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Text past 1023 characters is cut off, not written beyond the buffer.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    traceText(buffer);
}

void engine(std::string_view text) {
    if (!g_quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    traceText(text);
}

void engineOnce(std::string_view key, std::string_view text) {
    static std::set<std::string, std::less<>> seen;
    if (seen.contains(key)) return;
    // Marked even while quiet, so the key stays used up once stderr is back on.
    seen.emplace(key);
    engine(text);
}

void assertion(std::string_view text) {
    engine(std::string("assertion failed: ").append(text));
}

void setQuiet(bool quiet) {
    g_quiet = quiet;
}

}  // namespace eng::log
