// The largest window the renderer draws, photographed on the care level (the
// level that drew outside the surface at 16384 a side).
#include "Classes/Care_View.h"
#include "app/Options.h"
#include "engine/sdl/RendererLimits.h"
#include "tests/harness/LevelRun.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowLimit, EachSideIsAcceptedUpToTheRendererLimitAndRefusedBeyond) {
    struct Case {
        const char* size;
        bool accepted;
    };
    const Case cases[] = {{"8192x8192", true},  {"1x8192", true},      {"8193x8192", false},
                          {"1024x8193", false}, {"1024x16384", false}, {"16384x16384", false}};
    for (const Case& c : cases) {
        auto parsed = app::parseOptions({"--window", c.size});
        EXPECT_EQ(std::holds_alternative<app::Options>(parsed), c.accepted) << c.size;
    }
}

TEST(WindowLimit, TheLargestAcceptedWindowPhotographsTheCareLevel) {
    if (!harness::hasGeneratedPack()) GTEST_SKIP() << "no generated asset pack";
    auto parsed = app::parseOptions({"--window", "8192x8192"});
    ASSERT_TRUE(std::holds_alternative<app::Options>(parsed));
    harness::LevelOptions options;
    options.window = std::get<app::Options>(parsed).window;
    options.storedLevel = 3;
    harness::LevelRun<Care_View> run(3, options);
    run.waitUntil([&] { return run.touchesOn(); }, 10, "the level takes touches");
    run.wait(1);
    ASSERT_TRUE(run.screenshot(harness::screenshotPath("care_largest_window.png")));
    eng::Size window = options.window;
    EXPECT_EQ(window, eng::Size(eng::sdl::kMaxSurfaceSide, eng::sdl::kMaxSurfaceSide));
    // The backdrop covers the frame: its middle is not the clear colour.
    EXPECT_NE(run.pixelAt({384, 512}), (eng::Color4B{0, 0, 0, 255}));
}

}  // namespace
