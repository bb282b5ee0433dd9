#include "app/Script.h"
#include "app/ScriptLines.h"
#include "app/ScriptRunner.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <cmath>

namespace app {
namespace {

long long framesOf(const std::vector<std::string>& lines) {
    long long frames = 0;
    for (const std::string& line : lines) {
        ParsedLine parsed = parseScriptLine(line);
        EXPECT_TRUE(parsed.ok && parsed.command) << line;
        if (!parsed.command) continue;
        frames += ScriptRunner::framesFor(std::get<cmd::Wait>(*parsed.command).seconds);
    }
    return frames;
}

TEST(WaitLines, StepExactlyTheFramesInTheShortestSpelling) {
    struct Case {
        std::uint64_t frames;
        std::vector<std::string> lines;  // empty: only the count is checked
    };
    const Case cases[] = {
        {0, {}},
        {1, {"wait 0.016667"}},
        {2, {"wait 0.03333"}},
        {30, {"wait 0.5"}},
        {60, {"wait 1"}},
        {61, {"wait 1.016667"}},
        {390, {"wait 6.5"}},
        {60 * 60 * 60, {"wait 3600"}},
        {60 * 60 * 60 + 1, {"wait 3600", "wait 0.016667"}},
        {3 * 60 * 60 * 60 + 7, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = waitLines(c.frames);
        EXPECT_EQ(framesOf(lines), static_cast<long long>(c.frames)) << c.frames;
        if (!c.lines.empty() || c.frames == 0) {
            EXPECT_EQ(lines, c.lines) << c.frames;
        }
    }
}

TEST(WaitLines, EveryCountUpToAnHourReadsBackExactly) {
    // From about 17 minutes on, float seconds are coarser than six decimals for some counts.
    for (std::uint64_t frames = 1; frames <= 60 * 60 * 60; ++frames) {
        std::vector<std::string> lines = waitLines(frames);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(framesOf(lines), static_cast<long long>(frames)) << lines[0];
    }
}

// The first product above design * factor that a larger design float gives.
float nextProduct(float design, float factor) {
    float product = design * factor;
    float next = design;
    while (next * factor == product) next = std::nextafter(next, INFINITY);
    return next * factor;
}

// Window sizes whose factors are not 1, and points of the kinds a window delivers: whole
// window units, units of a scaled-down window, fractions of the width from a touch screen.
TEST(DesignPoints, ConvertBackToTheScreenPointTheWindowDelivered) {
    for (eng::Size window : {eng::Size{768, 1024}, eng::Size{720, 1280}, eng::Size{360, 640},
                             eng::Size{1080, 1920}, eng::Size{1024, 768}, eng::Size{333, 777}}) {
        eng::director().setWinSize(window);
        eng::DesignFactors f = eng::designFactors(window);
        for (int i = 0; i <= 4000; ++i) {
            for (float screen : {static_cast<float>(i % 1000), static_cast<float>(i) / 0.75f,
                                 (static_cast<float>(i) / 4000.0f) * window.width}) {
                eng::Vec2 design = eng::designOf({screen, screen});
                eng::Vec2 back = eng::designPoint(design);
                // Never past the point, and every larger design float lands on it or past it:
                // the nearest from below, so the point itself wherever a design point reaches it.
                ASSERT_LE(back.x, screen);
                ASSERT_LE(back.y, screen);
                ASSERT_GT(nextProduct(design.x, f.fx), screen);
                ASSERT_GT(nextProduct(design.y, f.fy), screen);

                // What a recording writes reads back to the same design point's screen point.
                std::string line =
                    "down " + coordinateText(design.x, f.fx) + " " + coordinateText(design.y, f.fy);
                ParsedLine parsed = parseScriptLine(line);
                ASSERT_TRUE(parsed.command) << line;
                eng::Vec2 read = std::get<cmd::Touch>(*parsed.command).point;
                ASSERT_EQ(eng::designPoint(read).x, back.x) << line;
                ASSERT_EQ(eng::designPoint(read).y, back.y) << line;
            }
        }
    }
    eng::director().reset();
}

TEST(DesignPoints, ShortSpellingsWhereTheyReadBack) {
    struct Case {
        float design, factor;
        const char* text;
    };
    const Case cases[] = {
        {100, 1, "100"},
        {384.5f, 1, "384.5"},
        {0, 0.9375f, "0"},
        {420.25f, 0.46875f, "420.25"},
        {100.0f / 3, 1.25f, "33.333332"},  // the short decimals all land elsewhere
    };
    for (const Case& c : cases) EXPECT_EQ(coordinateText(c.design, c.factor), c.text) << c.text;
}

}  // namespace
}  // namespace app
