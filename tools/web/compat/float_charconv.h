#pragma once
// emscripten's libc++ has std::from_chars and std::to_chars for integers only;
// the browser build includes this before every C++ source so the float and
// double forms exist with the same rules: reading takes no leading whitespace
// or '+' and no hex prefix, and reports out-of-range values without storing
// them; writing gives the shortest text that reads back as the same value, or
// fixed notation with a given precision.
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

template <class T>
inline from_chars_result pb_from_chars_floating(const char* first, const char* last, T& value) {
    const char* digits = first;
    if (digits != last && *digits == '-') ++digits;
    if (digits == last || *digits == '+' || *digits == ' ' ||
        (*digits >= '\t' && *digits <= '\r')) {
        return {first, errc::invalid_argument};
    }
    string text(first, last);
    // "0x1p3" reads as 0 followed by text, as in the general format.
    std::size_t zero = static_cast<std::size_t>(digits - first);
    if (zero + 1 < text.size() && text[zero] == '0' &&
        (text[zero + 1] == 'x' || text[zero + 1] == 'X')) {
        text.resize(zero + 1);
    }
    char* end = nullptr;
    errno = 0;
    T parsed;
    if constexpr (sizeof(T) == sizeof(float)) {
        parsed = strtof(text.c_str(), &end);
    } else {
        parsed = strtod(text.c_str(), &end);
    }
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return pb_from_chars_floating(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return pb_from_chars_floating(first, last, value);
}

template <class T>
inline to_chars_result pb_to_chars_floating(char* first, char* last, T value) {
    char text[40];
    int length = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        length = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        T back;
        if constexpr (sizeof(T) == sizeof(float)) {
            back = strtof(text, nullptr);
        } else {
            back = strtod(text, nullptr);
        }
        if (back == value || value != value) break;
    }
    if (length > last - first) return {last, errc::value_too_large};
    memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, errc()};
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    return pb_to_chars_floating(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return pb_to_chars_floating(first, last, value);
}

// Fixed notation with `precision` decimals (the only format the game asks for).
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    if (format != chars_format::fixed) return {last, errc::invalid_argument};
    char text[400];
    int length = snprintf(text, sizeof text, "%.*f", precision, value);
    if (length < 0 || length >= static_cast<int>(sizeof text) || length > last - first) {
        return {last, errc::value_too_large};
    }
    memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, errc()};
}

}  // namespace std
#endif
