#pragma once
// The cartoon baby's build: where its head, face and body sit in skeleton space
// (which the levels' hit zones depend on) and what it wears.
#include "tools/skelgen/Art.h"
#include "tools/skelgen/Rig.h"

#include <vector>

namespace skelgen {

enum class Legs { Standing, Sitting, Hidden };

struct BabyShape {
    Point faceCentre;       // centre of the emoji face
    double faceSize = 360;  // its diameter
    Point head;             // the head bone, at the nose
    Point chin;             // the face bone
    double bodyX = 0;       // the torso's middle line
    double hipY = 270;      // the body bone, at the hips
    Legs legs = Legs::Standing;
    bool balloonArm = false;  // the right arm held out to the side, hand open for a string
    Colour onesie{0.55, 0.75, 0.95};
};

// The hand of a balloon arm sits this far from the elbow.
inline constexpr Point kBalloonHand{135, -5};

// `faces` are the expressions the animations show; the first is the setup pose's.
Rig buildBaby(const BabyShape& shape, const std::vector<Face>& faces);

// Top of the head above the root.
double babyHeight(const BabyShape& shape);

}  // namespace skelgen
