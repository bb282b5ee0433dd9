#pragma once
// The game's one settings store. It opens the default file on first use unless
// the app opened another one first (--settings).
#include "engine/storage/SettingsStore.h"

#include <filesystem>

namespace eng {

SettingsStore& settings();

// Replaces the store with one kept in `path`.
SettingsStore& openSettings(const std::filesystem::path& path);

// Drops the store without saving; the next settings() opens the default file.
void closeSettings();

// $XDG_DATA_HOME/cubbynestling/settings.json, else ~/.local/share/...
std::filesystem::path defaultSettingsPath();

}  // namespace eng
