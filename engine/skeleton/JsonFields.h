#pragma once
// Typed access to the fields of a parsed skeleton file. A field of the wrong
// type, or a number that is not finite, throws FormatError with the field's
// path, so a hostile file ends in one clear message instead of a bad pose.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace eng::skel {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using JsonValue = nlohmann::json;

// The member's value, or nullptr when absent or when `object` is not an object.
const JsonValue* findMember(const JsonValue& object, std::string_view key);

[[noreturn]] void failAt(std::string_view path, std::string_view what);

// A JSON number as a float; anything else, or a value beyond float range, throws.
float finiteNumber(const JsonValue& value, std::string_view path);
// The same check without the throw, for callers that build the path only to
// name a failure: the message, or nullptr with `out` set.
const char* numberProblem(const JsonValue& value, float& out);

// A member's value, or `fallback` when the member is absent or null.
float numberField(const JsonValue& object, const char* key, float fallback, std::string_view path);
bool boolField(const JsonValue& object, const char* key, bool fallback, std::string_view path);
std::string stringField(const JsonValue& object, const char* key, std::string_view path);
// Like stringField, but absent or null is an error.
std::string requiredString(const JsonValue& object, const char* key, std::string_view path);

// The member as an object or array; absent or null yields an empty one.
const JsonValue& objectField(const JsonValue& object, const char* key, std::string_view path);
const JsonValue& arrayField(const JsonValue& object, const char* key, std::string_view path);

void requireObject(const JsonValue& value, std::string_view path);

std::string memberPath(std::string_view path, std::string_view key);
std::string indexPath(std::string_view path, std::size_t index);

}  // namespace eng::skel
