/*
 * Converts between stored values and JSON in both directions, keeping whole numbers as int and
 * numbers with a decimal point as float.
 */
#include "engine/storage/SettingsJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace eng {
namespace {

double shortestDouble(float value) {
    char text[32];
    // Widening 0.1f directly would give 0.10000000149011612; going through its shortest text gives
    // the double 0.1. The spare byte holds the terminator strtod needs.
    auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

FileJson settingsJson(const SettingsStore::Value& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b;
    if (const int* i = std::get_if<int>(&value)) return *i;
    return shortestDouble(std::get<float>(value));
}

std::optional<SettingsStore::Value> settingsValue(const FileJson& json) {
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_number_integer()) {
        // Both signed and unsigned integers parse into one of these two.
        if (json.is_number_unsigned()) {
            auto u = json.get<std::uint64_t>();
            // 2147483647 is accepted, 2147483648 refused rather than wrapped to a negative int.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return std::nullopt;
            return static_cast<int>(u);
        }
        auto i = json.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(i);
    }
    if (json.is_number_float()) {
        auto f = static_cast<float>(json.get<double>());
        // A double too large for a float, such as 1e39, becomes infinite and is refused.
        if (!std::isfinite(f)) return std::nullopt;
        return f;
    }
    return std::nullopt;
}

std::string jsonTypeName(const FileJson& json) {
    // load() asks only about values settingsValue refused, so a number here is one that did not
    // fit.
    if (json.is_number()) return "a number out of range";
    return std::string("a ") + json.type_name();
}

}  // namespace eng
