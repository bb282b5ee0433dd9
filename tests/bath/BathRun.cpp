/*
 * Turns a child's tasks in the bath level into finger events and reads the results back from the
 * scene and the trace. Small moves such as hold, moveTo, rub and lift work in design points; the
 * task methods chain them, and doTask picks a task by its enum value. A task ends by waiting until
 * touches are on again, because a touch sent during a lock would be lost to the next one. Tool
 * places are asked from the running scene at the time of use, while zones come from fixed points.
 */
#include "tests/bath/BathRun.h"

#include "tests/bath/BathPoints.h"

#include "Classes/BoneSprite.h"
#include "engine/director/DesignCanvas.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

namespace bath_test {
namespace {

harness::LevelOptions levelOptions(const RunOptions& options) {
    harness::LevelOptions level;
    level.window = options.window;
    level.storedLevel = options.storedLevel;
    return level;
}

using namespace bath_points;

// Inside the head rub zone.
constexpr eng::Vec2 kOnHair{370, 890};

}  // namespace

// The list must follow the order of declaration, since tests compare the digits by position. With
// only the water and pink marks set, the line is 110000000000.
std::string marksLine(const Bath_View::Marks& m) {
    std::string line;
    for (bool b : {m.waterUsed, m.pinkDone, m.shampooPlaced, m.shampooRinsed, m.soapApplied,
                   m.soapRinsed, m.leftLegScrubbed, m.rightLegScrubbed, m.leftBodyRinsed,
                   m.rightBodyRinsed, m.towelMoved, m.faceWiped}) {
        line += b ? '1' : '0';
    }
    return line;
}

const char* taskName(Task t) {
    switch (t) {
        case Task::Water:
            return "water";
        case Task::Pink:
            return "pink";
        case Task::Legs:
            return "legs";
        case Task::Soap:
            return "soap";
        case Task::SoapRinse:
            return "soap rinse";
        case Task::Shampoo:
            return "shampoo";
        case Task::Towel:
            return "towel";
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return "?";
}

BathRun::BathRun(RunOptions options) : LevelRun(2, levelOptions(options)) {}

void BathRun::waitForTouches(double limit) {
    waitUntil([this] { return touchesOn(); }, limit, "the bath takes touches");
}

// Undoes the scaling per axis, as the horizontal and vertical factors may differ with the window.
eng::Vec2 BathRun::design(eng::Vec2 p) {
    return {p.x / eng::fx(), p.y / eng::fy()};
}

eng::Vec2 BathRun::screen(eng::Vec2 p) {
    return eng::designPoint(p.x, p.y);
}

eng::Vec2 BathRun::centre(const eng::Node* node) {
    return designCentre(node);
}

// A bone sprite's position is relative to the baby node, so it goes through the baby's transform
// to world space and then to design points.
eng::Vec2 BathRun::shownAt(const eng::Node* boneSprite) const {
    return design(level().baby()->convertToWorldSpace(boneSprite->getPosition()));
}

// Unlike shownAt, this stays in world units and is not scaled back to design points.
eng::Rect BathRun::shownBox(const eng::Node* boneSprite) const {
    return level().baby()->nodeToWorldTransform().applyToRect(boneSprite->boundingBox());
}

void BathRun::hold(const eng::Node* tool, int finger) {
    eng::Vec2 at = centre(tool);
    down(at.x, at.y, finger);
}

void BathRun::moveTo(eng::Vec2 p, int finger) {
    move(p.x, p.y, finger);
}

// Alternates between p and a point 3 units to its right: three times gives x, x + 3, x. Successive
// moves therefore differ in place while staying on the same zone.
void BathRun::rub(eng::Vec2 p, int times, int finger) {
    for (int i = 0; i < times; ++i) move(p.x + (i % 2) * 3, p.y, finger);
}

// The lift is sent at 0, 0 wherever the finger was last. A test that cares about the lift point
// has to call up itself.
void BathRun::lift(int finger) {
    up(0, 0, finger);
}

std::vector<unsigned> BathRun::playIds(const std::string& file) const {
    std::vector<unsigned> ids;
    for (const eng::Json& e : events("sound")) {
        if (e.value("op", "") == "play" && e.value("file", "") == file) {
            ids.push_back(e["id"].get<unsigned>());
        }
    }
    return ids;
}

// Looks for a stop that names this id. A sound ended by stopping all effects is traced as
// "stop_all" without an id and is not found here.
bool BathRun::stopped(unsigned id) const {
    for (const eng::Json& e : events("sound")) {
        if (e.value("op", "") == "stop" && e.contains("id") && e["id"].get<unsigned>() == id) {
            return true;
        }
    }
    return false;
}

int BathRun::animationsSet(const std::string& name) const {
    int n = 0;
    for (const eng::Json& e : events("anim")) n += e["op"] == "set" && e["name"] == name;
    return n;
}

void BathRun::tapCold() {
    tapOn(layout().coldTap);
    waitForTouches();
}

void BathRun::tapHot() {
    tapOn(layout().hotTap);
    waitForTouches();
}

// Each tap waits out its lock, so the second one is not swallowed.
void BathRun::fillWithCold() {
    tapCold();
    tapCold();
}

// Leaves finger 0 down on the bottle, so the caller has to lift, cancel or otherwise end the
// touch.
void BathRun::keepPouring(Bath_View::Colour c, int pours) {
    hold(c == Bath_View::Pink ? layout().pink : layout().green);
    rub(kOverTub, pours);
}

void BathRun::pourColour(Bath_View::Colour c, int pours) {
    keepPouring(c, pours);
    lift();
    waitForTouches();
}

void BathRun::scrubLegs() {
    hold(layout().sponge);
    rub(kSpongeOnLeft, 35);
    rub(kSpongeOnRight, 35);
    lift();
    waitForTouches();
}

void BathRun::soapAll() {
    hold(layout().soap);
    // The position is read anew for each bubble, since it depends on the baby's current pose. The
    // loop ends early once the soap is no longer held, because further moves would carry nothing.
    for (int i = 0; i < BathBoneSprites::kSoapBubbles && level().grabs().soap == 1; ++i) {
        // Just right of and below the bubble: the reach lies above and left of the finger.
        eng::Vec2 at = shownAt(level().boneSprites().soapBubble(i));
        moveTo({at.x + 4, at.y - 4});
    }
    lift();
    waitForTouches();
}

void BathRun::rinseSoap() {
    down(120, 500);
    rub(kShowerOnBody, 50);
    lift();
    waitForTouches();
}

void BathRun::placeShampoo() {
    hold(layout().shampoo);
    moveTo(kShampooOverHead);
    lift();
    waitForTouches();
}

void BathRun::rubShampoo(int rubs) {
    down(kOnHair.x, kOnHair.y);
    rub(kOnHair, rubs);
    lift();
    waitForTouches();
}

void BathRun::rinseShampoo() {
    down(120, 500);
    // The rinse tests the head where the move before left it: one move more.
    rub(kShowerOnHair, 101);
    lift();
    waitForTouches();
}

// One move more than asked for, as in rinseShampoo: the first only brings the shower head to the
// face. With 20 moves the finger makes 21.
void BathRun::showerFace(int moves) {
    down(120, 500);
    rub(kShowerOnFace, moves + 1);
    lift();
    waitForTouches();
}

void BathRun::wipeFace(int moves) {
    hold(layout().towel);
    // The towel hangs above the finger, so the finger goes lower by that height: for drops at y
    // 700 it moves at y 600.
    eng::Vec2 drops = shownAt(level().boneSprites().faceDrops());
    rub({drops.x, drops.y - kTowelLift}, moves + 1);
    lift();
    // A dry face ends the towel task half a second later, with a lock of its own.
    if (level().marks().faceWiped) {
        waitUntil([this] { return !level().towelEnabled() && touchesOn(); }, 4, "towel done");
    }
    waitForTouches();
}

void BathRun::shampooHair() {
    placeShampoo();
    // Placing locks touches for 3 s.
    wait(3.1);
    rubShampoo(50);
    rinseShampoo();
}

void BathRun::dryFace() {
    // The towel comes on only after the face is wet. If it is on already, the shower is left out
    // and the wiping starts at once.
    if (!level().towelEnabled()) {
        showerFace(20);
        waitUntil([this] { return level().towelEnabled(); }, 3, "the towel comes on");
    }
    wipeFace(150);
}

void BathRun::tapNowhere() {
    tap(600, 400);
}

// The counts here are meant to finish a task in one go; tests that want a task half done call the
// single methods with smaller numbers.
void BathRun::doTask(Task t) {
    switch (t) {
        case Task::Water:
            return fillWithCold();
        case Task::Pink:
            return pourColour(Bath_View::Pink, 120);
        case Task::Legs:
            return scrubLegs();
        case Task::Soap:
            return soapAll();
        case Task::SoapRinse:
            return rinseSoap();
        case Task::Shampoo:
            return shampooHair();
        case Task::Towel:
            return dryFace();
    }
}

}  // namespace bath_test
