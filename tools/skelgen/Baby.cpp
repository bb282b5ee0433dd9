/*
 * Turns a BabyShape and a list of faces into a Rig of bones, slots and attachments. buildBaby lays
 * down the central bones from root to face first, because limbs and ears name them as parents,
 * then adds slots in drawing order, back to front. addArm and addLeg get their points from armOf
 * and legOf and hand them to addLimb for the two long parts, then add the hand or foot. Positions
 * and angles are given in skeleton space, not relative to the parent bone.
 */
#include "tools/skelgen/Baby.h"

#include "tools/skelgen/BoneNames.h"

#include <algorithm>
#include <cmath>

namespace skelgen {
namespace {

using namespace bones;

constexpr int kMaxFacePixels = 256;  // the emoji bitmaps are smaller than this

Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point midpoint(Point a, Point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}
double distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}
// Degrees counter-clockwise from the x axis with y up, so straight down is -90; two equal points
// give 0.
double direction(Point from, Point to) {
    return degrees(std::atan2(to.y - from.y, to.x - from.x));
}

struct Limb {
    Point start, joint, end;
};

// A two-part limb: bones from start to joint and joint to end, each with a
// rounded picture a little longer than the bone so the joints overlap.
void addLimb(Rig& rig, const std::string& parent, const char* upper, const char* lower,
             const Limb& limb, double thickness, Colour upperFill, Colour lowerFill) {
    rig.addBone(upper, parent, limb.start, direction(limb.start, limb.joint),
                distance(limb.start, limb.joint));
    rig.addBone(lower, upper, limb.joint, direction(limb.joint, limb.end),
                distance(limb.joint, limb.end));
    rig.addSlot(upper, upper, upper);
    rig.addSlot(lower, lower, lower);
    // The picture is centred on the bone and longer by one thickness, so half a thickness passes
    // each end. That puts the centres of the round caps about on the joints, and the limb shows no
    // gap when it bends.
    rig.addAttachment(
        upper, upper, midpoint(limb.start, limb.joint), direction(limb.start, limb.joint),
        distance(limb.start, limb.joint) + thickness, thickness,
        limbPicture(distance(limb.start, limb.joint) + thickness, thickness, upperFill));
    rig.addAttachment(
        lower, lower, midpoint(limb.joint, limb.end), direction(limb.joint, limb.end),
        distance(limb.joint, limb.end) + thickness * 0.9, thickness * 0.9,
        limbPicture(distance(limb.joint, limb.end) + thickness * 0.9, thickness * 0.9, lowerFill));
}

// `side` is -1 for left and 1 for right, so it mirrors the x offsets about bodyX.
Limb armOf(const BabyShape& s, double side, double u) {
    Point shoulder{s.bodyX + side * 0.27 * s.faceSize, s.chin.y - 0.1 * s.faceSize};
    if (side > 0 && s.balloonArm) {
        // The level turns the balloon string by 20 degrees less the lower arm's
        // own rotation, so the forearm bends 20 degrees up from the upper arm
        // and the string stands straight.
        double upper = radians(direction({0, 0}, kBalloonHand) - 20);
        // The upper arm scales with the face, but the hand offset does not: the string hangs at a
        // fixed distance from the elbow. kBalloonHand points about 2.1 degrees down, so the upper
        // arm points about 22.1 down.
        Point elbow = shoulder + Point{80 * u * std::cos(upper), 80 * u * std::sin(upper)};
        return {shoulder, elbow, elbow + kBalloonHand};
    }
    Point elbow = shoulder + Point{side * 0.12 * s.faceSize, -0.24 * s.faceSize};
    return {shoulder, elbow, elbow + Point{side * 0.03 * s.faceSize, -0.21 * s.faceSize}};
}

// Heights here assume the floor at y 0, with the ankle a tenth of the face size above it. Hidden
// legs take the standing points.
Limb legOf(const BabyShape& s, double side) {
    double d = s.faceSize;
    Point hip{s.bodyX + side * 0.14 * d, s.hipY - 0.05 * d};
    if (s.legs == Legs::Sitting) {
        return {
            hip, {s.bodyX + side * 0.42 * d, hip.y * 0.45}, {s.bodyX + side * 0.62 * d, 0.1 * d}};
    }
    // The knee is half way in height between hip and ankle: with hipY 268 and a face of 360 the
    // hip is at 250, the ankle at 36 and the knee at 143.
    return {
        hip, {hip.x + side * 0.02 * d, (hip.y + 0.1 * d) / 2}, {hip.x + side * 0.03 * d, 0.1 * d}};
}

void addArm(Rig& rig, const BabyShape& s, double side) {
    bool left = side < 0;
    double u = s.faceSize / 360;
    Limb arm = armOf(s, side, u);
    const char* upper = left ? kLeftUpperArm : kRightUpperArm;
    const char* lower = left ? kLeftLowerArm : kRightLowerArm;
    const char* hand = left ? kLeftHand : kRightHand;
    addLimb(rig, kBody, upper, lower, arm, 0.13 * s.faceSize, s.onesie, kSkin);
    rig.addBone(hand, lower, arm.end, direction(arm.joint, arm.end));
    rig.addSlot(hand, hand, hand);
    double size = 0.15 * s.faceSize;
    rig.addAttachment(hand, hand, arm.end, 0, size, size, handPicture(size));
}

void addLeg(Rig& rig, const BabyShape& s, double side) {
    bool left = side < 0;
    Limb leg = legOf(s, side);
    const char* thigh = left ? kLeftThigh : kRightThigh;
    const char* shin = left ? kLeftShin : kRightShin;
    const char* foot = left ? kLeftFoot : kRightFoot;
    double d = s.faceSize;
    if (s.legs == Legs::Hidden) {
        // Sitting deep in the tub: the bones are there, nothing is drawn.
        rig.addBone(thigh, kHip, leg.start, direction(leg.start, leg.joint));
        rig.addBone(shin, thigh, leg.joint, direction(leg.joint, leg.end));
        rig.addBone(foot, shin, leg.end, 0);
        for (const char* slot : {thigh, shin, foot}) rig.addSlot(slot, slot);
        return;
    }
    addLimb(rig, kHip, thigh, shin, leg, 0.17 * d, s.onesie, kSkin);
    rig.addBone(foot, shin, leg.end, 0);
    rig.addSlot(foot, foot, foot);
    // The foot reaches exactly down to the floor: ankle 0.1 d, less the 0.03 d shift, less half
    // the 0.14 d height, is 0. Changing one of these lifts or sinks the foot.
    Point centre = leg.end + Point{side * 0.05 * d, -0.03 * d};
    rig.addAttachment(foot, foot, centre, 0, 0.26 * d, 0.14 * d,
                      footPicture(0.26 * d, 0.14 * d, {0.98, 0.98, 1.0}));
}

}  // namespace

// Hair is not counted, though its picture reaches 0.58 face sizes above the face centre.
double babyHeight(const BabyShape& shape) {
    return shape.faceCentre.y + shape.faceSize / 2;
}

// `faces` must not be empty, since the face slot takes its setup picture from the first entry.
Rig buildBaby(const BabyShape& s, const std::vector<Face>& faces) {
    Rig rig;
    double d = s.faceSize;
    rig.addBone(kRoot, "", {0, 0}, 0);
    rig.addBone(kHip, kRoot, {s.bodyX, s.hipY}, 0);
    // Hip and body share one point but not one angle: the body bone points up, and its length runs
    // from hips to chin.
    rig.addBone(kBody, kHip, {s.bodyX, s.hipY}, 90, s.chin.y - s.hipY);
    rig.addBone(kHead, kBody, s.head, 90, d / 2);
    rig.addBone(kFace, kHead, s.chin, 90);
    // Ear bones sit where the ear meets the head, so turning them flaps the ear.
    rig.addBone(kLeftEar, kHead, s.faceCentre + Point{-0.42 * d, 0.08 * d}, 180);
    rig.addBone(kRightEar, kHead, s.faceCentre + Point{0.42 * d, 0.08 * d}, 0);

    // Drawing order, back to front: ears, legs, torso, arms, face, hair.
    double ear = 0.24 * d;
    rig.addSlot(kLeftEar, kLeftEar, kLeftEar);
    rig.addSlot(kRightEar, kRightEar, kRightEar);
    // The ear's inner edge is 0.38 d from the face centre, inside the face's radius of 0.5 d, so
    // the face drawn later covers the seam.
    rig.addAttachment(kLeftEar, kLeftEar, s.faceCentre + Point{-0.5 * d, 0.1 * d}, 0, ear, ear,
                      earPicture(ear));
    rig.addAttachment(kRightEar, kRightEar, s.faceCentre + Point{0.5 * d, 0.1 * d}, 0, ear, ear,
                      earPicture(ear));
    addLeg(rig, s, -1);
    addLeg(rig, s, 1);

    // The torso runs slightly above the chin, where the face hides its top edge, and below the
    // hips, where it covers the tops of the legs.
    double torsoTop = s.chin.y + 0.02 * d, torsoBottom = s.hipY - 0.14 * d;
    rig.addSlot(kBody, kBody, kBody);
    rig.addAttachment(kBody, kBody, {s.bodyX, (torsoTop + torsoBottom) / 2}, 0, 0.72 * d,
                      torsoTop - torsoBottom,
                      torsoPicture(0.72 * d, torsoTop - torsoBottom, s.onesie));
    addArm(rig, s, -1);
    addArm(rig, s, 1);

    rig.addSlot(kFace, kFace, faceAttachment(faces.front()));
    // A face of 360 units is drawn at 256 pixels but still attached at 360 below, so the cap saves
    // page space without changing the baby's size.
    int pixels = std::min(kMaxFacePixels, static_cast<int>(std::ceil(d)));
    for (Face face : faces) {
        rig.addAttachment(kFace, faceAttachment(face), s.faceCentre, 0, d, d,
                          facePicture(face, pixels));
    }
    rig.addSlot("hair", kHead, "hair");
    rig.addAttachment("hair", "hair", s.faceCentre + Point{0.04 * d, 0.47 * d}, 0, 0.3 * d,
                      0.22 * d, hairPicture(0.3 * d, 0.22 * d));
    return rig;
}

}  // namespace skelgen
