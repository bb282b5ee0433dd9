#pragma once
// What the game does when the host calls back into it (on the main thread).
#include <string>

// The host's view scale, as decimal text; text that is not a number gives 0.
void ScaleMyView(const std::string& pixels);
// The host has a video advertisement ready.
void isAdColonyAdAvailable();
// The host has shown its video advertisement.
void AdColonyVideoShown();
