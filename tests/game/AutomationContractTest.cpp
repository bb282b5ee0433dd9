// What a script's input commands deliver to the touch dispatcher, frame by
// frame, and what a dump says about a sprite whose image changes: the outside
// tools that drive the game depend on both exactly.
#include "GameRun.h"
#include "app/SceneDump.h"
#include "app/ScriptRunner.h"
#include "engine/actions/Animate.h"
#include "engine/core/Clock.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

#include <climits>
#include <sstream>

namespace {

// One touch event as the recorder received it; a test reads the list in order of arrival.
struct Seen {
    std::string phase;
    int finger;
    eng::Vec2 at;
    double time;  // game time when it arrived
};

// Claims every touch without swallowing it, so the game still sees them too.
class TouchRecorder : public eng::TargetedTouchHandler {
public:
    std::vector<Seen> seen;
    // The comma runs note() first and then gives true, which claims the touch so that its later
    // moves and its end come here too.
    bool onTouchBegan(eng::Touch* t) override { return note("began", t), true; }
    void onTouchMoved(eng::Touch* t) override { note("moved", t); }
    void onTouchEnded(eng::Touch* t) override { note("ended", t); }
    void onTouchCancelled(eng::Touch* t) override { note("cancelled", t); }

private:
    // Copies the finger, place and clock at the moment of delivery, so a later move of the same
    // touch cannot change an earlier entry.
    void note(const char* phase, const eng::Touch* t) {
        seen.push_back({phase, t->id, t->location(), eng::clock().now()});
    }
};

class AutomationContract : public GameRun {
protected:
    // Each test calls this itself, because the window size differs between tests. No handler can
    // have a lower priority number than INT_MIN, and the false leaves the touch to the game's own
    // handlers.
    void start(eng::Size window) {
        launch(window);
        eng::director().touchDispatcher().addTargetedHandler(&recorder_, INT_MIN, false);
    }
    // The dispatcher holds the address of a member of this fixture, so the recorder is taken out
    // before the base class ends the game.
    void TearDown() override {
        eng::director().touchDispatcher().removeTargetedHandler(&recorder_);
        GameRun::TearDown();
    }
    // Turns each event into text such as "moved 3", without place or time, so a test can compare
    // the whole order in one check.
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const Seen& s : recorder_.seen)
            out.push_back(s.phase + " " + std::to_string(s.finger));
        return out;
    }
    void checkDrag(eng::Size window, eng::Vec2 scale, float seconds);
    TouchRecorder recorder_;
};

// Seconds in one game frame, about 0.01667; event times are checked as multiples of it.
constexpr double kFrame = 1.0 / 60.0;

void expectNear(eng::Vec2 actual, eng::Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// A drag in a window of `window` points, where design points scale by `scale`.
void AutomationContract::checkDrag(eng::Size window, eng::Vec2 scale, float seconds) {
    start(window);
    const eng::Vec2 from{100, 200}, to{400, 800};
    // Read before the script runs, because running it moves the game clock on.
    double before = eng::clock().now();
    std::ostringstream line;
    line << "drag " << from.x << ' ' << from.y << ' ' << to.x << ' ' << to.y << ' ' << seconds;
    run(line.str());

    // The count comes from the runner's own conversion of seconds to frames. The down and the up
    // add two events, so six moves make eight. This must be an ASSERT: front(), back() and the
    // indexing below need the list to have that length.
    long long moves = app::ScriptRunner::framesFor(seconds);
    ASSERT_EQ(recorder_.seen.size(), static_cast<std::size_t>(moves + 2));
    EXPECT_EQ(recorder_.seen.front().phase, "began");
    EXPECT_EQ(recorder_.seen.back().phase, "ended");
    // With a scale of 0.5 the design point 100, 200 is expected at 50, 100.
    auto screen = [&](eng::Vec2 p) { return eng::Vec2{p.x * scale.x, p.y * scale.y}; };
    expectNear(recorder_.seen.front().at, screen(from), "down at the first point");
    expectNear(recorder_.seen.back().at, screen(to), "up at the second point");
    // Index 0 is the down, so move i sits at index i. The fraction t runs from 1/moves up to 1, so
    // the last move already reaches the second point and the up repeats it. With six moves, move 3
    // has t = 0.5 and lies at 250, 500 before scaling.
    for (long long i = 1; i <= moves; ++i) {
        const Seen& move = recorder_.seen[static_cast<std::size_t>(i)];
        EXPECT_EQ(move.phase, "moved") << i;
        float t = static_cast<float>(i) / static_cast<float>(moves);
        expectNear(move.at, screen(from + (to - from) * t), "move " + std::to_string(i));
    }
    // One event per frame: the down comes at the starting time, the up moves + 1 frames later.
    for (std::size_t i = 0; i < recorder_.seen.size(); ++i) {
        EXPECT_NEAR(recorder_.seen[i].time, before + static_cast<double>(i) * kFrame, 1e-4)
            << "event " << i << " arrives at the start of its own frame";
    }
    EXPECT_NEAR(eng::clock().now(), before + static_cast<double>(moves + 2) * kFrame, 1e-4)
        << "a frame passes after the up too";
}

TEST_F(AutomationContract, DragMovesOncePerFrameAlongTheLineAndEndsAtTheSecondPoint) {
    // Here a design point equals a window point, so the recorded places are the script's own
    // numbers.
    checkDrag({768, 1024}, {1, 1}, 0.1f);
}

TEST_F(AutomationContract, DragPointsAreDesignPointsScaledToTheWindow) {
    // The window is half as wide and half as high, so the drag written as ending at 400, 800 must
    // arrive at 200, 400.
    checkDrag({384, 512}, {0.5f, 0.5f}, 0.25f);
}

TEST_F(AutomationContract, TapIsDownThenUpOneFrameApart) {
    start({768, 1024});
    run("tap 300 400");
    ASSERT_EQ(phases(), (std::vector<std::string>{"began 0", "ended 0"}));
    expectNear(recorder_.seen[0].at, {300, 400}, "down");
    expectNear(recorder_.seen[1].at, {300, 400}, "up");
    EXPECT_NEAR(recorder_.seen[1].time - recorder_.seen[0].time, kFrame, 1e-4);
}

TEST_F(AutomationContract, BackgroundCancelsEveryHeldTouchFirst) {
    start({768, 1024});
    // Finger 0 has rested and finger 3 has moved when the background comes, so both kinds of held
    // touch are cancelled. The up for finger 3 then adds no sixth event.
    run("down 100 100 0\ndown 200 200 3\nmove 220 210 3\nbackground\nup 220 210 3\nforeground");
    EXPECT_EQ(phases(), (std::vector<std::string>{"began 0", "began 3", "moved 3", "cancelled 0",
                                                  "cancelled 3"}))
        << "the up after background finds nothing held";
    EXPECT_TRUE(eng::director().touchDispatcher().heldFingers().empty());
}

TEST_F(AutomationContract, CancelEndsOnlyTheNamedFinger) {
    start({768, 1024});
    // Finger 1 stays down through the cancel, and its later up must still arrive as a normal end.
    run("down 100 100 1\ndown 200 200 2\ncancel 200 200 2\nup 100 100 1");
    EXPECT_EQ(phases(), (std::vector<std::string>{"began 1", "began 2", "cancelled 2", "ended 1"}));
}

TEST_F(AutomationContract, AHeldTouchLeavingTheWindowEndsAtItsEdge) {
    start({768, 1024});
    // Finger 0 goes past both edges, so 900, 1100 is held to 768, 1024. Finger 1 goes down outside
    // the window, so even its up at 300, 300, well inside, delivers nothing.
    run("down 700 500\nmove 900 1100\nup 900 1100\ndown 800 -5 1\nup 300 300 1");
    ASSERT_EQ(phases(), (std::vector<std::string>{"began 0", "moved 0", "ended 0"}))
        << "a touch that begins off the window never exists";
    expectNear(recorder_.seen[1].at, {768, 1024}, "the move, on the corner");
    expectNear(recorder_.seen[2].at, {768, 1024}, "the end, on the corner");
    EXPECT_TRUE(eng::director().touchDispatcher().heldFingers().empty());
}

// The first node of a fresh dump showing `image`; null when none does.
eng::Json dumpedWithImage(const std::string& image) {
    // Walks the tree with a stack. The node pushed last is taken first, so among siblings the
    // later one is looked at first; an image should appear once if a test cares which node it
    // gets.
    std::vector<eng::Json> pending{app::dumpRunningScene()["scene"]};
    while (!pending.empty()) {
        eng::Json node = std::move(pending.back());
        pending.pop_back();
        if (node["image"] == image) return node;
        for (eng::Json& child : node["children"]) pending.push_back(std::move(child));
    }
    return nullptr;
}

TEST_F(AutomationContract, DumpNamesTheImageShownNowAndTheBoxInWorldPoints) {
    start({768, 1024});
    allow("dump-");   // made-up images, placeholders on purpose
    run("wait 1.1");  // past the splash, onto the title screen that stays
    eng::Scene* scene = eng::director().getRunningScene();
    ASSERT_NE(scene, nullptr);
    // The holder has its own position and scale, so a box given in the parent's space would differ
    // from one in world points.
    auto holder = eng::Node::create();
    holder->setPosition({100, 50});
    holder->setScale(2);
    auto sprite = eng::Sprite::create("dump-a.png");
    sprite->setPosition({10, 20});
    holder->addChild(sprite);
    scene->addChild(holder, 5000);

    eng::Json shown = dumpedWithImage("dump-a.png");
    ASSERT_FALSE(shown.is_null());
    // The size is asked of the sprite, since the image is made up and the test has no fixed number
    // for it.
    eng::Size size = sprite->getContentSize();
    EXPECT_EQ(shown["pos"], eng::Json::array({10.0, 20.0})) << "in the parent's space";
    const eng::Json& box = shown["box"];
    // The sprite's centre lies at 100 + 2 * 10 = 120 across and 50 + 2 * 20 = 90 up. The box
    // starts half the doubled size before that: a sprite 40 wide would give a left edge of 80 and
    // a width of 80.
    EXPECT_NEAR(box[0].get<double>(), 100 + 2 * (10 - size.width / 2), 1e-3);
    EXPECT_NEAR(box[1].get<double>(), 50 + 2 * (20 - size.height / 2), 1e-3);
    EXPECT_NEAR(box[2].get<double>(), 2 * size.width, 1e-3);
    EXPECT_NEAR(box[3].get<double>(), 2 * size.height, 1e-3);

    sprite->setTexture("dump-b.png");
    EXPECT_TRUE(dumpedWithImage("dump-a.png").is_null());
    ASSERT_FALSE(dumpedWithImage("dump-b.png").is_null()) << "a texture swap shows at once";

    // Two frames of half a second each. The waits below add up to 0.2, 0.8 and 1.3 seconds: inside
    // the first frame, inside the second, and past the end.
    eng::Animation frames{{"dump-c.png", "dump-d.png"}, 0.5f, false};
    sprite->runAction(eng::Animate::create(frames));
    run("wait 0.2");
    eng::Json first = dumpedWithImage("dump-c.png");
    ASSERT_FALSE(first.is_null()) << "the first frame shows";
    EXPECT_EQ(first["actions"], 1);
    run("wait 0.6");
    EXPECT_FALSE(dumpedWithImage("dump-d.png").is_null()) << "the second frame shows";
    run("wait 0.5");
    eng::Json last = dumpedWithImage("dump-d.png");
    ASSERT_FALSE(last.is_null()) << "the animation ends on its last frame";
    // The finished action is no longer counted, while the image it set last stays.
    EXPECT_EQ(last["actions"], 0);
}

}  // namespace
