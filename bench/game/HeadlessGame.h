#pragma once
// A headless run of the whole game, as the desktop app does it with
// --headless, brought to a moment by a script. Shared by the game benchmarks.
#include "app/Session.h"

#include <memory>
#include <string>

namespace bench {

// Writes `settings` as the store, launches on the splash screen, runs `script`.
std::unique_ptr<app::Session> openHeadless(const std::string& settings, const std::string& script);

// Runs script lines in `session` (one command a line).
void runLines(app::Session& session, const std::string& script);

}  // namespace bench
