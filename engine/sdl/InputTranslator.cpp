/*
 * Turns SDL events one at a time into at most one engine event each. translate picks the handler
 * by type, and the handlers share the state that keeps the output consistent: whether the mouse
 * button is held, which number each touching finger has, and whether the game is in the
 * background. Repeated downs, ups with no matching down and unchanged background states give
 * nothing. dropMomentaryBackground works separately, on a list of translated events.
 */
#include "engine/sdl/InputTranslator.h"

#include <algorithm>

namespace eng::sdl {

using Kind = InputEvent::Kind;

std::optional<InputEvent> InputTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return mouse(event);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return finger(event.tfinger);
        case SDL_KEYDOWN:
            // Holding the key down gives one Back, not a stream of them.
            if (event.key.repeat) return std::nullopt;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                return InputEvent{Kind::Back, 0, {}};
            }
            return std::nullopt;
        case SDL_WINDOWEVENT:
            return window(event.window);
        // App and window events both end in backgroundIs, so if the two report the same switch,
        // the second gives nothing.
        case SDL_APP_WILLENTERBACKGROUND:
            return backgroundIs(true);
        case SDL_APP_DIDENTERFOREGROUND:
            return backgroundIs(false);
        case SDL_QUIT:
            return InputEvent{Kind::Quit, 0, {}};
        default:
            return std::nullopt;
    }
}

// Window y grows downwards and GL y upwards. With 2 units per point and a height of 320 points,
// window (100, 40) becomes (50, 300).
Vec2 InputTranslator::fromWindow(int x, int y) const {
    return {static_cast<float>(x) / unitsPerPoint_,
            points_.height - static_cast<float>(y) / unitsPerPoint_};
}

std::optional<InputEvent> InputTranslator::mouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
        return InputEvent{Kind::Move, kMouseFinger, fromWindow(event.motion.x, event.motion.y)};
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return std::nullopt;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Besides a repeated down, this drops the release of a press that going to the background has
    // already cancelled.
    if (down == mouseDown_) return std::nullopt;
    mouseDown_ = down;
    return InputEvent{down ? Kind::Down : Kind::Up, kMouseFinger, fromWindow(button.x, button.y)};
}

std::optional<InputEvent> InputTranslator::finger(const SDL_TouchFingerEvent& event) {
    // SDL gives finger positions as fractions of the window, so unitsPerPoint_ plays no part:
    // (0.5, 0.25) in 480 x 320 points is (240, 240).
    Vec2 at{event.x * points_.width, (1 - event.y) * points_.height};
    auto held = fingers_.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (held != fingers_.end()) return std::nullopt;
        // Takes the lowest number not in use: with 1 and 3 held, a new finger gets 2.
        int number = kMouseFinger + 1;
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& entry) { return entry.second == number; })) {
            ++number;
        }
        fingers_[event.fingerId] = number;
        return InputEvent{Kind::Down, number, at};
    }
    if (held == fingers_.end()) return std::nullopt;
    int number = held->second;
    if (event.type == SDL_FINGERMOTION) return InputEvent{Kind::Move, number, at};
    // Frees the number for the next finger. `held` is invalid from here on, which is why the
    // number was copied first.
    fingers_.erase(held);
    return InputEvent{Kind::Up, number, at};
}

std::optional<InputEvent> InputTranslator::window(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return backgroundIs(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return backgroundIs(false);
        case SDL_WINDOWEVENT_CLOSE:
            return InputEvent{Kind::Quit, 0, {}};
        default:
            return std::nullopt;  // focus changes are not background
    }
}

std::optional<InputEvent> InputTranslator::backgroundIs(bool background) {
    if (background == background_) return std::nullopt;
    background_ = background;
    if (background) {
        // Going to the background cancels every held touch; later ups belong to no touch.
        mouseDown_ = false;
        fingers_.clear();
    }
    return InputEvent{background ? Kind::Background : Kind::Foreground, 0, {}};
}

void dropMomentaryBackground(std::vector<InputEvent>& events) {
    // The index stays put after an erase, because the next pair has moved into its place.
    // Comparing i + 1 with the size also copes with an empty list, where size() - 1 would wrap
    // around.
    for (std::size_t i = 0; i + 1 < events.size();) {
        if (events[i].kind == Kind::Background && events[i + 1].kind == Kind::Foreground) {
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(i),
                         events.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else {
            ++i;
        }
    }
}

}  // namespace eng::sdl
