// Two castles step by step: the sounds in order, the designs, the drags, the
// taps that must do nothing, completion and the return.
#include "Classes/GameGlobals.h"
#include "tests/sandcastle/SandRun.h"

#include <gtest/gtest.h>

namespace sand_test {
namespace {

// Compares whole names, so the space some of them have before the ending must be written too.
int count(const std::vector<std::string>& files, const std::string& file) {
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

// Keeps the order and the repeats of the wanted names and drops the rest, so effects that play
// between two voices do not disturb the comparison.
std::vector<std::string> pathOf(const std::vector<std::string>& played,
                                const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const auto& f : played) {
        if (std::find(wanted.begin(), wanted.end(), f) != wanted.end()) out.push_back(f);
    }
    return out;
}

// Needs a running scene, because the pointer is dereferenced without a check.
std::string runningLayer() {
    return eng::Director::sceneLayerName(*eng::director().getRunningScene());
}

TEST(SandCastle, TwoCastlesCompleteTheLevelAndReturnToItsPage) {
    SandRun run(9);
    run.buildCastle();
    run.untilStep(1, 3);  // castle 2 starts
    EXPECT_EQ(run.level().castle(), 2);
    run.buildCastle();

    const auto& played = run.playedEffects();
    // Each castle's pot is tapped twice, once to turn it and once to lift it: 2 for castle 1 and 1
    // for castle 2.
    EXPECT_EQ(count(played, "pot tap.mp3"), 3) << "pot 2's lift is silent";
    // Each castle takes two taps on the marker and three growth taps on the pot, so 2 x (2 + 3) =
    // 10.
    EXPECT_EQ(count(played, "heap tap.mp3"), 10);
    EXPECT_EQ(count(played, "bring the heap in the centre .mp3"), 2);
    // Two scoops for each of two castles make 4 digs, and likewise 4 deliveries to the pot.
    EXPECT_EQ(count(played, "shovel.mp3"), 4);
    EXPECT_EQ(count(played, "put in pot.mp3"), 4);
    // The voices of one castle in step order.
    std::vector<std::string> voices = {
        "dig the soil .mp3",   "put the soil in the pot.mp3", "put the pot up side down.mp3",
        "tap on the pot .mp3", "tap on the heap .mp3",        "let's make the castle again .mp3"};
    auto said = pathOf(played, voices);
    // Fatal, because taking the first seven below would run past the end of a shorter list.
    ASSERT_GE(said.size(), 7u);
    // Only castle 1 and the call to the next one are compared. The pot voice comes once for each
    // scoop, while the digging voice is heard once.
    EXPECT_EQ(std::vector<std::string>(said.begin(), said.begin() + 7),
              (std::vector<std::string>{
                  "dig the soil .mp3", "put the soil in the pot.mp3", "put the soil in the pot.mp3",
                  "put the pot up side down.mp3", "tap on the pot .mp3", "tap on the heap .mp3",
                  "let's make the castle again .mp3"}));

    run.wait(1.5);  // the third stage's clap and particle, then completion at 1.3 s
    auto done = run.events("particle");
    int castles = 0;
    for (const auto& e : done) castles += e["file"] == "Sand_Done_Particle.plist";
    EXPECT_EQ(castles, 2);
    EXPECT_EQ(count(played, "BABY clapping ani.mp3"), 2);
    // The run began with level 9 stored, so completion moves it on by one.
    EXPECT_EQ(run.storedLevelOnDisk(), 10);

    double completedAt = 0;
    for (const auto& e : run.events("particle")) {
        if (e["file"] == "Full_Screen_Particle.plist") completedAt = e["t"];
    }
    // A time of 0 means that the full-screen particle never came, and the 4 s measured from it
    // below would mean nothing.
    ASSERT_GT(completedAt, 0);
    run.waitUntil([] { return runningLayer() == "levelscreen"; }, 5,
                  "the return to the level screen");
    EXPECT_NEAR(run.now() - completedAt, 4.0, 0.05);
    EXPECT_FALSE(go_to_page1) << "the levels 7-11 page";
}

}  // namespace
}  // namespace sand_test

namespace sand_test {
namespace {

TEST(SandCastle, ALevelStoredBeyondStaysWhereItIs) {
    SandRun run(11);
    run.buildCastle();
    run.untilStep(1, 3);
    run.buildCastle();
    run.wait(1.5);
    // Completion would store 10, as it does from 9, but it must not lower a level that is already
    // further on.
    EXPECT_EQ(run.storedLevelOnDisk(), 11);
}

TEST(SandCastle, DesignsFollowTheDrawsAndNeverRepeat) {
    SandRun run(9);
    // Every forced draw is 2 (the baby's blinks may take some): design 2 mod 5 + 1 = 3.
    run.forceRandom(std::vector<unsigned>(12, 2));
    run.buildCastle();
    // The design is read after the whole castle is built, when the pot shows the last of its three
    // stage images, Send3.
    EXPECT_EQ(run.level().design(), 3);
    EXPECT_EQ(run.level().pot(1)->imageName(), "phase9_step3_Send3.png");
    run.untilStep(1, 3);
    // Castle 2: draws of the last design are drawn again until another comes.
    run.forceRandom({2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4});
    // A 2 gives design 3 again and is refused; a 4 gives 4 mod 5 + 1 = 5. Several of each are
    // queued because the blinks may use some up.
    run.buildCastle();
    EXPECT_EQ(run.level().design(), 5);
    EXPECT_EQ(run.level().pot(2)->imageName(), "phase9_step5_Send3.png");
}

TEST(SandCastle, TheStageImagesOfOneDesignShowInTurn) {
    SandRun run(9);
    // Fixes the design at 2 mod 5 + 1 = 3, so the image names can be written out below.
    run.forceRandom(std::vector<unsigned>(12, 2));
    run.readyToGrow();
    std::vector<std::string> shown;
    for (int stage = 0; stage < 3; ++stage) {
        run.untilStep(13);
        run.tapOn(run.level().pot(1));
        run.waitUntil([&] { return run.level().pot(1)->imageName().starts_with("phase9_step"); }, 2,
                      "a stage image");
        run.wait(0.05);
        shown.push_back(run.level().pot(1)->imageName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"phase9_step3_Send1.png", "phase9_step3_Send2.png",
                                               "phase9_step3_Send3.png"}));
}

}  // namespace
}  // namespace sand_test
