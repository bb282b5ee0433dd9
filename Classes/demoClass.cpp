/*
 * Forwards the game's requests to static host methods, naming each by class, method and JNI
 * signature.
 */
#include "Classes/demoClass.h"

#include "engine/host/HostCalls.h"

#include <string>

namespace {

// The shared signature describes a method without arguments that returns the host object; the
// result is dropped.
void callHostObjectMethod(const char* method) {
    eng::host().call(kHostClass, method, kHostObjectSignature);
}

}  // namespace

void demoClass::My_LanguageCodeIs(int code) {
    // The signature takes a Java string, so the number is converted to text first.
    eng::host().call(kHostClass, "call_multilang", "(Ljava/lang/String;)V", {std::to_string(code)});
}

void demoClass::ORBPromotion_ShowMoreButton() {
    callHostObjectMethod("showMore");
}

void demoClass::ORBPromotion_HideMoreButton() {
    callHostObjectMethod("hideMore");
}

void demoClass::ORBPromotion_ShowHomeScreenPopup(bool show) {
    callHostObjectMethod(show ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::ShowFullScreenAd() {
    eng::host().call(kHostActivityClass, "showInterstitialAd", "()V");
}

void demoClass::RequestExit() {
    callHostObjectMethod("getInstance");
}
