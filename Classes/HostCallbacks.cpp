#include "Classes/HostCallbacks.h"

#include "Classes/GameGlobals.h"
#include "engine/core/Log.h"
#include "engine/host/MessageBox.h"
#include "engine/storage/Settings.h"

#include <climits>
#include <cstdlib>

namespace {

// Leading decimal digits as an int, like the platform's atoi but clamped
// instead of overflowing; 0 when the text does not start with a number.
int parseLeadingInt(const std::string& text) {
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void storeAdAvailable(bool available) {
    eng::settings().setBool(kKeyIsAdColonyAdAvailable, available);
    eng::settings().flush();
}

}  // namespace

void ScaleMyView(const std::string& pixels) {
    ScalePixels = parseLeadingInt(pixels);
    IsScaleWithAnimation = true;
    eng::log::game("%d View Scale", ScalePixels);
}

void isAdColonyAdAvailable() {
    eng::showMessageBox("AdColony ad Available", "AdColony ad Available");
    storeAdAvailable(true);
}

void AdColonyVideoShown() {
    eng::showMessageBox("AdColony Video Compelte", "AdColony Video Compelte");
    storeAdAvailable(false);
}
