#pragma once
// Host calls in the browser: every call the game makes is answered by the
// page's JavaScript host (Module.hostCall), which logs it as the desktop host
// records it; there is no app to exit to. Message boxes appear on the page.

namespace eng::web {

// Replaces the registered host methods and the message box presenter with the page's.
void installBrowserHost();

}  // namespace eng::web
