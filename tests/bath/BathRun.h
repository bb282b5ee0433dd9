#pragma once
// One headless run of the bath level on the generated pack, and the moves a
// child makes with its tools. Tools, zones and bone sprites are found by their
// boxes as the running scene reports them, never by art sizes.
#include "Classes/BathLayout.h"
#include "Classes/Bath_View.h"
#include "Classes/BoneSprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/harness/LevelRun.h"

#include <optional>
#include <string>
#include <vector>

namespace bath_test {

// The twelve marks as one line of 0 and 1, in the order they are declared.
std::string marksLine(const Bath_View::Marks& m);

// Whole tasks a child does, for runs in any order.
enum class Task { Water, Pink, Legs, Soap, SoapRinse, Shampoo, Towel };
const char* taskName(Task t);

struct RunOptions {
    eng::Size window{768, 1024};
    std::optional<int> storedLevel = 2;
};

class BathRun : public harness::LevelRun<Bath_View> {
public:
    explicit BathRun(RunOptions options = {});

    // Lets the opening voice end and touches come on.
    void waitForTouches(double limit = 10);

    // Design point of a screen point, and the reverse.
    static eng::Vec2 design(eng::Vec2 screen);
    static eng::Vec2 screen(eng::Vec2 design);
    // The design point at the centre of a node's world box.
    static eng::Vec2 centre(const eng::Node* node);
    // Where a bone sprite shows, as a design point.
    eng::Vec2 shownAt(const eng::Node* boneSprite) const;
    // The world box of a bone sprite.
    eng::Rect shownBox(const eng::Node* boneSprite) const;

    // Holds a tool: a finger down on its centre (or on `at`).
    void hold(const eng::Node* tool, int finger = 0);
    // Moves the held finger to design points, one move each.
    void moveTo(eng::Vec2 design, int finger = 0);
    // `times` moves back and forth between two design points a few units apart.
    void rub(eng::Vec2 design, int times, int finger = 0);
    void lift(int finger = 0);

    // Runs of effect `file` since the run began, and their ids.
    std::vector<unsigned> playIds(const std::string& file) const;
    bool stopped(unsigned id) const;
    int animationsSet(const std::string& name) const;

    // The taps: one tap on each, then the lock after it.
    void tapCold();
    void tapHot();

    // Whole tasks, each leaving touches on again.
    void fillWithCold();  // opens and closes the cold tap
    void pourColour(Bath_View::Colour c, int pours);
    // Holds the bottle over the tub for `pours` moves, the finger still down.
    void keepPouring(Bath_View::Colour c, int pours);
    void scrubLegs();
    void soapAll();  // one stroke over all 18 bubbles
    void rinseSoap();
    void placeShampoo();
    void rubShampoo(int rubs);
    void rinseShampoo();
    void showerFace(int moves);
    void wipeFace(int moves);
    // Puts the shampoo on, rubs it into foam and rinses it off.
    void shampooHair();
    // Wets the face with the shower when the towel is not on yet, then wipes it dry.
    void dryFace();
    // A tap where nothing is.
    void tapNowhere();

    void doTask(Task t);

    const BathLayout& layout() const { return level().layout(); }
};

}  // namespace bath_test
