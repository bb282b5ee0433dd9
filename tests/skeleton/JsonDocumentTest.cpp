// The skeleton reader's own JSON parser must accept what nlohmann::json accepts
// and read the same values: files that read before must read the same, and a
// file refused before must stay refused.
#include "engine/skeleton/JsonDocument.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <string>

using eng::skel::JsonDocument;
using eng::skel::JsonValue;

namespace {

// Both trees written out the way the reader sees them: numbers as the bits of
// their double value (so 1 and 1.0 match, -0.0 and 0 do not), tagged with
// their kind; members in key order.
std::string bits(double number) {
    // Copying the bits keeps differences that comparing doubles or printing them would lose: -0.0
    // equals 0 under ==, and std::to_string rounds to six decimals.
    std::uint64_t raw = 0;
    std::memcpy(&raw, &number, sizeof raw);
    return std::to_string(raw);
}

// Must write exactly the same format as the nlohmann overload below, down to the comma after each
// element, since the two results are compared as text.
std::string written(const JsonValue& value) {
    using T = JsonValue::Type;
    switch (value.type()) {
        case T::Null:
            return "null";
        case T::Boolean:
            return value.boolean() ? "true" : "false";
        case T::Integer:
            return "i" + bits(value.number());
        case T::Unsigned:
            return "u" + bits(value.number());
        case T::Float:
            return "f" + bits(value.number());
        case T::String:
            // Using nlohmann's own quoting on both sides rules out differences in escaping. dump()
            // throws on invalid UTF-8, so a bad string let through by the parser fails the test
            // here too.
            return nlohmann::json(std::string(value.string())).dump();
        case T::Array: {
            std::string out = "[";
            for (std::size_t i = 0; i < value.size(); ++i) out += written(value[i]) + ",";
            return out + "]";
        }
        case T::Object: {
            std::string out = "{";
            // nlohmann keeps its members sorted by key, so items() has to come in that order as
            // well: {"b":1,"a":2} is written with "a" first.
            for (const auto& [key, member] : value.items())
                out += nlohmann::json(std::string(key)).dump() + ":" + written(member) + ",";
            return out + "}";
        }
    }
    // Reached only for a type outside the cases above. The other overload never gives a bare
    // question mark, so the comparison would fail.
    return "?";
}

std::string written(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    // Has to come before the integer check, because is_number_integer() is also true for unsigned
    // values. So 5 is tagged "u" and -5 is tagged "i".
    if (value.is_number_unsigned()) return "u" + bits(value.get<double>());
    if (value.is_number_integer()) return "i" + bits(value.get<double>());
    if (value.is_number_float()) return "f" + bits(value.get<double>());
    if (value.is_string()) return value.dump();
    std::string out = value.is_array() ? "[" : "{";
    // One loop serves arrays and objects, but key() may be asked only of an object's iterator; on
    // an array it throws.
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (value.is_object()) out += nlohmann::json(it.key()).dump() + ":";
        out += written(*it) + ",";
    }
    return out + (value.is_array() ? "]" : "}");
}

std::string nlohmannReading(const std::string& text) {
    // No callback and no exceptions: a syntax error gives a discarded value instead of a throw.
    // The bare word "refused" cannot be mistaken for a JSON string, which is written with its
    // quotes.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    return parsed.is_discarded() ? "refused" : written(parsed);
}

std::string ownReading(const std::string& text) {
    JsonDocument document;
    return document.parse(text) ? written(document.root()) : "refused";
}

// More members than a small object has, with repeated keys spread through it.
std::string manyMembers() {
    // Forty members share the keys k0 to k12. k3 is given 3, 16, 29 and finally a string, so the
    // winner also differs in type, and 13 members should remain.
    std::string text = "{";
    for (int i = 0; i < 40; ++i)
        text += "\"k" + std::to_string(i % 13) + "\":" + std::to_string(i) + ",";
    return text + "\"k3\":\"last\"}";
}

// The expected result is whatever nlohmann makes of the same text, so a new case needs only its
// input. Two refusals count as agreement.
class JsonDocumentAgrees : public testing::TestWithParam<std::string> {};

TEST_P(JsonDocumentAgrees, WithNlohmann) {
    const std::string& text = GetParam();
    EXPECT_EQ(ownReading(text), nlohmannReading(text)) << "input: " << text;
}

using namespace std::string_literals;

// The long integers sit at the edges of the 64-bit types: 18446744073709551615 is the largest
// unsigned value and one more has to become a float, as does one below -9223372036854775808. 1e400
// overflows a double and is refused, while 1e-400 underflows and is read.
INSTANTIATE_TEST_SUITE_P(Numbers, JsonDocumentAgrees,
                         testing::Values("0", "-0", "-0.0", "01", "1.", ".5", "-", "+1", "1e5",
                                         "1E+5", "2.5e-46", "1e", "1e+", "1e400", "-1e400",
                                         "1e-400", "18446744073709551615", "18446744073709551616",
                                         "-9223372036854775808", "-9223372036854775809",
                                         "123456789012345678901234567890", "1.7976931348623157e308",
                                         "[1.5.3]", "[0x10]", "NaN", "-Infinity",
                                         // Around the short path that skips the library:
                                         // 18 digits, 2^53, 10^22.
                                         "0.1", "-129.54", "0.000001", "123456789012345678",
                                         "-123456789012345678", "1234567890123456789",
                                         "9007199254740993.0", "900719925474099.35", "1e22", "1e23",
                                         "1.5e-22", "3e-23", "12345.678e-20", "1e0000", "1e001"));

// Covers surrogate pairs whole, halved and mismatched, then raw bytes on both sides of the UTF-8
// limits: overlong forms, encoded surrogates and values just past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Strings, JsonDocumentAgrees,
    testing::Values(R"("\u0041\u00e9\u20ac")", R"("\ud83d\ude00")", R"("\ud83d")", R"("\ude00")",
                    R"("\ud83dx")", R"("\ud83d\u0041")", R"("\u12")", R"("\x")",
                    R"("\/\b\f\n\r\t\"\\")", R"("\u0000")", "\"\x01\"", "\"\x7f\"", "\"\xc3\xa9\"",
                    "\"\xc3\"", "\"\xc0\x80\"", "\"\xe0\x9f\xbf\"", "\"\xed\xa0\x80\"",
                    "\"\xef\xbf\xbf\"", "\"\xf0\x8f\xbf\xbf\"", "\"\xf4\x8f\xbf\xbf\"",
                    "\"\xf4\x90\x80\x80\"", "\"\xff\"", "\"\x80\"", "\"unterminated"));

INSTANTIATE_TEST_SUITE_P(
    Structure, JsonDocumentAgrees,
    testing::Values("", "   ", "true", "tru", "nul", "True", "[]", "{}", "[1,]", "[,1]",
                    R"({"a":1,})", R"({"a" 1})", "{1:2}", "[1 2]", R"([[[]],[{}]])", " \t\n\r1 ",
                    "\x0b"
                    "1",
                    "/*c*/1", "1 x", "{} {}", "1\0garbage"s, "\0"s, "[1\0]"s, "\xef\xbb\xbf{}",
                    "\xef\xbb{}", "\xef{}", " \xef\xbb\xbf{}",
                    // Repeated keys: the last one read wins; members come out in key order.
                    R"({"b":1,"a":2,"b":[3],"\u00e9":4,"B":5,"":6})",
                    R"({"a":{"x":1},"a":{"y":2}})", manyMembers()));

TEST(JsonDocument, DeepNestingParsesWithoutExhaustingTheStack) {
    std::string deep = std::string(300000, '[') + std::string(300000, ']');
    JsonDocument document;
    ASSERT_TRUE(document.parse(deep));
    const JsonValue* value = &document.root();
    // Walks down in a loop because written() calls itself for each level. After 299999 steps
    // through arrays of one element, value is the innermost, empty array.
    for (int depth = 0; depth < 300000 - 1; ++depth) {
        ASSERT_EQ(value->size(), 1u) << "depth " << depth;
        value = &(*value)[0];
    }
    EXPECT_TRUE(value->is_array());
    EXPECT_TRUE(value->empty());
    // Opened and never closed, so it must be refused at the same depth. value points into the
    // document and is not used after this second parse.
    EXPECT_FALSE(document.parse(std::string(300000, '[')));
}

TEST(JsonDocument, FindsMembersByKeyAndNothingInOtherTypes) {
    JsonDocument document;
    ASSERT_TRUE(document.parse(R"({"b":{"c":null},"a":[1],"a2":"x"})"));
    const JsonValue& root = document.root();
    ASSERT_NE(root.find("a"), nullptr);
    EXPECT_TRUE(root.find("a")->is_array());
    EXPECT_EQ(root.find("a2")->string(), "x");
    // A member holding null is found, while a missing key gives a null pointer; callers can tell
    // the two apart.
    EXPECT_TRUE(root.find("b")->find("c")->is_null());
    // "c" exists only inside "b": the search does not go down into nested objects.
    EXPECT_EQ(root.find("c"), nullptr);
    EXPECT_EQ(root.find(""), nullptr);
    // Searching an array finds nothing, and a string has size 0, so neither needs a type check
    // first.
    EXPECT_EQ(root.find("a")->find("a"), nullptr);
    EXPECT_EQ(root.find("a2")->size(), 0u);
}

}  // namespace
