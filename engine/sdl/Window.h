#pragma once
// The desktop window: the window size in points (scaled down to fit a smaller
// display, the points staying the game's), input from mouse, touch and keys,
// and the frame loop: update in fixed 1/60 s frames, as headless runs do, then draw.
// Like a script, the window hands the game at most one input a frame, at a point a
// design point converts to, so a script can say exactly what a window run received.
#include "engine/core/Geometry.h"
#include "engine/sdl/InputTranslator.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <deque>
#include <memory>
#include <string>

namespace eng {
class Runtime;
}

namespace eng::sdl {

class Window {
public:
    // Null after one message that suggests --headless when no window can be opened.
    static std::unique_ptr<Window> open(Size points, const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Frames of 1/60 s, 60 a second, until the window is closed or the director ends.
    void run(Runtime& runtime);
    // One frame of `dt` seconds: input (one waiting event, unless the runtime already has
    // input for this frame), update, draw. False once the window was closed or the director ended.
    bool frame(Runtime& runtime, float dt);

    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdl() const { return window_; }
    bool hasVsync() const { return vsync_; }
    // Window units per point (below 1 when scaled down to fit the display).
    float scale() const { return scale_; }

private:
    Window(SDL_Window* window, SDL_Renderer* renderer, Size points, float scale);
    // False when the window is to close.
    bool deliverInput(Runtime& runtime);
    void queue(const InputEvent& input);

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    float scale_;
    bool vsync_;
    InputTranslator input_;
    std::deque<InputEvent> waiting_;
};

}  // namespace eng::sdl
