#pragma once
// Structured event trace: one JSON object per line, stamped with game time.
// Services describe what happened; the sink (a file in the app, a vector in
// tests) decides where it goes. With no sink installed tracing costs nothing.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace eng {

using Json = nlohmann::ordered_json;

class TraceSink {
public:
    virtual ~TraceSink() = default;
    // One complete line of JSON, without the newline.
    virtual void write(const std::string& line) = 0;
};

// Keeps lines in memory; what tests assert on.
class MemoryTraceSink : public TraceSink {
public:
    void write(const std::string& line) override { lines_.push_back(line); }
    const std::vector<std::string>& lines() const { return lines_; }
    // Parsed events, optionally only those whose "ev" equals `ev`.
    std::vector<Json> events(std::string_view ev = {}) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

namespace trace {

// Installs the sink that receives every event; nullptr turns tracing off.
void setSink(TraceSink* sink);
TraceSink* sink();
bool enabled();

// Emits {"t": <game time, 3 decimals>, "ev": ev, ...fields}. `fields` must be an object.
void emit(std::string_view ev, const Json& fields = Json::object());

// Formats an event line without emitting it (exposed for tests).
std::string formatLine(double gameTime, std::string_view ev, const Json& fields);

}  // namespace trace
}  // namespace eng
