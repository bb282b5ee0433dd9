/*
 * Formats events as JSON lines stamped from the engine clock and passes them to one installed
 * sink. The sink is a plain pointer, not owned here, so it must outlive its use or be unset first.
 */
#include "engine/core/Trace.h"

#include "engine/core/Clock.h"

#include <cstdio>

namespace eng {

std::vector<Json> MemoryTraceSink::events(std::string_view ev) const {
    std::vector<Json> out;
    for (const auto& line : lines_) {
        Json event = Json::parse(line);
        if (ev.empty() || event.value("ev", "") == ev) out.push_back(std::move(event));
    }
    return out;
}

namespace trace {
namespace {
TraceSink* g_sink = nullptr;
}

void setSink(TraceSink* sink) {
    g_sink = sink;
}
TraceSink* sink() {
    return g_sink;
}
bool enabled() {
    return g_sink != nullptr;
}

// Time 1.5, "log" and {"text":"hi"} give {"t":1.500,"ev":"log","text":"hi"}; fields keep their
// insertion order.
std::string formatLine(double gameTime, std::string_view ev, const Json& fields) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%.3f", gameTime);
    std::string line = "{\"t\":";
    line += stamp;
    line += ",\"ev\":";
    line += Json(std::string(ev)).dump();
    for (const auto& [key, value] : fields.items()) {
        line += ',';
        line += Json(key).dump();
        line += ':';
        // Invalid UTF-8 in a value becomes a replacement character; the default handler would
        // throw.
        line += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    line += '}';
    return line;
}

void emit(std::string_view ev, const Json& fields) {
    if (!g_sink) return;
    g_sink->write(formatLine(clock().now(), ev, fields));
}

}  // namespace trace
}  // namespace eng
