#pragma once
// The command line of the desktop game: what a run is asked to do.
#include "engine/core/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<std::string> script;  // "-" reads standard input
    std::optional<std::string> trace;
    std::optional<std::string> record;  // the run written as a script that replays it
    std::string assets;                 // empty: the generated default pack
    std::optional<std::string> settings;
    std::optional<std::uint64_t> seed;
    eng::Size window{768, 1024};
    std::string analyticsUrl;
    std::string trackingId;
};

struct OptionError {
    std::string message;  // one line, names the offending option
};

std::variant<Options, OptionError> parseOptions(const std::vector<std::string>& args);

// The seed a run uses: the given one, else 1 headless, else from the wall clock.
std::uint64_t effectiveSeed(const Options& options);

const char* usageText();

}  // namespace app
