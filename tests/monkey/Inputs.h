#pragma once
// The monkey's random input, from its own generator (drawing from the engine's
// random source would shift every choice the game makes): script lines aimed
// mostly at what the running scene shows, each ending with every finger lifted.
#include <random>
#include <string>

namespace monkey {

class Inputs {
public:
    explicit Inputs(unsigned seed) : rng_(seed) {}

    // One input: a tap or drag on a shown node or anywhere (the window's edge
    // and beyond included), a two-finger drag, a cancelled touch, the
    // background with a finger held, the back key, or a pause.
    std::string next();
    // Quick taps, for the frames of a scene change.
    std::string taps(int count);

private:
    struct Point {
        float x, y;
    };
    Point anywhere();
    Point onANode();  // inside the box of a visible node of the running scene
    Point aimed();    // mostly onANode()
    double between(double low, double high);
    bool chance(double p);

    std::string tap(Point p);
    std::string drag(Point from, Point to, double seconds);
    std::string twoFingers();
    std::string cancelled();
    std::string backgroundHeld();

    std::mt19937 rng_;
};

}  // namespace monkey
