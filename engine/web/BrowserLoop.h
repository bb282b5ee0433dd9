#pragma once
// The frame loop handed to the browser: one fixed step of Runtime::kFrame per
// animation frame (the browser paces it; nothing waits). Touches on the canvas
// arrive as the engine's fingers, and hiding the page is the app going to the
// background, delivered at once because a hidden page gets no animation frames.
namespace eng {
class Runtime;
namespace sdl {
class Window;
}
}  // namespace eng

namespace eng::web {

// Returns at once; the browser calls the frames from then on. Both outlive the page.
void runInBrowser(Runtime& runtime, sdl::Window& window);

}  // namespace eng::web
