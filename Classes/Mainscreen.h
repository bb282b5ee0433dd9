#pragma once
// The title screen: an animated picture with the baby, the title in the
// interface language, a play button leading to the level screen and a sound
// switch. Touches come on 5.2 s after the build.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace eng {
class ParticleNode;
class SkeletonNode;
}  // namespace eng

class Mainscreen : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    static eng::Ptr<Mainscreen> create();
    bool init();

    // The title image for an interface language.
    static const char* titleImageFor(int languageId);

    void play_scene_replace(float dt = 0);
    void Random_Expression(float dt = 0);
    void play_action(float dt = 0);
    void plane_action(float dt = 0);
    void cloud_action(float dt = 0);
    void title_sound(float dt = 0);
    void touch_false(float dt = 0);
    // Stops the five tracked ambient cues.
    void home_sound_off();

    eng::Sprite* titleImage() const { return title_; }
    eng::Sprite* playButton() const { return play_; }
    eng::Sprite* soundButton() const { return soundButton_; }
    eng::ParticleNode* musicNotes() const { return notes_; }
    eng::SkeletonNode* baby() const { return baby_; }

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onBackKey() override;

private:
    // An effect id the screen remembers; 0 while unset.
    struct Cue {
        unsigned id = 0;
        bool loops = false;
    };

    void buildScenery();
    void buildButtons(int languageId);
    void buildToyPlaneAndBaby();
    void applySoundState();
    void tapTitle();
    void tapSoundButton();
    void tapPlayButton();
    // Starts `file` into `cue`; a looping cue it replaces is stopped first.
    void startCue(Cue& cue, const char* file, bool loop);
    static void stopCue(Cue& cue);

    eng::Sprite* smoke_ = nullptr;
    eng::Sprite* title_ = nullptr;
    eng::Sprite* play_ = nullptr;
    eng::Sprite* playShadow_ = nullptr;
    eng::Sprite* soundButton_ = nullptr;
    eng::Sprite* toy_ = nullptr;
    eng::Sprite* plane_ = nullptr;
    eng::ParticleNode* notes_ = nullptr;
    eng::SkeletonNode* baby_ = nullptr;
    bool playLock_ = false;
    Cue clapping1_, clapping2_, eyeRoll_, finalHappy_, happyIdle_;
};
