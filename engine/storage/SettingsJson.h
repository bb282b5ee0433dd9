#pragma once
// The settings file format: one JSON object whose values are true/false, an
// integer, or a number written with a decimal point.
#include "engine/storage/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace eng {

// The file's JSON keeps its keys in a sorted tree, so that reading and writing
// a file of many keys costs little more than its length (the trace's
// insertion-ordered JSON looks every key up one by one).
using FileJson = nlohmann::json;

// The value as it is written to the file and traced (floats keep a decimal
// point and their shortest spelling: 0.1f is written 0.1).
FileJson settingsJson(const SettingsStore::Value& value);

// The stored value for a JSON value, or nullopt when it is of no settings type.
std::optional<SettingsStore::Value> settingsValue(const FileJson& json);

// A readable name of a JSON value's type, for reports.
std::string jsonTypeName(const FileJson& json);

}  // namespace eng
