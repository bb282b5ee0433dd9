/*
 * Decides from a random pick whether the baby rolls its eyes, keeps one sound id per character
 * sound, and switches the visible baby. Happy and sad decisions advance the same counter but
 * remember separate last picks.
 */
#include "Classes/ExpressionCycle.h"

#include "engine/audio/SoundEngine.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"

EyeRollDecision decideEyeRoll(int k, int counter, int lastPick, EyeRollRule rule) {
    const bool due = k == 2 || counter == 2;
    const bool roll = due && (rule == EyeRollRule::None || k != lastPick);
    EyeRollDecision out;
    out.roll = roll;
    out.counter = counter + 1;
    // Only a pass without a roll resets: counter 2 with a roll gives 3, then a pass without one
    // gives 4, hence 0.
    if (!roll && out.counter > 2) out.counter = 0;
    // CompareAlways stores even a pick that did not roll, so repeating it cannot roll.
    const bool remember = rule == EyeRollRule::CompareAlways || (roll && rule != EyeRollRule::None);
    out.lastPick = remember ? k : lastPick;
    return out;
}

int ExpressionCycle::drawPick() {
    return static_cast<int>(eng::random().next() % 3) + 1;
}

bool ExpressionCycle::decideHappy(int k, EyeRollRule rule) {
    const EyeRollDecision d = decideEyeRoll(k, pickCounter, lastHappyPick, rule);
    pickCounter = d.counter;
    lastHappyPick = d.lastPick;
    return d.roll;
}

bool ExpressionCycle::decideSad(int k, EyeRollRule rule) {
    const EyeRollDecision d = decideEyeRoll(k, pickCounter, lastSadPick, rule);
    pickCounter = d.counter;
    lastSadPick = d.lastPick;
    return d.roll;
}

void ExpressionCycle::playCharacterSound(CharacterSound sound, const std::string& file, bool loop) {
    unsigned& id = characterSounds[static_cast<std::size_t>(sound)];
    // Stop the old sound before its id is overwritten; 0 marks an empty slot.
    if (id != 0) eng::audio().stopEffect(id);
    id = eng::audio().playEffect(file, loop);
}

void ExpressionCycle::stopCharacterSounds() {
    for (unsigned& id : characterSounds) {
        if (id != 0) eng::audio().stopEffect(id);
        id = 0;
    }
}

void ExpressionCycle::showOnly(eng::Node* shown, std::initializer_list<eng::Node*> babies) {
    for (eng::Node* baby : babies) baby->setVisible(baby == shown);
    // Covers a shown node absent from the list.
    shown->setVisible(true);
}
