#pragma once
// The baby's expression cycle shared by the gift, room decoration and sand
// castle levels: happy and sad faces on long timers, eye rolls now and then,
// a long cry when nobody plays. This is its state and the steps every level
// does the same way; the timers, animations and sound handling differ per
// level and live in each level's own callbacks, scheduled on its own layer so
// that the level's cancels reach them.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

namespace eng {
class Node;
}

// Which earlier pick an eye roll must differ from.
enum class EyeRollRule {
    CompareOnRoll,  // the last pick of the cycle that led to a roll (gift level)
    CompareAlways,  // the pick of the previous decision of the cycle (room decoration)
    None,           // no comparison (sand castle)
};

// The baby's own sounds, which a step stops without cutting voices or effects.
enum class CharacterSound { HappyRoll, SadRoll, ClapSmile, Clap, LongCry, Count };

struct EyeRollDecision {
    bool roll = false;  // false: a plain blink
    int counter = 0;    // the pick counter after the decision
    int lastPick = 0;   // the cycle's last pick after the decision
};

// One blink decision, without side effects. k is the pick (1-3), counter the
// pick counter shared by both cycles, lastPick the deciding cycle's last pick.
// A roll comes when k is 2 or the counter is 2, and (by the rule) k differs
// from the last pick. Both outcomes add 1 to the counter; a blink wraps it to
// 0 above 2, after a roll the eye-roll step itself sets it to 0.
EyeRollDecision decideEyeRoll(int k, int counter, int lastPick, EyeRollRule rule);

struct ExpressionCycle {
    bool woken = true;  // cheered up by the child; true when the scene is built
    bool longIdleArmed = false;
    bool sadMode = false;
    bool clapping = false;
    int pickCounter = 0;
    int lastHappyPick = 0;
    int lastSadPick = 0;
    // Effect ids by sound; 0 is none (the sound engine never hands out 0).
    std::array<unsigned, static_cast<std::size_t>(CharacterSound::Count)> characterSounds{};

    // One draw of the game's random source: k = random mod 3 + 1.
    static int drawPick();
    // Decide with this record's counter and the happy (or sad) last pick and
    // store the outcome; true means an eye roll follows.
    bool decideHappy(int k, EyeRollRule rule);
    bool decideSad(int k, EyeRollRule rule);

    // Plays the effect and keeps its id under the sound; one still kept there is
    // stopped first, so no loop is left that nothing can stop.
    void playCharacterSound(CharacterSound sound, const std::string& file, bool loop);
    // Stops each kept id; every other effect keeps playing.
    void stopCharacterSounds();

    // Shows `shown` and hides every other node of `babies`.
    static void showOnly(eng::Node* shown, std::initializer_list<eng::Node*> babies);
};
