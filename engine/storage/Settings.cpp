/*
 * Keeps the one store in a function-local static pointer shared by the functions below. References
 * handed out earlier dangle once openSettings() or closeSettings() has run.
 */
#include "engine/storage/Settings.h"

#include <cstdlib>
#include <memory>

namespace eng {
namespace {

std::unique_ptr<SettingsStore>& store() {
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

}  // namespace

SettingsStore& settings() {
    if (!store()) store() = std::make_unique<SettingsStore>(defaultSettingsPath());
    return *store();
}

SettingsStore& openSettings(const std::filesystem::path& path) {
    // The new store reads its file before the old one is destroyed.
    store() = std::make_unique<SettingsStore>(path);
    return *store();
}

void closeSettings() {
    store().reset();
}

std::filesystem::path defaultSettingsPath() {
    std::filesystem::path dataHome;
    // An empty variable counts as unset. With neither variable usable, the path stays relative to
    // the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dataHome = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dataHome = std::filesystem::path(home) / ".local" / "share";
    }
    return dataHome / "cubbynestling" / "settings.json";
}

}  // namespace eng
