/*
 * Routes the game's host calls and message boxes to functions on the page's Module object, handing
 * text over as C strings that UTF8ToString copies into JavaScript.
 */
#include "engine/web/BrowserHost.h"

#include "engine/core/Trace.h"
#include "engine/host/HostCalls.h"
#include "engine/host/MessageBox.h"

#include <emscripten.h>

namespace eng::web {

void installBrowserHost() {
    HostCalls& calls = host();
    calls.clear();
    calls.setResolver([](const std::string& classPath, const std::string& method,
                         const std::string& signature, const HostArgs& args) {
        // EM_ASM passes numbers and pointers, not objects, so the call crosses as one JSON string,
        // which must outlive the script below.
        std::string json = Json{
            {"class", classPath},
            {"method", method},
            {"signature", signature},
            {"args", args}}.dump();
        // Whatever the page returns is reduced to 1 or 0, so a missing result counts as false.
        return EM_ASM_INT({ return Module.hostCall(JSON.parse(UTF8ToString($0))) ? 1 : 0; },
                          json.c_str()) != 0;
    });
    // A blocking alert() would stop the frame loop: the page shows the message beside the game.
    setMessageBoxPresenter([](const std::string& title, const std::string& text) {
        EM_ASM({ Module.showMessage(UTF8ToString($0), UTF8ToString($1)); }, title.c_str(),
               text.c_str());
    });
}

}  // namespace eng::web
