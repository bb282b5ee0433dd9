/*
 * Builds an animated picture out of sprites, particles and a skeleton, then keeps it moving with
 * timers. init() starts the music, settles the language, builds the nodes and schedules the
 * timers. Most nodes wait outside the picture and enter through delayed actions that are over
 * before a timer first moves them. Touches are tested against the title, the sound button and the
 * play button in turn; the play button cancels the timers and replaces the scene shortly after.
 * The node members are plain pointers to children of the layer, so the build steps must run before
 * anything that uses them.
 */
#include "Classes/Mainscreen.h"

#include "Classes/GameGlobals.h"
#include "Classes/LevelKit.h"
#include "Classes/demoClass.h"
#include "Classes/levelscreen.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Random.h"
#include "engine/director/DesignCanvas.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleNode.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/storage/Settings.h"

#include <array>

namespace {

// The wait is the first step of its own sequence, so it holds up only this action; others on the
// same node run meanwhile.
eng::Ptr<eng::Action> afterDelay(float delay, eng::Ptr<eng::FiniteTimeAction> action) {
    return eng::Sequence::create({eng::DelayTime::create(delay), std::move(action)});
}

// The position is in design units and is converted here. The scale factors are used as given, so
// callers pass them already fitted to the screen.
eng::Ptr<eng::Sprite> sprite(const char* image, eng::Vec2 designPoint, float sx, float sy) {
    auto node = eng::Sprite::create(image);
    node->setPosition(eng::designPoint(designPoint.x, designPoint.y));
    node->setScale(sx, sy);
    return node;
}

constexpr const char* kTitleVoice = "ui_cubby nestling.mp3";

}  // namespace

eng::Ptr<eng::Scene> Mainscreen::scene() {
    return eng::Scene::createWith(create());
}

eng::Ptr<Mainscreen> Mainscreen::create() {
    return eng::createBuilt<Mainscreen>();
}

// The id is an index into kTitles: 0 gives Chinese.png and 9 gives Hindi.png. English has no slot,
// so an id outside the table, such as -1 or 10, falls back to it and still yields an image.
const char* Mainscreen::titleImageFor(int languageId) {
    static constexpr std::array<const char*, 10> kTitles = {
        "Chinese.png", "French.png",   "German.png", "Spanish.png", "Russian.png",
        "Korian.png",  "Japanese.png", "Dutch.png",  "Arabic.png",  "Hindi.png"};
    if (languageId < 0 || languageId >= static_cast<int>(kTitles.size())) return "English.png";
    return kTitles[static_cast<std::size_t>(languageId)];
}

bool Mainscreen::init() {
    playLock_ = false;
    setKeypadEnabled(true);
    demoClass::ORBPromotion_ShowHomeScreenPopup(true);
    manage_lavel = false;
    demoClass::ORBPromotion_ShowMoreButton();
    auto& audio = eng::audio();
    audio.stopAllEffects();
    audio.playBackgroundMusic(kit::kTitleMusic, true);
    audio.setBackgroundMusicVolume(0.3f);
    setTouchEnabled(false);

    auto& store = eng::settings();
    bool chosenInApp = store.getBool(kKeyIsLocalAppLanguage);
    // A language chosen inside the app wins over the current LanguageID. Either way the result is
    // written back to LanguageID below.
    int language = chosenInApp ? store.getInt(kKeyMyLanguageCode) : LanguageID;
    buildScenery();
    buildButtons(language);
    buildToyPlaneAndBaby();
    // Uses notes_, so it must follow the build steps. It also comes before the eye-roll sound is
    // started, so its resumeAllEffects() cannot set that sound going.
    applySoundState();

    LanguageID = language;
    demoClass::My_LanguageCodeIs(LanguageID);

    // The looping eye-roll sound is started once and paused at once. Random_Expression later
    // resumes and pauses this same id instead of playing the file again.
    eyeRoll_ = {audio.playEffect("eyeball_rotation_happy.mp3", true), true};
    audio.pauseEffect(eyeRoll_.id);

    // The entrances are over when these timers first fire: the play button's shadow stops growing
    // at 2.0 + 1.5 = 3.5 s, before play_action at 5 s, and the plane arrives at 1 + 1 = 2 s,
    // before plane_action at 3 s.
    schedule(&Mainscreen::play_action, 5.0f);
    schedule(&Mainscreen::Random_Expression, 5.0f);
    scheduleOnce(&Mainscreen::plane_action, 3.0f);
    scheduleOnce(&Mainscreen::cloud_action, 3.0f);
    scheduleOnce(&Mainscreen::title_sound, 1.2f);
    return true;
}

void Mainscreen::buildScenery() {
    addChild(sprite("home mate Main_backgorund.png", {384, 512}, eng::fx(), eng::fy() + 0.2f), 0);
    auto smoke = sprite("home mate Main_smoke-cloude.png", {-356, 937}, eng::fm(), eng::fm());
    // The cloud waits left of the picture at x -356 and jumps to its mirrored place after 1 s. The
    // play button and its shadow use the same trick.
    smoke->runAction(afterDelay(1.0f, eng::Place::create(eng::designPoint(356, 937))));
    smoke_ = smoke.get();
    addChild(smoke, 0);
}

void Mainscreen::buildButtons(int languageId) {
    auto title = sprite(titleImageFor(languageId), {280, 2500}, eng::fm(), eng::fm());
    // Moves the title in from y 2500, far above the picture. The endless action below changes only
    // the scale, so the two can run side by side.
    title->runAction(
        afterDelay(0.5f, eng::EaseRateAction::create(
                             eng::Sequence::create({
                                 eng::MoveTo::create(0.5f, eng::designPoint(280, 775)),
                                 eng::JumpTo::create(0.3f, eng::designPoint(500, 770), 100, 1),
                                 eng::JumpTo::create(0.3f, eng::designPoint(280, 775), 100, 1),
                             }),
                             50)));
    title->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::ScaleTo::create(0.3f, eng::fx() * 1.1f, eng::fy() * 1.1f),
        eng::ScaleTo::create(0.3f, eng::fx(), eng::fy()),
        eng::DelayTime::create(1.5f),
    })));
    title_ = title.get();
    addChild(title, 1);

    auto play = sprite("home mate Main_play_button.png", {-308, 456}, eng::fx(), eng::fy() * 0.85f);
    play->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.5f), eng::Place::create(eng::designPoint(308, 456)),
         eng::ScaleTo::create(2.0f, eng::fx(), eng::fy() * 0.85f)}));
    play_ = play.get();
    addChild(play, 2);

    auto shadow = sprite("home mate Main play-shadow.png", {-313, 278}, 0, 0);
    // The shadow appears half a second after the button and grows from scale 0, so it seems to
    // spread out beneath it.
    shadow->runAction(eng::Sequence::create(
        {eng::DelayTime::create(2.0f), eng::Place::create(eng::designPoint(313, 278)),
         eng::ScaleTo::create(1.5f, eng::fx(), eng::fy() * 0.85f)}));
    playShadow_ = shadow.get();
    addChild(shadow, 0);

    auto sound = sprite("home mate Main_sound.png", {-300, 241}, eng::fm(), eng::fm());
    sound->runAction(afterDelay(
        2.5f,
        eng::EaseElasticOut::create(eng::MoveTo::create(1.0f, eng::designPoint(94, 241)), 1.0f)));
    soundButton_ = sound.get();
    addChild(sound, 0);
}

void Mainscreen::buildToyPlaneAndBaby() {
    auto toy = sprite("home mate Main_toy-1.png", {-500, 480}, eng::fm(), eng::fm());
    toy->runAction(afterDelay(3.5f, eng::Place::create(eng::designPoint(99, 480))));
    toy->runAction(eng::RepeatForever::create(eng::Animate::create(
        {{"home mate Main_toy-1.png", "home mate Main_toy-2.png"}, 1.0f, false})));
    toy_ = toy.get();
    addChild(toy, 0);

    auto plane = sprite("home mate Main_toy.png", {1500, 103}, eng::fm(), eng::fm());
    plane->runAction(afterDelay(1.0f, eng::MoveTo::create(1.0f, eng::designPoint(676, 103))));
    plane_ = plane.get();
    addChild(plane, 50);

    auto notes = eng::ParticleNode::create("Music_Notes_Particle.plist");
    notes->setPosition(eng::designPoint(-300, 300));
    notes->setScale(eng::fy());
    notes->runAction(afterDelay(
        2.5f,
        eng::EaseElasticOut::create(eng::MoveTo::create(1.0f, eng::designPoint(100, 280)), 1.0f)));
    notes_ = notes.get();
    addChild(notes, 100);

    auto baby = eng::SkeletonNode::create("Hugs view.json", "Hugs view.atlas");
    baby->setPosition(eng::designPoint(3528, 199));
    baby->setScale(eng::fm() * 0.5f);
    baby->setAnimation(0, "Normal_idel_EB", true);
    // The baby arrives after 1 + 2 = 3 s, still in the looping idle animation; the first
    // Random_Expression replaces that at 5 s.
    baby->runAction(afterDelay(1.0f, eng::MoveTo::create(2.0f, eng::designPoint(580, 199))));
    baby_ = baby.get();
    addChild(baby, 9);
}

void Mainscreen::applySoundState() {
    auto& audio = eng::audio();
    // Only the value 1 means sound on; any other value pauses the audio and hides the notes.
    if (sound_flag == 1) {
        audio.resumeAllEffects();
        audio.resumeBackgroundMusic();
        audio.setEffectsVolume(3);
        notes_->runAction(afterDelay(2.0f, eng::Show::create()));
    } else {
        audio.pauseAllEffects();
        audio.pauseBackgroundMusic();
        notes_->setVisible(false);
    }
}

void Mainscreen::startCue(Cue& cue, const char* file, bool loop) {
    // A one-shot cue is left to run out and its id is overwritten. A loop would never end by
    // itself: if draw 5 left happyIdle_ looping, it is stopped here before draw 4 plays the file
    // once.
    if (cue.loops) stopCue(cue);
    cue = {eng::audio().playEffect(file, loop), loop};
}

void Mainscreen::stopCue(Cue& cue) {
    if (cue.id != 0) eng::audio().stopEffect(cue.id);
}

void Mainscreen::home_sound_off() {
    // The title voice and the button sounds are not kept in a Cue, so they play on.
    for (Cue* cue : {&clapping1_, &clapping2_, &eyeRoll_, &finalHappy_, &happyIdle_}) stopCue(*cue);
}

void Mainscreen::Random_Expression(float) {
    // Track 0 is cleared and the skeleton put back in its setup pose first, so that the new
    // animation does not start from what the last one left behind.
    baby_->setAnimation(0, "NULL", false);
    baby_->setToSetupPose();
    baby_->clearTrack(0);
    baby_->setTimeScale(1);
    auto& audio = eng::audio();
    // Six draws give four moods: 0 claps, 1 rolls the eyes, 2 and 3 share a mood, and so do 4 and
    // 5, so each shared mood takes two of the six values. Every branch starts or resumes its own
    // sound and silences those of the other moods.
    unsigned r = eng::random().next() % 6;
    switch (r) {
        case 0:
            baby_->setAnimation(0, "clapping_ani", true);
            startCue(clapping1_, "BABY clapping ani.mp3", false);
            startCue(clapping2_, "BABY clapping AMILE ani.mp3", false);
            audio.pauseEffect(eyeRoll_.id);
            stopCue(finalHappy_);
            stopCue(happyIdle_);
            break;
        case 1:
            baby_->setAnimation(0, "eyeball_rotation_happy", true);
            audio.resumeEffect(eyeRoll_.id);
            for (Cue* cue : {&clapping1_, &clapping2_, &happyIdle_, &finalHappy_}) stopCue(*cue);
            break;
        case 2:
        case 3:
            baby_->setAnimation(0, r == 2 ? "final_happy" : "final_happy_eyeblink", true);
            startCue(finalHappy_, "final happy.mp3", false);
            for (Cue* cue : {&clapping1_, &clapping2_, &happyIdle_}) stopCue(*cue);
            audio.pauseEffect(eyeRoll_.id);
            break;
        default:
            baby_->setAnimation(0, r == 4 ? "happy_idle" : "happy_idle_eyeblink", true);
            // Draw 5 loops the sound and draw 4 plays it once; startCue records which, so that a
            // loop can be ended later.
            startCue(happyIdle_, "happy idle 1.mp3", r == 5);
            for (Cue* cue : {&clapping1_, &clapping2_, &finalHappy_}) stopCue(*cue);
            audio.pauseEffect(eyeRoll_.id);
            break;
    }
}

void Mainscreen::play_action(float) {
    // The button sinks 456 - 350 = 106 units and rises again in 2 + 2 = 4 s, so it is at rest
    // before the next tick 5 s later. The shadow moves 278 - 172 = 106 units too, which keeps the
    // gap between them constant.
    play_->runAction(
        eng::Sequence::create({eng::MoveTo::create(2.0f, eng::designPoint(308, 350)),
                               eng::MoveTo::create(2.0f, eng::designPoint(308, 456))}));
    playShadow_->runAction(
        eng::Sequence::create({eng::MoveTo::create(2.0f, eng::designPoint(313, 172)),
                               eng::MoveTo::create(2.0f, eng::designPoint(313, 278))}));
}

void Mainscreen::plane_action(float) {
    auto leg = [](float x, float y) -> eng::Ptr<eng::FiniteTimeAction> {
        return eng::MoveTo::create(1.5f, eng::designPoint(x, y));
    };
    auto flip = [](bool flipped) -> eng::Ptr<eng::FiniteTimeAction> {
        return eng::FlipX::create(flipped);
    };
    // One lap is nine legs of 1.5 s, 13.5 s in all. The last flip prepares the next lap: its first
    // leg runs from x 90 to 641, towards the right, and the image is mirrored for it.
    plane_->runAction(eng::RepeatForever::create(eng::Sequence::create({
        leg(641, 187),
        flip(false),
        leg(368, 170),
        leg(71, 158),
        flip(true),
        leg(94, 366),
        leg(83, 973),
        leg(566, 929),
        flip(false),
        leg(671, 286),
        leg(325, 518),
        leg(90, 187),
        flip(true),
    })));
}

void Mainscreen::cloud_action(float) {
    auto drift = [](float seconds, float x) -> eng::Ptr<eng::FiniteTimeAction> {
        return eng::MoveTo::create(seconds, eng::designPoint(x, 937));
    };
    // One lap takes 6 x 2 + 4 = 16 s. The cloud shrinks to nothing at x 1500, outside the picture,
    // makes the 2 s trip back to x 356 unseen and only then regains its size.
    smoke_->runAction(eng::RepeatForever::create(eng::Sequence::create({
        drift(2, 356),
        eng::ScaleTo::create(0, eng::fm()),
        drift(2, 500),
        drift(2, 600),
        drift(2, 700),
        drift(2, 900),
        drift(2, 1000),
        drift(4, 1500),
        eng::ScaleTo::create(0, 0),
    })));
}

void Mainscreen::title_sound(float) {
    eng::audio().playEffect(kTitleVoice);
    // schedule() repeats, so touches are switched on again every 4 s until the timers are
    // cancelled. tapTitle() relies on this timer to get them back.
    schedule(&Mainscreen::touch_false, 4.0f);
}

void Mainscreen::touch_false(float) {
    setTouchEnabled(true);
}

void Mainscreen::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        eng::Vec2 point = touch->location();
        // The order of the tests decides where boxes overlap: the title comes before the sound
        // button and the play button comes last. One touch triggers at most one of them.
        if (title_->boundingBox().containsPoint(point)) {
            tapTitle();
        } else if (soundButton_->boundingBox().containsPoint(point)) {
            tapSoundButton();
        } else if (play_->boundingBox().containsPoint(point) && !playLock_) {
            tapPlayButton();
        }
    }
}

void Mainscreen::tapTitle() {
    // Five turns of 0.2 s last 1 s and end at angle 0. Only the rotation changes, so the title's
    // endless scaling goes on undisturbed.
    title_->runAction(
        eng::Sequence::create({eng::RotateTo::create(0.2f, -10), eng::RotateTo::create(0.2f, 10),
                               eng::RotateTo::create(0.2f, -5), eng::RotateTo::create(0.2f, 5),
                               eng::RotateTo::create(0.2f, 0)}));
    eng::audio().playEffect(kTitleVoice);
    setTouchEnabled(false);
    // Already pending every 4 s: only the interval changes, so touches return within 2 s.
    schedule(&Mainscreen::touch_false, 2.0f);
}

void Mainscreen::tapSoundButton() {
    float m = eng::fm();
    soundButton_->runAction(eng::Sequence::create({
        eng::ScaleTo::create(0.1f, m * 1.1f, m),
        eng::ScaleTo::create(0.1f, m, m * 1.1f),
        eng::ScaleTo::create(0.1f, m * 1.1f, m),
        eng::ScaleTo::create(0.1f, m, m * 1.1f),
        eng::ScaleTo::create(0.1f, m),
    }));
    auto& audio = eng::audio();
    audio.playEffect("ui_Other button.mp3");
    // The same switch as in applySoundState(), except that the notes show at once and not after 2
    // s.
    if (sound_flag == 1) {
        sound_flag = 0;
        audio.pauseAllEffects();
        audio.pauseBackgroundMusic();
        notes_->setVisible(false);
    } else {
        sound_flag = 1;
        audio.resumeAllEffects();
        audio.resumeBackgroundMusic();
        notes_->setVisible(true);
        audio.setEffectsVolume(10);
    }
}

void Mainscreen::tapPlayButton() {
    // After init() nothing clears this lock, so a second finger or a quick second tap cannot start
    // another scene change.
    playLock_ = true;
    setKeypadEnabled(false);
    home_sound_off();
    // Must come before the scheduleOnce below, which it would cancel as well. It also keeps
    // Random_Expression from starting a new cue after home_sound_off().
    unscheduleAllCallbacks();
    play_->runAction(kit::pop());
    auto particle = eng::ParticleNode::create("Main_Tap_Particle.plist");
    particle->setPosition(play_->getPosition());
    particle->setScale(eng::fy());
    addChild(particle, 100);
    eng::audio().playEffect("ui_play button.mp3");
    // The short wait gives the pop, the particles and the button sound time to begin before the
    // scene goes.
    scheduleOnce(&Mainscreen::play_scene_replace, 0.1f);
}

void Mainscreen::onBackKey() {
    demoClass::RequestExit();
}

void Mainscreen::play_scene_replace(float) {
    eng::director().replaceScene(levelscreen::scene());
}
