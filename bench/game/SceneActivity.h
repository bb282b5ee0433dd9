#pragma once
// What is going on in the running scene: the figures that show a level's
// busiest moment (the logic a frame must advance).
namespace bench {

struct SceneActivity {
    int nodes = 0;
    int actions = 0;  // running actions, over all nodes
    int skeletons = 0;
    int particles = 0;  // live particles, over all emitters
};

SceneActivity runningSceneActivity();

}  // namespace bench
