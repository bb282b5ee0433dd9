#pragma once
// The feeding level's balloon popup: a shelf bounces in with four balloon
// animals; the child picks one and taps the big balloon until it is twisted
// into shape (three twists for animal 3, four for the others). Then the animal
// flies off, the popup reports it through `WhichBallon` and `BallonClose` and
// removes itself. Its full-screen backdrop button swallows every other touch.
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

class Animal_Toy : public eng::Layer {
public:
    static constexpr int kFirstAnimalTag = 200;
    static constexpr int kAnimalCount = 4;

    static eng::Ptr<Animal_Toy> create();
    bool init();

    void SelectAnimal(eng::MenuItem* item);
    void ChangeAnimalAnimation(eng::MenuItem* item);
    void Common_Blank_Mettod(eng::MenuItem* item);
    void Animal_Effect();
    void ChangeAnimalTexture();
    void Animal_Enable();
    void Close_View();

    // What tests read.
    int twists() const { return twists_; }
    eng::Menu* animalMenu() const { return animalMenu_; }
    eng::MenuItem* animalButton(int animal) const;
    // Null until an animal is chosen.
    eng::Menu* bigBalloonMenu() const { return bigMenu_; }
    eng::MenuItemImage* bigBalloon() const { return bigBalloon_; }

private:
    eng::Menu* addBlankButton(const char* image);
    void createBigBalloon();

    eng::Menu* backdropMenu_ = nullptr;
    eng::Menu* shelfMenu_ = nullptr;
    eng::Menu* animalMenu_ = nullptr;
    eng::Menu* bigMenu_ = nullptr;
    eng::MenuItemImage* bigBalloon_ = nullptr;
    int chosen_ = 0;
    int twists_ = 0;
};
