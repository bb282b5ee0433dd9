#pragma once
// Fixtures of the kit's tests: a level layer that takes every touch no handler
// swallowed and counts what it was given (so a test sees whether a menu or a
// layer above it shared the touch), and run options with placeholder images.
#include "engine/scene/Layer.h"
#include "tests/harness/LevelRun.h"

class TouchRecorder : public eng::Layer {
public:
    TouchRecorder() { setTouchEnabled(true); }
    void onTouchesBegan(const std::vector<eng::Touch*>&) override { ++began; }
    void onTouchesMoved(const std::vector<eng::Touch*>&) override { ++moved; }
    void onTouchesEnded(const std::vector<eng::Touch*>&) override { ++ended; }
    void onTouchesCancelled(const std::vector<eng::Touch*>&) override { ++cancelled; }

    int began = 0, moved = 0, ended = 0, cancelled = 0;
};

inline harness::LevelOptions fixedSizes(eng::Size window = {768, 1024}) {
    harness::LevelOptions o;
    o.window = window;
    o.fixedSizes = true;
    return o;
}
