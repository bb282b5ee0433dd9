#include "app/ScriptLines.h"

#include "app/ScriptRunner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

namespace app {
namespace {

// An hour of frames: float seconds up to there are far finer than a frame.
constexpr std::uint64_t kLongestWait = 60 * 60 * 60;

// How the script parser reads a number.
float readBack(const std::string& text) {
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// `value` with 0 to 6 decimals, trailing zeros dropped: the first that `fits`.
std::optional<std::string> shortestFitting(double value,
                                           const std::function<bool(const std::string&)>& fits) {
    for (int decimals = 0; decimals <= 6; ++decimals) {
        std::array<char, 64> buffer{};
        auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
        std::string text(buffer.data(), result.ptr);
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
        }
        if (text == "-0") text = "0";
        if (fits(text)) return text;
    }
    return std::nullopt;
}

std::string waitText(std::uint64_t frames) {
    auto exact = [frames](const std::string& text) {
        return ScriptRunner::framesFor(readBack(text)) == static_cast<long long>(frames);
    };
    double seconds = static_cast<double>(frames) / 60.0;
    // The runner rounds up, so 0.03 s is 2 frames too; a reader expects 0.03333.
    auto close = [&](const std::string& text) {
        return exact(text) && std::abs(std::stod(text) - seconds) * 60.0 < 1e-3;
    };
    if (auto text = shortestFitting(seconds, close)) return *text;
    // Half a frame short rounds up to the same count whatever the float's error.
    return shortestFitting(seconds - 0.5 / 60.0, exact).value();
}

}  // namespace

std::vector<std::string> waitLines(std::uint64_t frames) {
    std::vector<std::string> lines;
    while (frames > 0) {
        std::uint64_t chunk = std::min(frames, kLongestWait);
        lines.push_back("wait " + waitText(chunk));
        frames -= chunk;
    }
    return lines;
}

std::string coordinateText(float design, float factor) {
    float screen = design * factor;
    auto converts = [&](const std::string& text) { return readBack(text) * factor == screen; };
    if (auto text = shortestFitting(design, converts)) return *text;
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), design);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace app
