// The browser's entry point. The page passes its URL's query as options
// (?seed=1 is --seed 1); the asset pack is preloaded at /assets and the
// settings live in /persist, which the page keeps in the browser's storage.
// main() returns once the frame loop is handed to the browser; the session
// lives as long as the page.
#include "app/Session.h"
#include "engine/core/Trace.h"
#include "engine/web/BrowserHost.h"
#include "engine/web/BrowserLoop.h"
#include "engine/web/ConsoleTraceSink.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    auto parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* bad = std::get_if<app::OptionError>(&parsed)) {
        std::fprintf(stderr, "cubbynestling: %s\n", bad->message.c_str());
        return 2;
    }
    app::Options options = std::get<app::Options>(parsed);
    options.headless = false;
    options.script.reset();
    options.trace.reset();
    options.assets = "/assets";
    options.settings = "/persist/settings.json";

    static eng::web::ConsoleTraceSink sink;
    eng::trace::setSink(&sink);
    auto* session = new app::Session(options);
    if (!session->error().empty()) {
        std::fprintf(stderr, "cubbynestling: %s\n", session->error().c_str());
        return 2;
    }
    eng::web::installBrowserHost();
    if (!session->launch()) return 1;
    eng::web::runInBrowser(session->runtime(), *session->window());
    return 0;
}
