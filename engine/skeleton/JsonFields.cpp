/*
 * Reads members of parsed JSON objects as floats, booleans, strings and nested containers, and
 * reports bad ones by throwing FormatError with the field's path. The keyed readers look up
 * through one helper that treats a null member as absent, so both give a fallback or an empty
 * value, or an error where the member is required. Callers extend the path as they descend.
 */
#include "engine/skeleton/JsonFields.h"

#include <cmath>

namespace eng::skel {

const JsonValue* findMember(const JsonValue& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

namespace {

// One shared instance, because objectField returns a reference and a local value would be gone by
// the time the caller used it.
const JsonValue& emptyObject() {
    static const JsonValue value = JsonValue::object();
    return value;
}

const JsonValue& emptyArray() {
    static const JsonValue value = JsonValue::array();
    return value;
}

// An `object` that is not an object also gives nullptr, so the readers below fall back silently
// for it. Call requireObject first where that must be an error.
const JsonValue* member(const JsonValue& object, const char* key) {
    const JsonValue* found = findMember(object, key);
    return found && !found->is_null() ? found : nullptr;
}

}  // namespace

void failAt(std::string_view path, std::string_view what) {
    throw FormatError(std::string(path).append(": ").append(what));
}

// Path "bones[3]" and key "x" give "bones[3].x".
std::string memberPath(std::string_view path, std::string_view key) {
    return std::string(path).append(".").append(key);
}

std::string indexPath(std::string_view path, std::size_t index) {
    return std::string(path).append("[").append(std::to_string(index)).append("]");
}

void requireObject(const JsonValue& value, std::string_view path) {
    if (!value.is_object()) failAt(path, "expected an object");
}

const char* numberProblem(const JsonValue& value, float& out) {
    if (!value.is_number()) return "expected a number";
    double number = value.get<double>();
    // Both tests are needed: NaN compares false with 1e30 and would pass the second alone. The
    // limit lies below the largest float, about 3.4e38, so the cast cannot overflow: 1e30 passes,
    // 1e31 is refused. On failure `out` is left untouched.
    if (!std::isfinite(number) || std::fabs(number) > 1e30) return "number out of range";
    out = static_cast<float>(number);
    return nullptr;
}

float finiteNumber(const JsonValue& value, std::string_view path) {
    float out = 0;
    if (const char* problem = numberProblem(value, out)) failAt(path, problem);
    return out;
}

float numberField(const JsonValue& object, const char* key, float fallback, std::string_view path) {
    const JsonValue* value = member(object, key);
    if (!value) return fallback;
    float out = 0;
    // The path is joined only on failure, so good fields build no string.
    if (const char* problem = numberProblem(*value, out)) failAt(memberPath(path, key), problem);
    return out;
}

bool boolField(const JsonValue& object, const char* key, bool fallback, std::string_view path) {
    const JsonValue* value = member(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) failAt(memberPath(path, key), "expected true or false");
    return value->get<bool>();
}

std::string stringField(const JsonValue& object, const char* key, std::string_view path) {
    const JsonValue* value = member(object, key);
    if (!value) return {};
    if (!value->is_string()) failAt(memberPath(path, key), "expected a string");
    return value->get<std::string>();
}

std::string requiredString(const JsonValue& object, const char* key, std::string_view path) {
    // Absent or null stops here as "missing"; a wrong type is left for stringField to report. An
    // empty string passes.
    if (!member(object, key)) failAt(memberPath(path, key), "missing");
    return stringField(object, key, path);
}

const JsonValue& objectField(const JsonValue& object, const char* key, std::string_view path) {
    const JsonValue* value = member(object, key);
    if (!value) return emptyObject();
    if (!value->is_object()) failAt(memberPath(path, key), "expected an object");
    return *value;
}

const JsonValue& arrayField(const JsonValue& object, const char* key, std::string_view path) {
    const JsonValue* value = member(object, key);
    if (!value) return emptyArray();
    if (!value->is_array()) failAt(memberPath(path, key), "expected an array");
    return *value;
}

}  // namespace eng::skel
