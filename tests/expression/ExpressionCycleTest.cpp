// The shared expression cycle: the eye-roll decision under its three rules,
// the baby's own sounds and the one-baby-shown helper.
#include "Classes/ExpressionCycle.h"

#include "engine/audio/RecordingSoundBackend.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DecisionCase {
    const char* name;
    EyeRollRule rule;
    int k, counter, lastPick;
    EyeRollDecision expected;
};

TEST(EyeRollDecision, OneDecisionUnderEachRule) {
    using R = EyeRollRule;
    const DecisionCase cases[] = {
        {"k 2 rolls", R::CompareOnRoll, 2, 0, 0, {true, 1, 2}},
        {"counter 2 rolls, counter may reach 3", R::CompareOnRoll, 3, 2, 1, {true, 3, 3}},
        {"neither: blink keeps the last pick", R::CompareOnRoll, 1, 0, 3, {false, 1, 3}},
        {"blink wraps the counter above 2", R::CompareOnRoll, 1, 2, 1, {false, 0, 1}},
        {"k 2 equal to the last roll blinks", R::CompareOnRoll, 2, 1, 2, {false, 2, 2}},
        {"always: a blink takes the pick", R::CompareAlways, 3, 0, 1, {false, 1, 3}},
        {"always: k 2 after a blink on 2 blinks", R::CompareAlways, 2, 1, 2, {false, 2, 2}},
        {"always: counter 2 rolls on a new pick", R::CompareAlways, 1, 2, 3, {true, 3, 1}},
        {"always: blink wraps", R::CompareAlways, 3, 2, 3, {false, 0, 3}},
        {"none: k 2 rolls again", R::None, 2, 0, 2, {true, 1, 2}},
        {"none: counter 2 rolls on any k", R::None, 1, 2, 1, {true, 3, 1}},
        {"none: neither, pick untouched", R::None, 3, 1, 0, {false, 2, 0}},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EyeRollDecision d = decideEyeRoll(c.k, c.counter, c.lastPick, c.rule);
        EXPECT_EQ(d.roll, c.expected.roll);
        EXPECT_EQ(d.counter, c.expected.counter);
        EXPECT_EQ(d.lastPick, c.expected.lastPick);
    }
}

enum class Mood { Happy, Sad };
struct Step {
    Mood mood;
    int k;
};
struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    // One letter per step: R roll, B blink; one string per rule.
    const char* compareOnRoll;
    const char* compareAlways;
    const char* none;
};

// Runs the decisions on one record as a level would, the eye-roll step
// setting the counter back to 0 after each roll.
std::string run(const std::vector<Step>& steps, EyeRollRule rule) {
    ExpressionCycle cycle;
    std::string out;
    for (const Step& s : steps) {
        const bool roll =
            s.mood == Mood::Happy ? cycle.decideHappy(s.k, rule) : cycle.decideSad(s.k, rule);
        if (roll) cycle.pickCounter = 0;
        out += roll ? 'R' : 'B';
    }
    return out;
}

TEST(EyeRollDecision, SequencesOnOneRecordUnderEachRule) {
    const Mood H = Mood::Happy, S = Mood::Sad;
    const SequenceCase cases[] = {
        {"k 2 twice in a happy cycle", {{H, 2}, {H, 2}}, "RB", "RB", "RR"},
        // Two blinks bring the counter to 2; k then equals the pick of the last roll (1)
        // but not that of the last decision (3).
        {"counter 2 with k equal to the last roll",
         {{H, 3}, {H, 3}, {H, 1}, {H, 3}, {H, 3}, {H, 1}},
         "BBRBBB",
         "BBRBBR",
         "BBRBBR"},
        // The sad cycle's own last pick is not the happy one; the counter is shared, so a
        // happy blink and a sad blink together make the next decision an eye roll.
        {"the two last picks apart, one counter",
         {{H, 2}, {S, 2}, {H, 1}, {S, 3}, {H, 1}},
         "RRBBR",
         "RRBBB",
         "RRBBR"},
        {"a sad blink does not reset the happy pick",
         {{H, 2}, {S, 1}, {S, 3}, {H, 2}},
         "RBBB",
         "RBBB",
         "RBBR"},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.steps, EyeRollRule::CompareOnRoll), c.compareOnRoll);
        EXPECT_EQ(run(c.steps, EyeRollRule::CompareAlways), c.compareAlways);
        EXPECT_EQ(run(c.steps, EyeRollRule::None), c.none);
    }
}

TEST(ExpressionCycle, StartsWokenWithNothingElseSet) {
    const ExpressionCycle cycle;
    EXPECT_TRUE(cycle.woken);
    EXPECT_FALSE(cycle.longIdleArmed || cycle.sadMode || cycle.clapping);
    EXPECT_EQ(cycle.pickCounter + cycle.lastHappyPick + cycle.lastSadPick, 0);
    for (unsigned id : cycle.characterSounds) EXPECT_EQ(id, 0u);
}

TEST(ExpressionCycle, DrawPickMapsOneDrawToOneToThree) {
    const unsigned draws[] = {0, 1, 2, 3, 7, 4294967295u};
    const int picks[] = {1, 2, 3, 1, 2, 1};
    for (unsigned d : draws) eng::random().force(d);
    for (int expected : picks) EXPECT_EQ(ExpressionCycle::drawPick(), expected);
    // Exactly one draw each: the next forced value is still waiting.
    eng::random().force(5);
    EXPECT_EQ(eng::random().next(), 5u);
}

class CharacterSounds : public ::testing::Test {
protected:
    void SetUp() override { sound = &eng::useRecordingAudio(); }
    void TearDown() override { eng::setAudioBackend(nullptr); }

    std::vector<std::string> playing() const {
        std::vector<std::string> files;
        for (unsigned id : sound->playingEffects()) files.push_back(sound->effectFile(id));
        return files;
    }

    eng::RecordingSoundBackend* sound = nullptr;
};

TEST_F(CharacterSounds, StopEndsOnlyTheBabysOwnSounds) {
    ExpressionCycle cycle;
    eng::audio().playEffect("nice gift .mp3");
    cycle.playCharacterSound(CharacterSound::Clap, "BABY clapping ani.mp3", true);
    cycle.playCharacterSound(CharacterSound::ClapSmile, "BABY clapping AMILE ani.mp3", true);
    eng::audio().playEffect("particle.mp3");
    cycle.playCharacterSound(CharacterSound::LongCry, "crying ani.mp3", true);
    ASSERT_EQ(playing().size(), 5u);
    EXPECT_TRUE(sound->isEffectLooped(cycle.characterSounds[int(CharacterSound::Clap)]));

    cycle.stopCharacterSounds();
    EXPECT_EQ(playing(), (std::vector<std::string>{"nice gift .mp3", "particle.mp3"}));

    // The ids are spent: a later stop leaves sounds started since alone.
    eng::audio().playEffect("raper open.mp3");
    cycle.stopCharacterSounds();
    EXPECT_EQ(playing().size(), 3u);
}

TEST_F(CharacterSounds, ASoundStartedAgainUnderItsNameReplacesTheOldOne) {
    // Otherwise the first loop would lose its id and nothing could stop it.
    ExpressionCycle cycle;
    cycle.playCharacterSound(CharacterSound::HappyRoll, "eyeball_rotation_happy.mp3", true);
    cycle.playCharacterSound(CharacterSound::HappyRoll, "eyeball_rotation_happy.mp3", true);
    EXPECT_EQ(playing().size(), 1u);
    cycle.stopCharacterSounds();
    EXPECT_TRUE(playing().empty());
}

TEST(ShowOnly, ShowsTheOneAndHidesTheOthers) {
    auto baby = eng::Node::create(), crying = eng::Node::create(), clapping = eng::Node::create();
    crying->setVisible(false);
    clapping->setVisible(false);

    ExpressionCycle::showOnly(crying.get(), {baby.get(), crying.get(), clapping.get()});
    EXPECT_FALSE(baby->isVisible());
    EXPECT_TRUE(crying->isVisible());
    EXPECT_FALSE(clapping->isVisible());

    ExpressionCycle::showOnly(baby.get(), {baby.get(), crying.get(), clapping.get()});
    EXPECT_TRUE(baby->isVisible());
    EXPECT_FALSE(crying->isVisible());

    // The shown node need not be listed.
    clapping->setVisible(false);
    ExpressionCycle::showOnly(clapping.get(), {baby.get()});
    EXPECT_TRUE(clapping->isVisible());
    EXPECT_FALSE(baby->isVisible());
}

}  // namespace
