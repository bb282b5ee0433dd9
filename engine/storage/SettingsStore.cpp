/*
 * Holds all settings in a sorted map that the constructor fills from the file and flush() writes
 * back whole. A set that changes something raises dirty_, and only a successful flush lowers it,
 * so a failed save is tried again by the next one. Reads are typed: a value of the wrong type is
 * dropped from the map when it is read, which is why the getters are not const.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SettingsJson.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace eng {
namespace {

// The names follow the order of the types in Value, since index() picks one; a type added there
// needs its name at the same position here.
const char* typeName(const SettingsStore::Value& value) {
    static constexpr const char* names[] = {"a bool", "an integer", "a float"};
    return names[value.index()];
}

// The integer a float holds when it is a whole number in range.
std::optional<int> wholeNumber(const SettingsStore::Value& value) {
    const float* f = std::get_if<float>(&value);
    // NaN fails the trunc comparison and infinity the range. The upper bound is exclusive because
    // 2147483647 has no exact float, while -2147483648 has one and is allowed.
    if (!f || std::trunc(*f) != *f || *f < -2147483648.0f || *f >= 2147483648.0f) {
        return std::nullopt;
    }
    return static_cast<int>(*f);
}

// One key a line, in key order.
std::string fileText(const SettingsStore::Values& values) {
    FileJson object = FileJson::object();
    auto& members = object.get_ref<FileJson::object_t&>();
    for (const auto& [key, value] : values) {
        // Both maps sort keys the same way, so each new member belongs at the end and the hint
        // spares a search.
        members.emplace_hint(members.end(), key, settingsJson(value));
    }
    return object.dump(1, '\t') + "\n";
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path path) : path_(std::move(path)) {
    // Clearing temporaries does not depend on the settings file itself, so it also happens when
    // that file is missing or unreadable.
    if (int removed = removeLeftoverTemporaries(path_)) {
        log::engine("settings: removed " + std::to_string(removed) +
                    " temporary file(s) left by an interrupted save of " + path_.string());
    }
    load();
}

void SettingsStore::load() {
    std::error_code ec;
    // A failed query also reads as absent here, so the store then starts empty and the file is not
    // moved.
    if (!std::filesystem::exists(path_, ec)) return;
    // Only a file is ever moved aside: a folder (or device) named by mistake is
    // left where it is, and every flush then reports that it cannot write.
    if (!std::filesystem::is_regular_file(path_, ec)) {
        log::engine("settings: " + path_.string() +
                    " is not a file; starting with empty settings that cannot be saved there");
        return;
    }
    std::optional<std::string> text = readWholeFile(path_);
    // With exceptions off, malformed text parses to a discarded value, and an unreadable file
    // becomes null. Neither is an object, so both are moved aside below, as is an empty file.
    FileJson object = text ? FileJson::parse(*text, nullptr, false) : FileJson();
    if (!object.is_object()) {
        std::optional<std::filesystem::path> aside = moveAside(path_);
        log::engine(aside ? "settings: " + path_.string() +
                                " is not a settings file; moved aside to " + aside->string() +
                                ", starting with empty settings"
                          : "settings: " + path_.string() +
                                " is not a settings file and cannot be moved aside; starting "
                                "with empty settings");
        return;
    }
    for (const auto& [key, json] : object.items()) {
        if (std::optional<Value> value = settingsValue(json)) {
            values_.emplace_hint(values_.end(), key, *value);  // items() come in key order
        } else {
            log::engine("settings: \"" + key + "\" holds " + jsonTypeName(json) + "; dropped");
        }
    }
}

// Defined here rather than in the header because its only uses are the three getters below.
template <class T>
T SettingsStore::get(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return T{};
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    // A stored 4.0 reads as 4 and stays a float in the map; 4.5 falls through and is dropped.
    if constexpr (std::is_same_v<T, int>) {
        // Other tools may write an integer as 4.0.
        if (std::optional<int> whole = wholeNumber(it->second)) return *whole;
    }
    // The report must come before the erase, which frees the key and value it names.
    log::engine("settings: \"" + it->first + "\" holds " + typeName(it->second) + " where " +
                typeName(Value(T{})) + " is read; dropped");
    values_.erase(it);
    return T{};
}

bool SettingsStore::getBool(std::string_view key) {
    return get<bool>(key);
}
int SettingsStore::getInt(std::string_view key) {
    return get<int>(key);
}
float SettingsStore::getFloat(std::string_view key) {
    return get<float>(key);
}

void SettingsStore::set(std::string_view key, Value value) {
    // Traced before the comparison, so a set that changes nothing still leaves an event.
    trace::emit("store", Json{{"op", "set"}, {"key", key}, {"value", Json(settingsJson(value))}});
    // lower_bound finds either the key itself or the place to insert it, so one search serves both
    // cases.
    auto it = values_.lower_bound(key);
    if (it == values_.end() || it->first != key) {
        values_.emplace_hint(it, std::string(key), value);
    } else if (it->second == value) {
        return;  // no change to write
    } else {
        // Variant equality compares the type too: int 1 replaced by float 1.0 counts as a change.
        it->second = value;
    }
    dirty_ = true;
}

bool SettingsStore::flush() {
    // Unchanged values are not written again: a second game on the same file
    // may have saved since this one read it.
    std::optional<std::string> error;
    if (dirty_) error = replaceFileAtomically(path_, fileText(values_));
    Json event{{"op", "flush"}};
    if (error) event["error"] = *error;
    trace::emit("store", event);
    if (error) {
        if (!lastFlushFailed_) log::engine("settings: not saved: " + *error);
        lastFlushFailed_ = true;
        return false;
    }
    // A failed flush leaves dirty_ set, so reaching this point after a failure means the file
    // really was written this time.
    if (lastFlushFailed_) log::engine("settings: saved again to " + path_.string());
    lastFlushFailed_ = false;
    dirty_ = false;
    return true;
}

bool SettingsStore::flushIfDirty() {
    // A store with nothing pending returns true without a trace event, unlike flush().
    return !dirty_ || flush();
}

}  // namespace eng
