#pragma once
// The baby's expressions: each is one attachment of the face slot, swapped by
// the animations' attachment timelines.
#include <string>

namespace skelgen {

enum class Face {
    Smile,
    Grin,
    Calm,
    Blink,
    Sad,
    SadBlink,
    Cry,
    EyeRoll,
    Oops,
    Hurt,
    Drink,
    Eat,
    Sleep
};

std::string faceAttachment(Face face);  // "face_smile", ...
const char* faceEmoji(Face face);       // UTF-8
// The closed-eye face a blink shows over `open`.
Face blinkOf(Face open);

// Where the mouth of the emoji faces sits, as a fraction of the face's size
// below its centre.
inline constexpr double kMouthBelowCentre = 0.19;

}  // namespace skelgen
