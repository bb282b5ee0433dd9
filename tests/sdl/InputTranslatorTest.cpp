/*
 * Feeds hand-built SDL events one at a time into an InputTranslator and compares each answer with
 * the engine event expected, or with none. Most tests build one translator and pass play a table
 * of steps; held touches and the window state carry over from step to step, so the order of the
 * rows matters. The last test hands whole event lists to dropMomentaryBackground instead.
 */
#include "engine/sdl/InputTranslator.h"
#include "tests/sdl/SdlEvents.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace eng::sdl {
namespace {

using Kind = InputEvent::Kind;

using eng::testing::finger;
using eng::testing::key;
using eng::testing::mouseButton;
using eng::testing::mouseMotion;
using eng::testing::window;

// One row of a table. An empty expected means that the translator must return nothing for the
// event.
struct Step {
    SDL_Event event;
    std::optional<InputEvent> expected;
    const char* what;
};

// Takes GL points, with y counted up from the bottom, while the mouse events in the tables count y
// down from the top.
InputEvent touch(Kind kind, int finger, float x, float y) {
    return {kind, finger, {x, y}};
}
// play compares finger and point for these kinds too, so the translator must leave them at 0 and
// the default point.
InputEvent plain(Kind kind) {
    return {kind, 0, {}};
}

void play(InputTranslator& translator, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        auto got = translator.translate(step.event);
        // Returns from play at the first row that wrongly gives or lacks an event: the rows after
        // it build on its state, and the comparisons below need both optionals filled.
        ASSERT_EQ(got.has_value(), step.expected.has_value()) << step.what;
        if (!got) continue;
        EXPECT_EQ(got->kind, step.expected->kind) << step.what;
        EXPECT_EQ(got->finger, step.expected->finger) << step.what;
        EXPECT_EQ(got->at, step.expected->at) << step.what;
    }
}

// At scale 1 only y changes: window y 24 becomes 1024 - 24 = 1000. The mouse is finger 0. The
// right button's up must not end the drag, or the left button's up after it would give nothing.
TEST(InputTranslator, TheMouseIsOneTouchInGlPoints) {
    InputTranslator translator({768, 1024}, 1);
    play(translator,
         {
             {mouseMotion(5, 5), std::nullopt, "moving without a button is no touch"},
             {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 24), touch(Kind::Down, 0, 10, 1000), "down"},
             {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 24), std::nullopt, "a second down is ignored"},
             {mouseMotion(30, 124), touch(Kind::Move, 0, 30, 900), "drag"},
             {mouseButton(SDL_MOUSEBUTTONUP, 40, 1024, 0, SDL_BUTTON_RIGHT), std::nullopt,
              "other buttons are no touch"},
             {mouseButton(SDL_MOUSEBUTTONUP, 40, 1024), touch(Kind::Up, 0, 40, 0), "up"},
             {mouseMotion(50, 50), std::nullopt, "moving after the up"},
         });
}

TEST(InputTranslator, AScaledDownWindowKeepsTheDesignPoints) {
    // At scale 0.5 the window point is divided by the scale before y is turned over: x 192 / 0.5 =
    // 384, y 1024 - 256 / 0.5 = 512.
    InputTranslator translator({768, 1024}, 0.5f);
    play(translator, {{mouseButton(SDL_MOUSEBUTTONDOWN, 192, 256), touch(Kind::Down, 0, 384, 512),
                       "the window's centre is the canvas centre"}});
}

// Finger positions are fractions of the window: (0.5, 0.25) gives 0.5 * 768 = 384 and (1 - 0.25) *
// 1024 = 768. Numbers start at 1, as 0 is the mouse: 77 gets 1, 91 gets 2, and once 77 has lifted,
// 12 gets 1. If SDL's mouse copies were let through, one tap would count as two touches.
TEST(InputTranslator, FingersAreTouchesAndTheirMadeUpMouseEventsAreDropped) {
    InputTranslator translator({768, 1024}, 1);
    play(translator,
         {
             {finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), touch(Kind::Down, 1, 384, 768),
              "first finger"},
             {mouseButton(SDL_MOUSEBUTTONDOWN, 384, 256, SDL_TOUCH_MOUSEID), std::nullopt,
              "SDL's mouse copy of the finger"},
             {mouseMotion(390, 256, SDL_TOUCH_MOUSEID), std::nullopt, "its motion"},
             {finger(SDL_FINGERDOWN, 91, 0, 1), touch(Kind::Down, 2, 0, 0), "second finger"},
             {finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f), touch(Kind::Move, 1, 192, 512),
              "first moves"},
             {finger(SDL_FINGERUP, 77, 0.25f, 0.5f), touch(Kind::Up, 1, 192, 512), "first lifts"},
             {finger(SDL_FINGERMOTION, 77, 0.3f, 0.5f), std::nullopt, "a lifted finger is gone"},
             {finger(SDL_FINGERDOWN, 12, 1, 0), touch(Kind::Down, 1, 768, 1024),
              "a new finger takes the free number"},
             {mouseButton(SDL_MOUSEBUTTONUP, 0, 0, SDL_TOUCH_MOUSEID), std::nullopt, "made-up up"},
         });
}

// Background and Foreground are sent only on a change. Shown at start gives nothing because the
// translator begins in the foreground, and hidden after minimised gives nothing because it is
// already away.
TEST(InputTranslator, KeysAndWindowStates) {
    InputTranslator translator({768, 1024}, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    play(translator,
         {
             {key(SDLK_ESCAPE), plain(Kind::Back), "Escape"},
             {key(SDLK_AC_BACK), plain(Kind::Back), "Android back"},
             {key(SDLK_ESCAPE, 1), std::nullopt, "a held key repeats nothing"},
             {key(SDLK_SPACE), std::nullopt, "other keys"},
             {window(SDL_WINDOWEVENT_SHOWN), std::nullopt, "shown at start"},
             {window(SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt, "focus is not background"},
             {window(SDL_WINDOWEVENT_MINIMIZED), plain(Kind::Background), "minimised"},
             {window(SDL_WINDOWEVENT_HIDDEN), std::nullopt, "already in background"},
             {window(SDL_WINDOWEVENT_FOCUS_GAINED), std::nullopt, "focus again"},
             {window(SDL_WINDOWEVENT_RESTORED), plain(Kind::Foreground), "restored"},
             {window(SDL_WINDOWEVENT_HIDDEN), plain(Kind::Background), "hidden"},
             {window(SDL_WINDOWEVENT_SHOWN), plain(Kind::Foreground), "shown"},
             {window(SDL_WINDOWEVENT_CLOSE), plain(Kind::Quit), "close button"},
             {quit, plain(Kind::Quit), "quit"},
         });
}

// The Background event takes the place of an Up for both touches. If the mouse still counted as
// held afterwards, the new press would be ignored as a second down.
TEST(InputTranslator, GoingToTheBackgroundForgetsHeldTouches) {
    InputTranslator translator({768, 1024}, 1);
    play(translator,
         {
             {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), touch(Kind::Down, 0, 10, 1014), "down"},
             {finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), touch(Kind::Down, 1, 384, 512), "finger"},
             {window(SDL_WINDOWEVENT_MINIMIZED), plain(Kind::Background), "minimised"},
             {mouseMotion(20, 20), std::nullopt, "the cancelled mouse touch moves"},
             {finger(SDL_FINGERUP, 5, 0.5f, 0.5f), std::nullopt, "the cancelled finger lifts"},
             {window(SDL_WINDOWEVENT_RESTORED), plain(Kind::Foreground), "restored"},
             {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), touch(Kind::Down, 0, 10, 1014),
              "a new press is a new touch"},
         });
}

}  // namespace
}  // namespace eng::sdl

namespace eng::sdl {
namespace {

// Only a Background with a Foreground directly after it is removed. The reverse order stays, since
// it ends in the background.
TEST(InputTranslator, ABackgroundUndoneInTheSameFrameIsDropped) {
    using Kind = InputEvent::Kind;
    auto kinds = [](std::vector<Kind> list) {
        std::vector<InputEvent> events;
        for (Kind k : list) events.push_back({k, 0, {}});
        dropMomentaryBackground(events);
        std::vector<Kind> left;
        for (const InputEvent& e : events) left.push_back(e.kind);
        return left;
    };
    using V = std::vector<Kind>;
    EXPECT_EQ(kinds({Kind::Background, Kind::Foreground, Kind::Down}), V{Kind::Down});
    // The parentheses keep the macro from splitting the braced list at its comma; a list of one
    // kind needs none.
    EXPECT_EQ(kinds({Kind::Down, Kind::Background, Kind::Foreground, Kind::Background}),
              (V{Kind::Down, Kind::Background}));
    EXPECT_EQ(kinds({Kind::Background, Kind::Down, Kind::Foreground}),
              (V{Kind::Background, Kind::Down, Kind::Foreground}))
        << "input between them keeps both";
    EXPECT_EQ(kinds({Kind::Foreground, Kind::Background}), (V{Kind::Foreground, Kind::Background}));
}

}  // namespace
}  // namespace eng::sdl
