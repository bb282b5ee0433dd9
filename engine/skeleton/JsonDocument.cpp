#include "engine/skeleton/JsonDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace eng::skel {

double JsonValue::number() const {
    switch (type_) {
        case Type::Integer:
            return static_cast<double>(integer_);
        case Type::Unsigned:
            return static_cast<double>(unsigned_);
        default:
            return float_;
    }
}

namespace {

// The order of std::string_view's operator< (bytes compared unsigned), without
// a library call for the short keys a skeleton file has.
bool keyLess(std::string_view a, std::string_view b) {
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

const JsonValue* JsonValue::find(std::string_view key) const {
    auto members = items();
    // Most objects have a handful of members: a scan beats halving.
    if (members.size() <= 8) {
        for (const JsonMember& member : members) {
            if (sameKey(member.key, key)) return &member.value;
        }
        return nullptr;
    }
    auto found =
        std::lower_bound(members.begin(), members.end(), key,
                         [](const JsonMember& m, std::string_view k) { return keyLess(m.key, k); });
    return found != members.end() && sameKey(found->key, key) ? &found->value : nullptr;
}

// At most 18 digits always fit 63 bits, so they read as an exact integer of
// either sign; longer numbers go to the library.
constexpr int kExactDigits = 18;
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// One pass over the text. Open arrays and objects keep their finished values on
// one shared stack (`pending_`) until they close and move into their block.
class JsonParser {
public:
    JsonParser(std::string_view text, JsonDocument& document)
        : p_(text.data()), end_(text.data() + text.size()), document_(document) {
        document_.unescaped_.reserve(text.size());
    }

    bool parse() {
        if (!skipByteOrderMark()) return false;
        std::string_view key;  // the key of the value being read, inside an object
        while (true) {
            skipSpace();
            if (p_ == end_) return false;
            JsonValue value;
            if (*p_ == '{' || *p_ == '[') {
                bool object = *p_++ == '{';
                frames_.push_back({object, pending_.size(), key});
                skipSpace();
                if (p_ != end_ && *p_ == (object ? '}' : ']')) {
                    ++p_;
                    value = close();
                } else {
                    if (object && !readKey(key)) return false;
                    continue;
                }
            } else if (!readScalar(value)) {
                return false;
            }
            // A value is complete: hand it to its container, closing every
            // container it completes.
            while (true) {
                if (frames_.empty()) {
                    document_.root_ = value;
                    skipSpace();
                    // nlohmann's lexer takes a NUL byte for the end of the text.
                    return p_ == end_ || *p_ == '\0';
                }
                pending_.push_back({key, value});
                skipSpace();
                if (p_ == end_) return false;
                bool object = frames_.back().object;
                if (*p_ == ',') {
                    ++p_;
                    if (object && !readKey(key)) return false;
                    if (!object) key = {};
                    break;
                }
                if (*p_ != (object ? '}' : ']')) return false;
                ++p_;
                key = frames_.back().key;
                value = close();
            }
        }
    }

private:
    struct Frame {
        bool object;
        std::size_t start;     // its first value in pending_
        std::string_view key;  // its own key in the enclosing object
    };

    JsonValue close() {
        Frame frame = frames_.back();
        frames_.pop_back();
        auto first = pending_.begin() + static_cast<std::ptrdiff_t>(frame.start);
        std::size_t count = pending_.size() - frame.start;
        JsonValue value(frame.object ? JsonValue::Type::Object : JsonValue::Type::Array);
        if (frame.object) {
            sortByKey(first, pending_.end());
            auto* block = allocate<JsonMember>(count);
            std::size_t kept = 0;
            for (auto it = first; it != pending_.end(); ++it) {
                if (kept > 0 && sameKey(block[kept - 1].key, it->key))
                    block[kept - 1] = *it;
                else
                    block[kept++] = *it;
            }
            value.members_ = block;
            value.count_ = static_cast<std::uint32_t>(kept);
        } else {
            auto* block = allocate<JsonValue>(count);
            for (std::size_t i = 0; i < count; ++i)
                block[i] = first[static_cast<std::ptrdiff_t>(i)].value;
            value.elements_ = block;
            value.count_ = static_cast<std::uint32_t>(count);
        }
        pending_.erase(first, pending_.end());
        return value;
    }

    // Room for `count` values in the document's blocks; nullptr for none.
    template <typename T>
    T* allocate(std::size_t count) {
        if (count == 0) return nullptr;
        auto* block = static_cast<T*>(document_.allocate(count * sizeof(T), alignof(T)));
        std::uninitialized_value_construct_n(block, count);
        return block;
    }

    // Stable, so among equal keys the last one read stays last and is kept.
    // Most objects are small: an insertion sort then needs no buffer.
    static void sortByKey(std::vector<JsonMember>::iterator first,
                          std::vector<JsonMember>::iterator last) {
        auto less = [](const JsonMember& a, const JsonMember& b) { return keyLess(a.key, b.key); };
        if (last - first > 16) return std::stable_sort(first, last, less);
        for (auto it = first; it != last; ++it) {
            JsonMember member = *it;
            auto hole = it;
            for (; hole != first && less(member, *(hole - 1)); --hole) *hole = *(hole - 1);
            *hole = member;
        }
    }

    bool skipByteOrderMark() {
        if (p_ == end_ || static_cast<unsigned char>(*p_) != 0xEF) return true;
        static constexpr unsigned char kRest[] = {0xBB, 0xBF};
        for (unsigned char expected : kRest) {
            if (++p_ == end_ || static_cast<unsigned char>(*p_) != expected) return false;
        }
        ++p_;
        return true;
    }

    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }

    bool readKey(std::string_view& key) {
        skipSpace();
        if (p_ == end_ || *p_ != '"') return false;
        ++p_;
        if (!readString(key)) return false;
        skipSpace();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        return true;
    }

    bool readScalar(JsonValue& value) {
        char c = *p_;
        if (c == '"') {
            ++p_;
            std::string_view text;
            if (!readString(text)) return false;
            value.type_ = JsonValue::Type::String;
            value.text_ = text.data();
            value.count_ = static_cast<std::uint32_t>(text.size());
            return true;
        }
        if (c == 't' || c == 'f') {
            value.type_ = JsonValue::Type::Boolean;
            value.boolean_ = c == 't';
            return literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') return literal("null");
        if (c == '-' || (c >= '0' && c <= '9')) return readNumber(value);
        return false;
    }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // Digits from here on, the first kExactDigits of them added to `mantissa`;
    // `count` says how many there were.
    bool digits(std::uint64_t& mantissa, int& count) {
        const char* start = p_;
        for (; p_ != end_ && *p_ >= '0' && *p_ <= '9'; ++p_) {
            if (count++ < kExactDigits) mantissa = mantissa * 10 + static_cast<unsigned>(*p_ - '0');
        }
        return p_ != start;
    }

    // Integers that fit 64 bits stay integers (signed when negative), the rest
    // become doubles; a double beyond range is an error.
    bool readNumber(JsonValue& value) {
        const char* start = p_;
        bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        std::uint64_t mantissa = 0, exponent = 0;
        int count = 0, fraction = 0, exponentDigits = 0;
        bool integral = true, negativeExponent = false;
        if (*p_ == '0')
            ++p_;
        else if (!digits(mantissa, count))
            return false;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            integral = false;
            int before = count;
            if (!digits(mantissa, count)) return false;
            fraction = count - before;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            integral = false;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) negativeExponent = *p_++ == '-';
            if (!digits(exponent, exponentDigits)) return false;
        }
        if (count <= kExactDigits && exponentDigits <= 3 &&
            exactValue(
                value, negative, integral, mantissa,
                (negativeExponent ? -static_cast<long>(exponent) : static_cast<long>(exponent)) -
                    fraction))
            return true;
        if (integral) {
            std::from_chars_result read{};
            if (negative) {
                read = std::from_chars(start, p_, value.integer_);
                value.type_ = JsonValue::Type::Integer;
            } else {
                read = std::from_chars(start, p_, value.unsigned_);
                value.type_ = JsonValue::Type::Unsigned;
            }
            if (read.ec == std::errc() && read.ptr == p_) return true;
        }
        // from_chars rounds as strtod does; only beyond double range (overflow,
        // or underflow, where strtod's tiny value must still come out) does
        // strtod itself decide.
        value.type_ = JsonValue::Type::Float;
        if (std::from_chars(start, p_, value.float_).ec == std::errc()) return true;
        number_.assign(start, p_);
        value.float_ = std::strtod(number_.c_str(), nullptr);
        return std::isfinite(value.float_);
    }

    // The common short numbers without the library: an integer of at most 18
    // digits, or digits times a power of ten where both are exact doubles, so
    // that one multiplication or division rounds as strtod does.
    static bool exactValue(JsonValue& value, bool negative, bool integral, std::uint64_t mantissa,
                           long power) {
        if (integral) {
            value.type_ = negative ? JsonValue::Type::Integer : JsonValue::Type::Unsigned;
            if (negative)
                value.integer_ = -static_cast<std::int64_t>(mantissa);
            else
                value.unsigned_ = mantissa;
            return true;
        }
        if (mantissa > (std::uint64_t{1} << 53) || power < -22 || power > 22) return false;
        auto digitsValue = static_cast<double>(mantissa);
        double scaled =
            power < 0 ? digitsValue / kPowersOfTen[-power] : digitsValue * kPowersOfTen[power];
        value.type_ = JsonValue::Type::Float;
        value.float_ = negative ? -scaled : scaled;
        return true;
    }

    // After the opening quote. Valid UTF-8 is kept as it is; escapes are
    // decoded into the document's buffer.
    bool readString(std::string_view& out) {
        std::string& buffer = document_.unescaped_;
        const char* run = p_;
        std::size_t copiedFrom = std::string::npos;
        while (true) {
            if (p_ == end_) return false;
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                if (copiedFrom == std::string::npos) {
                    out = std::string_view(run, static_cast<std::size_t>(p_ - run));
                } else {
                    buffer.append(run, p_);
                    out = std::string_view(buffer).substr(copiedFrom);
                }
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (copiedFrom == std::string::npos) copiedFrom = buffer.size();
                buffer.append(run, p_);
                ++p_;
                if (!unescape(buffer)) return false;
                run = p_;
            } else if (c >= 0x80) {
                if (!skipUtf8()) return false;
            } else {
                ++p_;
            }
        }
    }

    // One multi-byte sequence as RFC 3629 allows it: no overlong forms, no
    // surrogates, nothing above U+10FFFF.
    bool skipUtf8() {
        auto lead = static_cast<unsigned char>(*p_++);
        int follow;
        unsigned char low = 0x80, high = 0xBF;  // the first continuation byte's range
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        for (int i = 0; i < follow; ++i, low = 0x80, high = 0xBF) {
            if (p_ == end_) return false;
            auto c = static_cast<unsigned char>(*p_++);
            if (c < low || c > high) return false;
        }
        return true;
    }

    int hexQuad() {
        if (end_ - p_ < 4) return -1;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = *p_++;
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return -1;
            value = value * 16 + digit;
        }
        return value;
    }

    bool unescape(std::string& buffer) {
        if (p_ == end_) return false;
        char c = *p_++;
        switch (c) {
            case '"':
                buffer += '"';
                return true;
            case '\\':
                buffer += '\\';
                return true;
            case '/':
                buffer += '/';
                return true;
            case 'b':
                buffer += '\b';
                return true;
            case 'f':
                buffer += '\f';
                return true;
            case 'n':
                buffer += '\n';
                return true;
            case 'r':
                buffer += '\r';
                return true;
            case 't':
                buffer += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        int code = hexQuad();
        if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate must be followed by an escaped low one.
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            int low = hexQuad();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(buffer, static_cast<unsigned>(code));
        return true;
    }

    static void appendUtf8(std::string& buffer, unsigned code) {
        auto byte = [&](unsigned b) { buffer += static_cast<char>(b); };
        if (code < 0x80) {
            byte(code);
        } else if (code < 0x800) {
            byte(0xC0 | (code >> 6));
            byte(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            byte(0xE0 | (code >> 12));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        } else {
            byte(0xF0 | (code >> 18));
            byte(0x80 | ((code >> 12) & 0x3F));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        }
    }

    const char* p_;
    const char* end_;
    JsonDocument& document_;
    std::vector<Frame> frames_;
    std::vector<JsonMember> pending_;
    std::string number_;
};

void* JsonDocument::allocate(std::size_t bytes, std::size_t alignment) {
    constexpr std::size_t kFirstChunk = 64 * 1024;
    if (!chunks_.empty()) {
        Chunk& last = chunks_.back();
        std::size_t at = (last.used + alignment - 1) / alignment * alignment;
        if (at + bytes <= last.size) {
            last.used = at + bytes;
            return last.bytes.get() + at;
        }
    }
    // Each chunk twice the one before, so a document takes few of them.
    std::size_t size = std::max(chunks_.empty() ? kFirstChunk : 2 * chunks_.back().size, bytes);
    chunks_.push_back({std::unique_ptr<std::byte[]>(new std::byte[size]), size, bytes});
    return chunks_.back().bytes.get();
}

bool JsonDocument::parse(std::string_view text) {
    root_ = JsonValue();
    chunks_.clear();
    unescaped_.clear();
    if (JsonParser(text, *this).parse()) return true;
    root_ = JsonValue();
    return false;
}

}  // namespace eng::skel
