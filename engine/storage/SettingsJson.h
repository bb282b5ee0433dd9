#pragma once
// The settings file format: one JSON object whose values are true/false, an
// integer, or a number written with a decimal point.
#include "engine/core/Trace.h"
#include "engine/storage/SettingsStore.h"

#include <optional>
#include <string>

namespace eng {

// The value as it is written to the file and traced (floats keep a decimal
// point and their shortest spelling: 0.1f is written 0.1).
Json settingsJson(const SettingsStore::Value& value);

// The stored value for a JSON value, or nullopt when it is of no settings type.
std::optional<SettingsStore::Value> settingsValue(const Json& json);

// A readable name of a JSON value's type, for reports.
std::string jsonTypeName(const Json& json);

}  // namespace eng
