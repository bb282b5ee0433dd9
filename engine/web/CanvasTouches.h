#pragma once
// Touches on the canvas as the engine's fingers: the browser's touch
// identifiers become the lowest free finger numbers from 0, and positions in
// CSS pixels of the (letterboxed) canvas become design points, y up.
#include "engine/core/Geometry.h"

#include <map>
#include <optional>

namespace eng {
class Runtime;
}

namespace eng::web {

class CanvasTouches {
public:
    enum class Phase { Down, Move, Up, Cancel };

    struct Delivered {
        Phase phase;
        int finger;
        Vec2 at;
    };

    explicit CanvasTouches(Size design = {768, 1024}) : design_(design) {}

    // The canvas's size on the page in CSS pixels.
    void setCanvas(double width, double height);
    // What reached the runtime; nothing for a touch it does not hold.
    std::optional<Delivered> apply(Runtime& runtime, Phase phase, long identifier, double x,
                                   double y);
    // Forgets every held touch (the runtime cancels them itself).
    void clear() { fingers_.clear(); }

private:
    Vec2 toDesign(double x, double y) const;

    Size design_;
    double width_ = 1;
    double height_ = 1;
    std::map<long, int> fingers_;
};

}  // namespace eng::web
