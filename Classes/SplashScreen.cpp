/*
 * Shows the splash picture, sends the host its promotion requests and moves on to the title screen
 * by a one-shot timer.
 */
#include "Classes/SplashScreen.h"

#include "Classes/Mainscreen.h"
#include "Classes/demoClass.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

eng::Ptr<eng::Scene> SplashScreen::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<SplashScreen> SplashScreen::create() {
    return eng::createBuilt<SplashScreen>();
}

bool SplashScreen::init() {
    demoClass::ORBPromotion_ShowHomeScreenPopup(false);
    demoClass::ORBPromotion_HideMoreButton();
    setTouchEnabled(true);
    auto splash = eng::Sprite::create("Splash_ipad_Potrait@Normal.png");
    splash->setPosition(384 * eng::fx(), 512 * eng::fy());
    splash->setScale(eng::fx(), eng::fy());
    addChild(splash);
    // The timer starts once the picture is in place, so the second counts from a finished layer.
    scheduleOnce(&SplashScreen::RunMyScene, 1.0f);
    return true;
}

void SplashScreen::RunMyScene(float) {
    // Replaces the scene, so the splash does not stay beneath the title screen.
    eng::director().replaceScene(Mainscreen::scene());
}
