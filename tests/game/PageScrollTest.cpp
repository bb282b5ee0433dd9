/*
 * Drives a PageScrollLayer with scripted touches inside a full runtime and checks where it comes
 * to rest. start() resets and sizes the director, installs the recording audio, then makes the
 * app, the runtime and the script runner, each of the last two referring to the one before. run()
 * parses a script and plays all of it, so an expectation after it sees the state left by the last
 * command. The layer's results are also read from the globals level_count and Which_Page.
 */
#include "Classes/GameGlobals.h"
#include "Classes/PageScrollLayer.h"
#include "app/ScriptRunner.h"
#include "engine/audio/RecordingSoundBackend.h"
#include "engine/core/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// Runs one scene: a plain layer holding a scroll layer of `pages` empty pages.
class ScrollApp : public eng::Application {
public:
    ScrollApp(int pages, eng::Rect touchRect) : pages_(pages), touchRect_(touchRect) {}

    bool applicationDidFinishLaunching() override {
        std::vector<eng::Ptr<eng::Layer>> pages;
        for (int i = 0; i < pages_; ++i) pages.push_back(eng::Layer::create());
        auto holder = eng::Layer::create();
        auto scroll = PageScrollLayer::create(pages, 0, touchRect_);
        scroll_ = scroll.get();
        holder->addChild(scroll);
        auto scene = eng::Scene::create();
        scene->addChild(holder);
        eng::director().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    // Not owned, and null until applicationDidFinishLaunching has run; the node tree built there
    // keeps the layer alive.
    PageScrollLayer* scroll_ = nullptr;

private:
    int pages_;
    eng::Rect touchRect_;
};

class PageScroll : public testing::Test {
protected:
    void start(eng::Size window, int pages, eng::Rect touchRect) {
        eng::log::setQuiet(true);
        eng::director().reset();
        // The size must be set before runtime_->start() builds the scene: the page height follows
        // the window, 1280 for a 720 x 1280 one.
        eng::director().setWinSize(window);
        sound_ = &eng::useRecordingAudio();
        app_ = std::make_unique<ScrollApp>(pages, touchRect);
        runtime_ = std::make_unique<eng::Runtime>(*app_);
        // The comma expression steps one frame and then yields true. The other two hooks are
        // stubs: one answers true for any string, the other does nothing.
        runner_ = std::make_unique<app::ScriptRunner>(
            *runtime_, app::ScriptRunner::Hooks{[this] { return runtime_->stepFrame(), true; },
                                                [](const std::string&) { return true; }, [] {}});
        ASSERT_TRUE(runtime_->start());
    }
    // Runs before the fixture's members are destroyed, so the director is reset while the app and
    // the runtime still exist.
    void TearDown() override { eng::director().reset(); }

    void run(const std::string& script) {
        std::istringstream in(script);
        app::ParsedScript parsed = app::parseScript(in);
        // A script with a parse error stops here, before any of its commands is played.
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        runner_->runAll(parsed.commands);
    }
    int scrollSounds() const {
        const auto& played = sound_->playedEffectFiles();
        return static_cast<int>(std::count(played.begin(), played.end(), "scroll.mp3"));
    }
    PageScrollLayer& scroll() { return *app_->scroll_; }

    eng::RecordingSoundBackend* sound_ = nullptr;
    // Declared in order of dependence. Members are destroyed in reverse, so the runner goes before
    // the runtime it refers to, and the runtime before the app.
    std::unique_ptr<ScrollApp> app_;
    std::unique_ptr<eng::Runtime> runtime_;
    std::unique_ptr<app::ScriptRunner> runner_;
};

// Window 720 x 1280: page height 1280, so a swipe must be longer than 182 points.
// The drags are given in screen points and turned into design points (fx 0.9375, fy 1.25).
TEST_F(PageScroll, ReleaseSettlesOnTheNeighbourOrSpringsBack) {
    // No page in these cases has this number, so a level_count still at 99 shows that the release
    // did not write it.
    constexpr int kUnchanged = 99;
    struct Case {
        const char* what;
        int startPage;
        float fromY, toY;  // screen points
        int page;          // settled on afterwards
        int levelCount;    // kUnchanged: not written
    };
    const Case cases[] = {
        {"down 180 springs back", 1, 600, 420, 1, kUnchanged},
        {"down 190 turns to the next page", 1, 600, 410, 2, 2},
        {"down 190 on the last page springs back", 3, 600, 410, 3, kUnchanged},
        {"up 190 on page 1 springs back", 1, 400, 590, 1, kUnchanged},
        {"up 190 returns to the previous page", 2, 400, 590, 1, 1},
        {"up 180 springs back", 2, 400, 580, 2, kUnchanged},
        {"a tap springs back", 2, 500, 500, 2, kUnchanged},
        {"an end outside the touch rectangle springs back", 2, 1000, 1250, 2, kUnchanged},
    };
    // The rectangle ends at 1200, 80 points short of the window. The last case moves 250 points,
    // enough to turn a page, but ends at 1250 and so must spring back.
    start({720, 1280}, 3, eng::Rect(0, 0, 720, 1200));
    ASSERT_EQ(scroll().pageHeight(), 1280);
    for (const Case& c : cases) {
        scroll().moveToPage(c.startPage);
        run("wait 0.5");
        // The marker and the sound count are set only after moveToPage has settled, so that just
        // the drag is measured.
        level_count = kUnchanged;
        int soundsBefore = scrollSounds();
        std::ostringstream drag;
        // Dividing by 1.25 turns screen points into the script's design points: 600 to 410 becomes
        // 480 to 328, which the window scales back to a swipe of 190.
        drag << "drag 300 " << c.fromY / 1.25f << " 300 " << c.toY / 1.25f << " 0.2\nwait 0.5\n";
        run(drag.str());
        EXPECT_EQ(scroll().currentPage(), c.page) << c.what;
        // Page 1 rests at 0 and each further page one height lower, so page 3 gives 1280 * (1 - 3)
        // = -2560.
        EXPECT_FLOAT_EQ(scroll().getPositionY(), 1280.0f * static_cast<float>(1 - c.page))
            << c.what;
        EXPECT_EQ(level_count, c.levelCount) << c.what;
        EXPECT_EQ(scrollSounds() - soundsBefore, c.page != c.startPage ? 1 : 0) << c.what;
    }
}

TEST_F(PageScroll, PagesFollowTheFingerWhileDragging) {
    start({720, 1280}, 2, eng::Rect(0, 0, 720, 1280));
    run("down 300 400\nmove 300 360\n");
    EXPECT_FLOAT_EQ(scroll().getPositionY(), -50.0f);  // 40 design points down at fy 1.25
    EXPECT_EQ(Which_Page, 2) << "anywhere but at rest on page 1 reads as page 2";
    // The finger is still down from the first script. The 50 points moved are under the 182
    // needed, so lifting it springs back to page 1.
    run("up 300 360\nwait 0.5");
    EXPECT_FLOAT_EQ(scroll().getPositionY(), 0.0f);
    EXPECT_EQ(Which_Page, 1);
}

TEST_F(PageScroll, ACancelledSwipeSettlesLikeALiftedOne) {
    start({720, 1280}, 2, eng::Rect(0, 0, 720, 1280));
    // (480 - 320) * 1.25 = 200 is past the limit of 182, so the page must turn although the finger
    // is never lifted.
    run("down 300 480\nmove 300 400\nmove 300 320\ncancel 300 320\nwait 0.5");  // 200 points down
    EXPECT_EQ(scroll().currentPage(), 2);
    EXPECT_FLOAT_EQ(scroll().getPositionY(), -1280.0f);
}

TEST_F(PageScroll, SmallWindowNumbersEveryRestingPageAndZeroInBetween) {
    start({320, 480}, 2, eng::Rect(0, 0, 320, 480));
    scroll().moveToPage(2);
    // 0.1 s ends in the middle of the move, where this window reads 0; the next 0.5 s bring it to
    // rest.
    run("wait 0.1");
    EXPECT_EQ(Which_Page, 0) << "moving between pages";
    run("wait 0.5");
    EXPECT_FLOAT_EQ(scroll().getPositionY(), -480.0f);
    EXPECT_EQ(Which_Page, 2);
    scroll().moveToPage(1);
    run("wait 0.5");
    EXPECT_EQ(Which_Page, 1);
}

}  // namespace
