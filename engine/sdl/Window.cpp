/*
 * Opens an SDL window with its renderer and drives the game loop. Each frame polls SDL events,
 * queues the translated input, hands at most one waiting event to the runtime, steps the game and
 * then draws the scene. run paces those frames against a steady clock, while the time given to the
 * game stays fixed. Closing the window ends the director, and either one ending stops the loop.
 */
#include "engine/sdl/Window.h"

#include "engine/core/Log.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/director/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace eng::sdl {
namespace {

// Behind by more than this (a dragged window, a stall), the loop does not hurry to catch up.
constexpr std::chrono::milliseconds kLongestLag{100};

void noWindow(const std::string& why) {
    log::engine("cannot open a window (" + why +
                "); run with --headless to play without a display");
}

// Below 1 when the display cannot show the window at one unit per point.
float fitScale(Size points) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
    // For 1000 by 2000 points on a usable 1920 by 1000, the ratios are 1.92 and 0.5, so the scale
    // is 0.5. The 1.0 keeps the window from being enlarged.
    return std::min({1.0f, static_cast<float>(usable.w) / points.width,
                     static_cast<float>(usable.h) / points.height});
}

using Kind = InputEvent::Kind;

bool isTouch(Kind kind) {
    return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up;
}

void apply(const InputEvent& input, Runtime& runtime) {
    Vec2 at = designPoint(designOf(input.at));
    switch (input.kind) {
        case Kind::Down:
            return runtime.touchDown(input.finger, at);
        case Kind::Move:
            return runtime.touchMove(input.finger, at);
        case Kind::Up:
            return runtime.touchUp(input.finger, at);
        case Kind::Back:
            return runtime.backKey();
        case Kind::Background:
            return runtime.enterBackground();
        case Kind::Foreground:
            return runtime.enterForeground();
        case Kind::Quit:
            return;
    }
}

}  // namespace

std::unique_ptr<Window> Window::open(Size points, const std::string& title) {
    // With both hints off, SDL does not make mouse events out of touches or touches out of the
    // mouse, so one press does not arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        noWindow(SDL_GetError());
        return nullptr;
    }
    float scale = fitScale(points);
    // Rounding down keeps the window inside the usable area, and the floor of 1 avoids a side of
    // zero.
    int width = std::max(1, static_cast<int>(std::floor(points.width * scale)));
    int height = std::max(1, static_cast<int>(std::floor(points.height * scale)));
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (!window) {
        noWindow(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer that has vsync, the software one is tried before giving up.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        noWindow(SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The scale is taken from the rounded width, so input is converted by the size the window was
    // asked to have, not by fitScale's exact ratio.
    return std::unique_ptr<Window>(
        new Window(window, renderer, points, static_cast<float>(width) / points.width));
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer, Size points, float scale)
    : window_(window),
      renderer_(std::make_unique<SdlRenderer>(renderer, points)),
      scale_(scale),
      input_(points, scale) {
    SDL_RendererInfo info{};
    vsync_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

Window::~Window() {
    // The renderer belongs to the window and must be destroyed first; the video subsystem goes
    // last.
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::queue(const InputEvent& input) {
    // A finger's newer position replaces one still waiting, so a burst of moves cannot lag.
    if (input.kind == Kind::Move) {
        // The search runs from the newest event back. With Move 1 and Move 2 waiting, a new Move 1
        // passes over finger 2 and overwrites finger 1's position. A Down or Up of the same
        // finger, or a non-touch event such as Back, ends the search, so a move is not carried
        // across it.
        for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it) {
            if (!isTouch(it->kind)) break;
            if (it->finger != input.finger) continue;
            if (it->kind != Kind::Move) break;
            it->at = input.at;
            return;
        }
    }
    waiting_.push_back(input);
}

bool Window::deliverInput(Runtime& runtime) {
    std::vector<InputEvent> inputs;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (auto input = input_.translate(event)) inputs.push_back(*input);
    }
    dropMomentaryBackground(inputs);
    for (const InputEvent& input : inputs) {
        // Quit takes effect at once: input still waiting or later in this batch is not delivered.
        if (input.kind == Kind::Quit) return false;
        queue(input);
    }
    // When the runtime already has input for this frame, the waiting event stays at the front for
    // a later one.
    if (!waiting_.empty() && !runtime.hasQueuedInput()) {
        apply(waiting_.front(), runtime);
        waiting_.pop_front();
    }
    return true;
}

bool Window::frame(Runtime& runtime, float dt) {
    if (!deliverInput(runtime)) {
        Director::instance().end();
        return false;
    }
    runtime.stepFrame(dt);
    // The step itself may end the director, so this is checked before drawing.
    if (Director::instance().hasEnded()) return false;
    renderer_->beginFrame();
    Director::instance().drawScene(*renderer_);
    renderer_->present();
    return true;
}

void Window::run(Runtime& runtime) {
    using Clock = std::chrono::steady_clock;
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Runtime::kFrame));
    auto due = Clock::now();
    while (frame(runtime, Runtime::kFrame)) {
        // The deadline advances by whole steps rather than from the present time, so a frame 10 ms
        // late is made up by shorter waits afterwards.
        due += step;
        auto now = Clock::now();
        if (now < due) {
            std::this_thread::sleep_until(due);
        } else if (now - due > kLongestLag) {
            due = now;
        }
    }
}

}  // namespace eng::sdl
