// Parses any bytes as a script: a line that parses is a command or nothing,
// one that does not stops the script with an error naming its line, and a
// parsed command carries only values a run can use.
#include "app/Script.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>

namespace {

bool usable(const app::Command& command) {
    return std::visit(
        [](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, app::cmd::Wait>) {
                return std::isfinite(c.seconds) && c.seconds >= 0;
            } else if constexpr (std::is_same_v<T, app::cmd::Drag>) {
                return std::isfinite(c.seconds) && c.seconds >= 0 && std::isfinite(c.from.x) &&
                       std::isfinite(c.from.y) && std::isfinite(c.to.x) && std::isfinite(c.to.y);
            } else if constexpr (std::is_same_v<T, app::cmd::Touch>) {
                return std::isfinite(c.point.x) && std::isfinite(c.point.y);
            } else if constexpr (std::is_same_v<T, app::cmd::Tap>) {
                return std::isfinite(c.point.x) && std::isfinite(c.point.y);
            } else {
                return true;
            }
        },
        command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        app::ParsedLine parsed = app::parseScriptLine(line);
        if (!parsed.ok && parsed.command) std::abort();
        if (parsed.command && !usable(*parsed.command)) std::abort();
    }
    std::istringstream whole(text);
    app::ParsedScript script = app::parseScript(whole);
    if (!script.error.empty() && script.error.rfind("script line ", 0) != 0) std::abort();
    return 0;
}
