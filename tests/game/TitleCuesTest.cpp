/*
 * Checks which animation and sounds the title screen's Random_Expression starts for a given draw,
 * and that a new cue does not leave an old loop running. The draw is forced either right before a
 * direct call or by a script that then waits for the screen to make the call itself. The recording
 * sound backend tells what is audible now, while the trace keeps the history of animation events.
 */
#include "Classes/Mainscreen.h"
#include "GameRun.h"
#include "engine/core/Random.h"
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>

namespace {

using TitleCues = GameRun;

// Ids of the audible effects playing `file`.
std::vector<unsigned> playing(const eng::RecordingSoundBackend& sound, const std::string& file) {
    std::vector<unsigned> ids = sound.playingEffects();
    std::erase_if(ids, [&](unsigned id) { return sound.effectFile(id) != file; });
    return ids;
}

// Forces the draw of the next Random_Expression and runs it at once.
void expression(Mainscreen& title, unsigned draw) {
    // The forced value and the call belong together: no frame runs between them in which another
    // draw could use the value up.
    eng::random().force(draw);
    title.Random_Expression();
}

TEST_F(TitleCues, ALoopingCueThatIsReplacedIsStoppedFirst) {
    struct Case {
        const char* what;
        unsigned second;
        bool secondLoops;
    };
    launch();
    // The screen is up by now, but its own first expression, due 5 s after the build, is still to
    // come, so the draws seen below are the test's.
    run("wait 1.5");
    auto* title = running<Mainscreen>();
    ASSERT_NE(title, nullptr);
    for (Case c :
         {Case{"happy idle loop twice", 5, true}, Case{"loop, then the one-shot", 4, false}}) {
        expression(*title, 5);
        std::vector<unsigned> firstLoop = playing(*sound_, "happy idle 1.mp3");
        ASSERT_EQ(firstLoop.size(), 1u) << c.what;
        EXPECT_TRUE(sound_->isEffectLooped(firstLoop[0])) << c.what;

        expression(*title, c.second);
        std::vector<unsigned> now = playing(*sound_, "happy idle 1.mp3");
        ASSERT_EQ(now.size(), 1u) << c.what << ": only the newer cue plays";
        // Both cues play the same file, so only the id tells the newer one from the older.
        EXPECT_NE(now[0], firstLoop[0]) << c.what;
        EXPECT_EQ(sound_->isEffectLooped(now[0]), c.secondLoops) << c.what;
        expression(*title, 1);  // stops the happy idle cue before the next case
    }
}

TEST_F(TitleCues, ExpressionDrawPicksTheAnimationAndItsSounds) {
    struct Case {
        unsigned draw;
        const char* animation;
        const char* sound;  // started by the draw; null for none
        bool eyeRollAudible;
    };
    const Case cases[] = {
        {0, "clapping_ani", "BABY clapping ani.mp3", false},
        {1, "eyeball_rotation_happy", nullptr, true},
        {2, "final_happy", "final happy.mp3", false},
        {3, "final_happy_eyeblink", "final happy.mp3", false},
        {4, "happy_idle", "happy idle 1.mp3", false},
        {5, "happy_idle_eyeblink", "happy idle 1.mp3", false},
    };
    launch();
    run("wait 1.5");
    auto* title = running<Mainscreen>();
    ASSERT_NE(title, nullptr);
    for (const Case& c : cases) {
        // Trace and play counts run on from the launch, so each draw is measured against the
        // counts just before it. Draws 2 and 3 share one sound file, as do 4 and 5.
        std::size_t before = trace_.events("anim").size();
        int plays = c.sound ? effectPlays(c.sound) : 0;
        expression(*title, c.draw);
        auto anim = trace_.events("anim");
        ASSERT_GT(anim.size(), before);
        EXPECT_EQ(anim.back()["op"], "set") << c.draw;
        EXPECT_EQ(anim.back()["name"], c.animation) << c.draw;
        EXPECT_EQ(anim.back()["loop"], true) << c.draw;
        if (c.sound) {
            EXPECT_EQ(effectPlays(c.sound), plays + 1) << c.draw;
        }
        // Checked after every draw: 1 must make the eye roll audible, and 2 must find it silent
        // again.
        EXPECT_EQ(playing(*sound_, "eyeball_rotation_happy.mp3").size(), c.eyeRollAudible ? 1u : 0u)
            << c.draw;
    }
}

TEST_F(TitleCues, AScriptForcedDrawReachesTheNextExpressionWhileTheNotesPlay) {
    launch();
    run("wait 1.5");  // the title screen is up; its music notes emit every frame
    std::size_t before = trace_.events("anim").size();
    // The build lies within the first 1.5 s, so 5 s more reach the first expression. The forced 3
    // has to last until then.
    run("random 3\nwait 5");  // the first Random_Expression comes 5 s after the build
    auto anim = trace_.events("anim");
    std::vector<std::string> sets;
    for (std::size_t i = before; i < anim.size(); ++i) {
        // Sets of the name "NULL" are left out, so exactly one real animation may have been set.
        if (anim[i]["op"] == "set" && anim[i]["name"] != "NULL") sets.push_back(anim[i]["name"]);
    }
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0], "final_happy_eyeblink");
}

}  // namespace
