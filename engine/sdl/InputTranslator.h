#pragma once
// SDL events as the engine's input: mouse and fingers become touches in GL
// points, Escape and the Android back button the back key, minimising or
// hiding the window "background" and restoring it "foreground". Losing focus
// is neither. The mouse events SDL makes up from touches are dropped, so one
// finger is one touch.
#include "engine/core/Geometry.h"

#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

namespace eng::sdl {

struct InputEvent {
    enum class Kind { Down, Move, Up, Back, Background, Foreground, Quit };
    Kind kind = Kind::Quit;
    int finger = 0;
    Vec2 at{};
};

class InputTranslator {
public:
    // The mouse is finger 0; fingers on a touch screen get 1, 2, ...
    static constexpr int kMouseFinger = 0;

    // `points`: the window size in points; `windowUnitsPerPoint`: how many
    // window units (mouse coordinates) one point spans.
    InputTranslator(Size points, float windowUnitsPerPoint)
        : points_(points), unitsPerPoint_(windowUnitsPerPoint) {}

    std::optional<InputEvent> translate(const SDL_Event& event);

private:
    std::optional<InputEvent> mouse(const SDL_Event& event);
    std::optional<InputEvent> finger(const SDL_TouchFingerEvent& event);
    std::optional<InputEvent> window(const SDL_WindowEvent& event);
    std::optional<InputEvent> backgroundIs(bool background);
    Vec2 fromWindow(int x, int y) const;

    Size points_;
    float unitsPerPoint_;
    bool mouseDown_ = false;
    bool background_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

// Drops a background immediately followed by a foreground: an X server
// without a window manager hides and shows a new window once as it maps it.
void dropMomentaryBackground(std::vector<InputEvent>& events);

}  // namespace eng::sdl
