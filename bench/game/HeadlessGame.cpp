/*
 * Brings a headless session to a chosen moment: the store is written, the game launched, then the
 * script run through runLines. Each call overwrites the same store file in the temporary folder.
 */
#include "bench/game/HeadlessGame.h"

#include "app/Script.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bench {

std::unique_ptr<app::Session> openHeadless(const std::string& settings, const std::string& script) {
    eng::log::setQuiet(true);
    app::Options options;
    options.headless = true;
    options.settings = (std::filesystem::temp_directory_path() / "bench-game-store.json");
    options.assets = std::string(PB_SOURCE_DIR) + "/build/assets";
    // The temporary stream closes at the end of this statement, so the store is complete on disk
    // before the Session is built.
    std::ofstream(*options.settings) << settings;
    auto session = std::make_unique<app::Session>(options);
    session->launch();
    runLines(*session, script);
    return session;
}

void runLines(app::Session& session, const std::string& script) {
    std::istringstream in(script);
    session.runner().runAll(app::parseScript(in).commands);
}

}  // namespace bench
