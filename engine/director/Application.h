#pragma once
// The game's application object: what the runtime calls at launch and when
// the app leaves or returns to the foreground.

namespace eng {

class Application {
public:
    virtual ~Application() = default;
    // Builds and runs the first scene; false stops the run.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
