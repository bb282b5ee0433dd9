/*
 * Opens windows on an X display, runs a small app in them and checks what is drawn and which input
 * reaches the scene. Tests push SDL events, let Window::frame or run handle them, then read what
 * TouchLayer recorded. The Director, asset root and texture cache are global, so the fixture sets
 * them up before a test and resets them after. They must be ready before runtime.start(), because
 * launching the app creates a sprite from red.png. The last test needs no display and so stands
 * outside the fixture.
 */
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/director/Application.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/director/Runtime.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/SdlTextureCache.h"
#include "engine/sdl/Window.h"
#include "tests/sdl/KeepGlDriverLoaded.h"
#include "tests/sdl/SdlEvents.h"
#include "tests/sdl/TestMedia.h"
#include "tests/storage/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace eng::sdl {
namespace {

// Keeps the location of each touch and not the Touch pointer, so tests can look at the points
// after the frame that delivered them.
struct TouchLayer : Layer {
    TouchLayer() {
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    void onTouchesBegan(const std::vector<Touch*>& touches) override {
        for (Touch* t : touches) began.push_back(t->location());
    }
    void onTouchesMoved(const std::vector<Touch*>& touches) override {
        for (Touch* t : touches) moved.push_back(t->location());
    }
    void onBackKey() override { ++backKeys; }

    std::vector<Vec2> began, moved;
    int backKeys = 0;
};

// Shows a red 40 x 40 sprite at (100, 100) over a layer that records input.
struct OneSceneApp : Application {
    bool applicationDidFinishLaunching() override {
        auto scene = Scene::create();
        auto input = std::make_shared<TouchLayer>();
        // The scene shares ownership of the layer, while this raw pointer does not keep it alive.
        // It is null until the app has launched, so tests use it after runtime.start().
        layer = input.get();
        scene->addChild(input);
        auto sprite = Sprite::create("red.png");
        sprite->setPosition(100, 100);
        scene->addChild(sprite);
        Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override {}

    TouchLayer* layer = nullptr;
    int backgrounds = 0;
};

// Takes the event by value so that callers can pass a temporary, as SDL wants a non-const pointer.
// A failed ASSERT here leaves this helper but does not stop the calling test.
void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // Comes first, so a skipped test changes no globals. TearDown still runs after a skip, and
        // its resets do no more than restore defaults.
        if (!display || !*display)
            GTEST_SKIP() << "no X display (the test suite runs under xvfb-run)";
        log::setQuiet(true);
        Director::instance().reset();
        assets::setRoot(folder.path());
        eng::testing::writeText(folder / "red.png",
                                eng::testing::solidPng(40, 40, {255, 0, 0, 255}));
        setTextureCache(std::make_shared<SdlTextureCache>());
    }
    void TearDown() override {
        Director::instance().reset();
        setTextureCache(nullptr);
        assets::setRoot(".");
    }

    eng::testing::TempFolder folder;
    // Declared before the runtime that is built from it, so it also outlives the runtime.
    OneSceneApp app;
    Runtime runtime{app};
};

TEST_F(WindowTest, OpensShowsTheSceneTakesInputAndCloses) {
    auto window = Window::open({768, 1024}, "window test");
    ASSERT_NE(window, nullptr);
    int width = 0, height = 0;
    SDL_GetWindowSize(window->sdl(), &width, &height);
    // Window sizes are whole pixels, so a scaled size may be off by one.
    EXPECT_NEAR(width, 768 * window->scale(), 1);
    EXPECT_NEAR(height, 1024 * window->scale(), 1);

    ASSERT_TRUE(runtime.start());
    ASSERT_TRUE(window->frame(runtime, Runtime::kFrame));

    // What the window draws: the sprite where its points say.
    SdlRenderer& renderer = window->renderer();
    // Draws the scene again and reads it before present(), because SDL does not promise that the
    // back buffer keeps its contents after presenting.
    renderer.beginFrame();
    Director::instance().drawScene(renderer);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer.sdl(), &outW, &outH);
    float perPoint = static_cast<float>(outW) / 768;
    // Points count up from the bottom and pixels down from the top, so y = 100 is read at 924
    // points below the top edge. The mask drops the unused byte of the pixel format.
    auto pixel = [&](float x, float y) {
        SDL_Rect one{static_cast<int>(x * perPoint), static_cast<int>((1024 - y) * perPoint), 1, 1};
        Uint32 value = 0;
        SDL_RenderReadPixels(renderer.sdl(), &one, SDL_PIXELFORMAT_RGB888, &value, 4);
        return value & 0xffffff;
    };
    EXPECT_EQ(pixel(100, 100), 0xff0000u);
    // A full sprite width to the right of its position there is just the black background.
    EXPECT_EQ(pixel(140, 100), 0x000000u);
    renderer.present();

    float s = window->scale();
    // 24 points below the top edge is design y 1024 - 24 = 1000, which is checked below with a
    // tolerance for the cast to whole pixels.
    push(eng::testing::mouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(100 * s),
                                   static_cast<int>(24 * s)));
    push(eng::testing::mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5,
                                   SDL_TOUCH_MOUSEID));  // SDL's copy of a finger: dropped
    push(eng::testing::key(SDLK_ESCAPE));
    ASSERT_TRUE(window->frame(runtime, Runtime::kFrame));
    ASSERT_NE(app.layer, nullptr);
    ASSERT_EQ(app.layer->began.size(), 1u);
    EXPECT_NEAR(app.layer->began[0].x, 100, 2);
    EXPECT_NEAR(app.layer->began[0].y, 1000, 2);
    EXPECT_EQ(app.layer->backKeys, 0) << "one input a frame, as a script delivers them";
    // The dropped click used up no frame of its own, or the back key would not arrive until the
    // next one.
    ASSERT_TRUE(window->frame(runtime, Runtime::kFrame));
    EXPECT_EQ(app.layer->backKeys, 1);
    EXPECT_EQ(app.backgrounds, 0) << "an X server's focus changes are not the background";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // Quitting makes frame() return false, which tells the caller to stop, and also ends the
    // Director.
    EXPECT_FALSE(window->frame(runtime, Runtime::kFrame));
    EXPECT_TRUE(Director::instance().hasEnded());
}

// A touch screen reports fractions of the window; not every product of a fraction and the
// width is a design point times a factor, and a script can only say the latter.
TEST_F(WindowTest, TouchesArriveOnPointsADesignPointConvertsTo) {
    const Size points{360, 640};
    Director::instance().setWinSize(points);
    auto window = Window::open(points, "design points");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(runtime.start());
    // Starts at 0.1 and moves up one float at a time until the product with the width is a value
    // that does not survive the trip to design units and back. That gives a touch the window has
    // to adjust.
    float fraction = 0.1f;
    auto onGrid = [](float x) { return designPoint(designOf({x, x})).x == x; };
    while (onGrid(fraction * points.width)) fraction = std::nextafter(fraction, 1.0f);
    float reported = fraction * points.width;

    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 3;
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    touch.tfinger.x = fraction;
    touch.tfinger.y = 0.5f;
    push(touch);
    ASSERT_TRUE(window->frame(runtime, Runtime::kFrame));
    ASSERT_EQ(app.layer->began.size(), 1u);
    float delivered = app.layer->began[0].x;
    EXPECT_TRUE(onGrid(delivered)) << delivered;
    // Both checks are needed: nextafter of two equal values returns that value, so the second
    // alone would also pass if the touch arrived unadjusted.
    EXPECT_LT(delivered, reported);
    EXPECT_EQ(std::nextafter(delivered, reported), reported) << "the nearest below";
}

// What one poll of the window brings, frame by frame: at most one input each, a finger's waiting
// move replaced by its newer one, and nothing while the frame has input from elsewhere (a script).
TEST_F(WindowTest, EachFrameTakesOneInputAndABurstOfMovesItsLastPoint) {
    auto window = Window::open({768, 1024}, "one a frame");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(runtime.start());
    // A finger, not the mouse: the X server moves the pointer into a new window on its own.
    push(eng::testing::finger(SDL_FINGERDOWN, 9, 0.25f, 0.5f));
    push(eng::testing::finger(SDL_FINGERMOTION, 9, 0.30f, 0.5f));
    push(eng::testing::finger(SDL_FINGERMOTION, 9, 0.50f, 0.5f));
    push(eng::testing::key(SDLK_ESCAPE));
    runtime.touchDown(5, {700, 700});  // a script's input for the same frame

    struct Frame {
        std::size_t began, moved;
        int backKeys;
    };
    // Totals after each frame, not per frame. The script's touch comes first, then the finger
    // going down, then the two moves merged into one, then the back key. The fifth frame has
    // nothing left, so the totals stay as they are.
    const Frame frames[] = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 1, 1}, {2, 1, 1}};
    for (const Frame& f : frames) {
        ASSERT_TRUE(window->frame(runtime, Runtime::kFrame));
        EXPECT_EQ(app.layer->began.size(), f.began);
        EXPECT_EQ(app.layer->moved.size(), f.moved);
        EXPECT_EQ(app.layer->backKeys, f.backKeys);
    }
    ASSERT_EQ(app.layer->began.size(), 2u);
    EXPECT_EQ(app.layer->began[0], Vec2(700, 700)) << "the script's input went first";
    ASSERT_EQ(app.layer->moved.size(), 1u);
    // Half of 768 x 1024. The older move, at 0.30, would have given an x of about 230.
    EXPECT_EQ(app.layer->moved[0], Vec2(384, 512)) << "the newer move replaced the waiting one";
}

TEST_F(WindowTest, RunEndsWhenTheWindowCloses) {
    auto window = Window::open({768, 1024}, "run test");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(runtime.start());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // Marks the close as meant for this window, since SDL window events carry the id of their
    // target.
    close.window.windowID = SDL_GetWindowID(window->sdl());
    push(close);
    window->run(runtime);
    EXPECT_TRUE(Director::instance().hasEnded());
    // Events are handled ahead of the update, so a close already waiting ends the run with no
    // frame counted.
    EXPECT_EQ(runtime.frameCount(), 0u) << "the close arrived before the first update";
}

TEST_F(WindowTest, AWindowLargerThanTheDisplayIsScaledToFit) {
    // Relies on a display smaller than this, otherwise the scale would not drop below 1.
    auto window = Window::open({3000, 4000}, "too big");
    ASSERT_NE(window, nullptr);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int width = 0, height = 0;
    SDL_GetWindowSize(window->sdl(), &width, &height);
    EXPECT_LT(window->scale(), 1);
    EXPECT_LE(width, usable.w);
    EXPECT_LE(height, usable.h);
    // Both sides shrink by the same factor, so 3000 / 4000 = 0.75 is kept, give or take rounding
    // to whole pixels.
    EXPECT_NEAR(static_cast<float>(width) / static_cast<float>(height), 0.75f, 0.01f);
}

TEST(WindowWithoutDisplay, SaysSoAndSuggestsHeadless) {
    log::setQuiet(true);
    MemoryTraceSink sink;
    trace::setSink(&sink);
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied because the pointer from getenv may no longer be valid once the variable is changed.
    std::string saved = before ? before : "";
    SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    auto window = Window::open({768, 1024}, "nowhere");
    // Restored before the checks, so a failed ASSERT can't leave later tests with the bogus
    // driver. A variable that was not set is removed again, as an empty value is not the same
    // thing.
    if (before) {
        SDL_setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    trace::setSink(nullptr);

    EXPECT_EQ(window, nullptr);
    auto lines = sink.events("log");
    // Quiet logging still reaches the trace sink, where the message shows up as a "log" event.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0]["text"].get<std::string>(), ::testing::HasSubstr("--headless"));
}

}  // namespace
}  // namespace eng::sdl
