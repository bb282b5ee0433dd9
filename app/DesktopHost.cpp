/*
 * Gives the game's host calls desktop handlers, each registered under a class, a method name and a
 * signature string, and hands message boxes to an SDL presenter.
 */
#include "app/DesktopHost.h"

#include "Classes/demoClass.h"
#include "engine/director/Director.h"
#include "engine/host/HostCalls.h"
#include "engine/host/MessageBox.h"

#include <SDL2/SDL.h>

void installDesktopHost() {
    eng::HostCalls& host = eng::host();
    auto nothingVisible = [](const eng::HostArgs&) {};
    host.registerMethod(kHostClass, "call_multilang", "(Ljava/lang/String;)V", nothingVisible);
    for (const char* method : {"showMore", "hideMore", "mainScreenTrue", "mainScreenFalse"}) {
        host.registerMethod(kHostClass, method, kHostObjectSignature, nothingVisible);
    }
    host.registerMethod(kHostActivityClass, "showInterstitialAd", "()V", nothingVisible);
    // The exit request arrives under the name getInstance, so this entry needs its own handler
    // that ends the director instead of the shared no-op.
    host.registerMethod(kHostClass, "getInstance", kHostObjectSignature,
                        [](const eng::HostArgs&) { eng::director().end(); });
}

void installWindowMessageBox() {
    eng::setMessageBoxPresenter([](const std::string& title, const std::string& text) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
    });
}
