#pragma once
// The first scene: one full-screen image for a second, then the title screen.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class SplashScreen : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    static eng::Ptr<SplashScreen> create();
    bool init();

    void RunMyScene(float dt = 0);
};
