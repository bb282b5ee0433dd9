#pragma once
// A fixture level layer: it takes every touch no handler swallowed and counts
// what it was given, so a test sees whether a menu or layer above it shared
// the touch.
#include "engine/scene/Layer.h"

class TouchRecorder : public eng::Layer {
public:
    TouchRecorder() { setTouchEnabled(true); }
    void onTouchesBegan(const std::vector<eng::Touch*>&) override { ++began; }
    void onTouchesMoved(const std::vector<eng::Touch*>&) override { ++moved; }
    void onTouchesEnded(const std::vector<eng::Touch*>&) override { ++ended; }
    void onTouchesCancelled(const std::vector<eng::Touch*>&) override { ++cancelled; }

    int began = 0, moved = 0, ended = 0, cancelled = 0;
};
