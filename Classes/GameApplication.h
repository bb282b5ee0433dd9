#pragma once
// The game's application object: the launch sequence, leaving and returning
// to the foreground, and the end of a run. Settings set without a flush (the
// room decoration level) are saved on background, at every scene change and
// at the end, so progress is never lost.
#include "engine/director/Application.h"
#include "engine/scene/Scene.h"

#include <functional>

class GameApplication : public eng::Application {
public:
    using SceneFactory = std::function<eng::Ptr<eng::Scene>()>;

    // The launch runs the scene `firstScene` makes (the splash screen in the app).
    explicit GameApplication(SceneFactory firstScene);
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The end of a run: waits at most `httpWaitSeconds` of real time for hits
    // still in flight and delivers their completions, then saves settings.
    void applicationWillExit(double httpWaitSeconds = 5.0);

protected:
    // The HTTP completions each frame and the flush of unsaved settings at every scene change.
    void connectEngineServices();

private:
    void sendLanguage();
    void storeViewKeys();
    // Marks the first launch done and makes sure level 1 is open.
    void setUpFirstLaunch();

    SceneFactory firstScene_;
};
