/*
 * Maps each expression to its attachment name and its emoji through one switch, so the two cannot
 * drift apart. The rig names its face attachments through faceAttachment, while facePicture draws
 * the glyph from faceEmoji.
 */
#include "tools/skelgen/Face.h"

namespace skelgen {
namespace {

struct FaceInfo {
    const char* attachment;
    const char* emoji;
};

FaceInfo info(Face face) {
    switch (face) {
        case Face::Smile:
            return {"face_smile", "\U0001F60A"};
        case Face::Grin:
            return {"face_grin", "\U0001F604"};
        case Face::Calm:
            return {"face_calm", "\U0001F642"};
        case Face::Blink:
            return {"face_blink", "\U0001F60C"};
        case Face::Sad:
            return {"face_sad", "\U0001F61F"};
        case Face::SadBlink:
            return {"face_sad_blink", "\U0001F614"};
        case Face::Cry:
            return {"face_cry", "\U0001F62D"};
        case Face::EyeRoll:
            return {"face_eyeroll", "\U0001F644"};
        case Face::Oops:
            return {"face_oops", "\U0001F62C"};
        case Face::Hurt:
            return {"face_hurt", "\U0001F62B"};
        case Face::Drink:
            return {"face_drink", "\U0001F617"};
        case Face::Eat:
            return {"face_eat", "\U0001F60B"};
        case Face::Sleep:
            return {"face_sleep", "\U0001F634"};
    }
    // Reached just for a value outside the enum, which then shows as a smile.
    return {"face_smile", "\U0001F60A"};
}

}  // namespace

std::string faceAttachment(Face face) {
    return info(face).attachment;
}
// The pointer is to a string literal, so it stays valid and must not be freed.
const char* faceEmoji(Face face) {
    return info(face).emoji;
}

// Sad and Cry close to the sad blink; other faces, Hurt and Oops included, get the plain one.
Face blinkOf(Face open) {
    return open == Face::Sad || open == Face::Cry ? Face::SadBlink : Face::Blink;
}

}  // namespace skelgen
