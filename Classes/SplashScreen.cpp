#include "Classes/SplashScreen.h"

#include "Classes/Mainscreen.h"
#include "Classes/demoClass.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

eng::Ptr<eng::Scene> SplashScreen::scene() {
    auto scene = eng::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

eng::Ptr<SplashScreen> SplashScreen::create() {
    auto layer = std::make_shared<SplashScreen>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool SplashScreen::init() {
    demoClass::ORBPromotion_ShowHomeScreenPopup(false);
    demoClass::ORBPromotion_HideMoreButton();
    setTouchEnabled(true);
    auto splash = eng::Sprite::create("Splash_ipad_Potrait@Normal.png");
    splash->setPosition(384 * eng::fx(), 512 * eng::fy());
    splash->setScale(eng::fx(), eng::fy());
    addChild(splash);
    scheduleOnce(&SplashScreen::RunMyScene, 1.0f);
    return true;
}

void SplashScreen::RunMyScene(float) {
    eng::director().replaceScene(Mainscreen::scene());
}
