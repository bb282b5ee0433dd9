#pragma once
// A one-screen fixture level for the monkey's probes: the first touch does one
// thing, right or wrong, so each probe can be shown what it must report.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/playthrough/Driver.h"

namespace fixture {

enum class Touch {
    Finishes,              // back to the level screen: the level is finished
    NeverFinishes,         // nothing happens, ever: a dead end
    TouchesOff,            // touches go off for good
    TouchesOffThenLeaves,  // touches go off and the level screen follows in 15 s
    KeepsCarried,          // a tool taken stays carried after the finger lifts
    Scrolls,               // the world keeps scrolling by itself
    Animates,              // a pulse by an action, for ever
};

class ProbeFixture : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene(Touch touch);
    explicit ProbeFixture(Touch touch) : touch_(touch) {}
    bool init();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void update(float dt) override;

private:
    void leave(float dt = 0);

    Touch touch_;
    eng::Node* world_ = nullptr;
    bool carrying_ = false;
};

// The fixture's player: taps the middle of the window while the fixture runs.
bool tapTheMiddle(play::Driver& driver);

}  // namespace fixture
