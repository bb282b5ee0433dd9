/*
 * Turns the argument list into an Options value or the first error met. parseOptions walks the
 * arguments once, splits off an inline value, handles the bare flags itself and looks other names
 * up in a table whose setters store the value and report whether it was acceptable. Numbers and
 * window sizes go through one strict integer parser. The help text is separate from the table, so
 * a new option has to be added to both.
 */
#include "app/Options.h"

#include <charconv>
#include <chrono>
#include <functional>
#include <map>

namespace app {
namespace {

bool parseUnsigned(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first non-digit, so the end check is what rejects "12x", although
    // out already holds 12 by then. A sign, a leading space or a value beyond 64 bits fails as
    // well.
    return ec == std::errc() && ptr == end && !text.empty();
}

// "WxH" with two positive integers.
std::optional<eng::Size> parseWindow(const std::string& text) {
    // The split is at the first x: "800x600" gives 800 and 600, while "1x2x3" leaves "2x3" as the
    // height and is refused.
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    std::uint64_t w = 0, h = 0;
    if (!parseUnsigned(text.substr(0, x), w) || !parseUnsigned(text.substr(x + 1), h))
        return std::nullopt;
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return eng::Size(static_cast<float>(w), static_cast<float>(h));
}

using ValueSetter = std::function<bool(Options&, const std::string&)>;

const std::map<std::string, ValueSetter>& valueOptions() {
    // Built on the first call and shared afterwards. The text setters use a comma expression that
    // assigns and then yields true, so they accept any string, even the empty one from "--trace=".
    static const std::map<std::string, ValueSetter> table = {
        {"--script", [](Options& o, const std::string& v) { return o.script = v, true; }},
        {"--trace", [](Options& o, const std::string& v) { return o.trace = v, true; }},
        {"--record", [](Options& o, const std::string& v) { return o.record = v, true; }},
        {"--assets", [](Options& o, const std::string& v) { return o.assets = v, true; }},
        {"--settings", [](Options& o, const std::string& v) { return o.settings = v, true; }},
        {"--analytics-url",
         [](Options& o, const std::string& v) { return o.analyticsUrl = v, true; }},
        {"--tracking-id", [](Options& o, const std::string& v) { return o.trackingId = v, true; }},
        {"--seed",
         [](Options& o, const std::string& v) {
             std::uint64_t seed = 0;
             if (!parseUnsigned(v, seed)) return false;
             o.seed = seed;
             return true;
         }},
        {"--window",
         [](Options& o, const std::string& v) {
             auto size = parseWindow(v);
             if (size) o.window = *size;
             return size.has_value();
         }},
    };
    return table;
}

}  // namespace

std::variant<Options, OptionError> parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so a value may contain more of them. The value is copied out
        // before resize cuts it from the name.
        if (auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // A flag given a value, such as "--headless=1", skips this branch, is not in the table and
        // ends as an unknown option.
        if ((name == "--headless" || name == "--help" || name == "-h") && !inlineValue) {
            (name == "--headless" ? options.headless : options.help) = true;
            continue;
        }
        auto setter = valueOptions().find(name);
        if (setter == valueOptions().end()) return OptionError{"unknown option '" + args[i] + "'"};
        if (!inlineValue) {
            if (i + 1 >= args.size()) return OptionError{"option " + name + " needs a value"};
            // The next argument is taken as it stands, even if it begins with dashes; advancing i
            // keeps the loop from reading it again as an option.
            inlineValue = args[++i];
        }
        if (!setter->second(options, *inlineValue)) {
            return OptionError{"option " + name + ": bad value '" + *inlineValue + "'"};
        }
    }
    return options;
}

std::uint64_t effectiveSeed(const Options& options) {
    // This tests presence, not value, so an explicit seed of 0 is honoured.
    if (options.seed) return *options.seed;
    if (options.headless) return 1;
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

const char* usageText() {
    return "usage: cubbynestling [OPTIONS]\n"
           "  --headless             no window, no audio device, fixed 1/60 s steps\n"
           "  --script FILE          run the commands of FILE ('-' = standard input)\n"
           "  --trace FILE           append one JSON event per line to FILE\n"
           "  --record FILE          write the run to FILE as a script that replays it\n"
           "  --assets DIR           asset root (default: the generated asset pack)\n"
           "  --settings FILE        settings store file\n"
           "  --seed N               random seed (default 1 with --headless, else time-based)\n"
           "  --window WxH           window size in points (default 768x1024)\n"
           "  --analytics-url URL    screen-view collection endpoint\n"
           "  --tracking-id ID       screen-view tracking identifier\n";
}

}  // namespace app
