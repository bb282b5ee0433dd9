#include "tools/skelgen/Designs.h"

namespace skelgen {
namespace {

// The head and body points the levels' zones fix; legs and clothes follow.
BabyShape placed(Point faceCentre, double faceSize, Point head, Point chin, double bodyX,
                 double hipY, Colour onesie) {
    BabyShape s;
    s.faceCentre = faceCentre;
    s.faceSize = faceSize;
    s.head = head;
    s.chin = chin;
    s.bodyX = bodyX;
    s.hipY = hipY;
    s.onesie = onesie;
    return s;
}

// A baby standing (or lying, seen from above) with its feet at the origin.
BabyShape standing(double x, Colour onesie) {
    return placed({x, 650}, 360, {x, 632}, {x, 484}, x, 268, onesie);
}

// A baby sitting on the floor, legs spread, its bottom at the origin.
BabyShape sitting(Colour onesie) {
    BabyShape s = placed({0, 502}, 360, {0, 484}, {0, 336}, 0, 120, onesie);
    s.legs = Legs::Sitting;
    return s;
}

// The care level shows the baby at (448.89, 195.59) scaled 0.6 and finds
// sprites riding on its bones at fixed rectangles: the nose bubble on the
// head bone must hang in the nose rectangle (430, 538, 50 x 50), cream spots
// 1 and 2 (head bone + (0, 120), + (-165, -35)) and 3 (face bone + (0, -75))
// on their 10 x 10 rectangles at (429, 646), (344, 543), (451, 437), and the
// mouth just under the milk rectangle (437, 542, 30 x 30). The spots' two
// rectangles pull the head bone 4 points apart, so it sits half way and each
// spot picture lands about 7 points from its rectangle's centre; the face bone
// leans a little right so spot 3 stays on its rectangle as the head sways.
BabyShape careBaby() {
    return placed({0, 649.2}, 370, {-13, 630.68}, {5, 485.68}, 0, 263.7, {0.97, 0.72, 0.82});
}

// The hugs level shows the same skeleton seated low at (384, -20) scaled 0.7,
// where a stroke starts near (529, 205), and standing at (384, -628) scaled
// 1.4, where the face must fill the kiss zone around (408, 400); the title
// screen shows it at (580, 199) scaled 0.5.
BabyShape hugsBaby() {
    return placed({17, 734}, 400, {17, 714}, {17, 550}, 10, 310, {0.62, 0.85, 0.7});
}

// The bath shows the baby mirrored at (401, 238) scaled (-0.7, 0.7), between
// the leg pictures at screen x 274 and 527: body and face stand on the
// skeleton's x 0 so the baby sits over its legs at x 401. The face drops
// (face bone + (0, 240)) then show near (401, 792), inside the face-shower
// zone around (406, 750), where the towel is laid to wipe them.
BabyShape bathBaby() {
    BabyShape s = placed({0, 717}, 360, {0, 699}, {0, 551}, 0, 335, {0.6, 0.82, 0.98});
    s.legs = Legs::Hidden;
    return s;
}

// The feeding level shows the baby at (400, 150) scaled 0.6; the bottle that
// rides on the face bone at (10, 65) must be at the mouth target (404, 502),
// the cheek dirt at (115, 65) and (-100, 65) on the cheeks, the bib (body
// bone + (0, 210)) on the chest, and the balloon string at the right hand
// (lower arm + (135, -5)).
BabyShape feedingBaby() {
    BabyShape s = placed({6.7, 655.1}, 360, {6.7, 637.1}, {-3.3, 521.7}, 0, 240, {1.0, 0.8, 0.55});
    s.legs = Legs::Sitting;
    s.balloonArm = true;
    return s;
}

}  // namespace

const std::vector<Design>& designs() {
    static const std::vector<Design> all = {
        {"baby Walking",
         standing(0, {0.55, 0.75, 0.95}),
         {{"happy_idle", 1.2},
          {"happy_idle_eyeblink", 1.2},
          // At double speed until the blink queued 0.8 s after the tap slows
          // it, so the step ends as the level's 0.5 s move down does.
          {"walk_left", 2.1},
          {"walk_right_to_left", 2.1},
          {"walk_left_to_right", 2.1},
          {"walk_left_idel", 1.2},
          {"walk_left_idel_eyeblink", 1.2},
          {"walk_right_idel", 1.2},
          {"walk_right_idel_eyeblink", 1.2},
          {"walk_left_idel_funny_movmet", 1.2},
          {"walk_right_idel_funny_movment", 1.2},
          {"after_complet_view", 1.6}},
         0},
        {"Bath view",
         bathBaby(),
         {{"happy_idle", 1.5},
          {"happy_idle_eyeblink", 1.5},
          {"Sad_idle_2", 1.5},
          {"Sad_idle_eyeblink", 1.5},
          {"crying_ani", 1.4},
          {"eyeball_rotation_sad", 2.7},
          {"hot_water_1", 1.0},
          {"hot_water_2", 1.0},
          {"hot_water_3", 1.0},
          {"clapping_ani", 1.49}},
         0},
        // The sad cycle queues one step every 1.2 s.
        {"care view",
         careBaby(),
         {{"Normal_idel", 1.2},
          {"Sad_idle_eyeblink", 1.2},
          {"Sad_idle 2", 1.2},
          {"eyeball_rotation_sad", 1.2},
          {"crying_ani", 1.4},
          {"eyeball_rotation_happy", 1.2},
          {"final_happy", 1.2},
          {"final_happy_eyeblink", 1.29},
          {"milk_drink", 1.2},
          {"clapping_ani", 1.87}},
         0},
        {"happy-birthday",
         feedingBaby(),
         {{"happy_idle", 1.5},
          {"happy_idle_eyeblink", 1.5},
          {"eating", 1.5},
          {"Sad_idle_eyeblink", 1.5},
          {"Normal_idel_EB", 1.5},
          {"Normal_idel", 1.5},
          {"eyeball_rotation_oopps", 2.5},
          {"eyeball_rotation_happy", 2.5},
          {"eyeball_rotation_sad", 2.5},
          {"final_happy", 1.5},
          {"final_happy_eyeblink", 1.5},
          {"no_eating_sad", 1.1},
          {"milk_drink", 1.0},
          {"crying_ani", 1.4},
          {"clapping_ani", 1.2}},
         0},
        {"Hugs view",
         hugsBaby(),
         {{"Normal_idel_EB", 2.0},
          {"final_happy", 1.2},
          {"eyeball_rotation_sad", 2.0},
          {"eyeball_rotation_happy", 2.0},
          {"happy_idle_eyeblink", 1.2},
          {"happy_idle", 2.4},
          {"Sad_idle_eyeblink", 1.2},
          {"Sad_idle", 2.4},
          {"clapping_ani", 1.2},
          {"final_happy_eyeblink", 1.2},
          {"NULL", 0}},
         0},
        // Played at time scale 0.6: 2.2 s per happy step, 4.5 s per sad face.
        {"Room Decoration",
         sitting({0.78, 0.7, 0.95}),
         {{"happy_idle", 1.32},
          {"happy_idle_eyeblink", 1.32},
          {"eyeball_rotation_happy", 2.64},
          {"Sad_idle 2", 2.7},
          {"Sad_idle_eyeblink", 1.32},
          {"eyeball_rotation_sad", 2.64},
          {"clapping_ani", 0.8},
          {"final_happy", 1.38}},
         0},
        {"sand_castle",
         sitting({0.72, 0.9, 0.55}),
         {{"final_happy", 1.32},
          {"happy_idle_eyeblink", 1.32},
          {"eyeball_rotation_happy", 2.64},
          {"Sad_idle 2", 2.64},
          {"Sad_idle_eyeblink", 1.32},
          {"eyeball_rotation_sad", 2.64},
          {"clapping_ani", 1.2}},
         0},
        // Every step of the bedtime cycles is queued 1.2 s after the last.
        {"sleep-view",
         standing(0, {0.7, 0.92, 0.86}),
         {{"happy_idle", 1.2},
          {"happy_idle_eyeblink", 1.2},
          {"movement_1", 1.2},
          {"eyeball_rotation_sad", 1.2},
          {"eyeball_rotation_oopps", 1.2},
          {"eyeball_rotation_happy", 1.2},
          {"Sad_idle 2", 1.2},
          {"Sad_idle_eyeblink", 1.2},
          {"crying_ani", 1.4},
          {"Normal_idel", 1.2},
          {"Normal_idel_EB", 1.2},
          {"clapping_ani", 1.2},
          {"sleeping_step_1", 1.2},
          {"sleeping", 2.4}},
         0},
        // Standing loops restart every 0.65 s and strokes every 0.7 s; the dive
        // runs at time scale 0.5 for the 1.7 s before the swimmer's idle.
        {"swimming view",
         standing(30, {1.0, 0.62, 0.4}),
         {{"seting_idel_happy", 1.6},
          {"seting_idel_happy_eyeblink", 1.6},
          {"seting_idel_sad", 1.6},
          {"seting_idel_sad_eyeblink", 1.6},
          {"seting to eanter water", 1.5},
          {"standing_water_happy", 0.65},
          {"standing_water_happy_idel_eyeblink", 0.65},
          {"standing_water_sad", 0.65},
          {"standing_water_sad_idel_eyeblink", 0.65},
          {"standing_water_to_swimming", 0.85},
          {"idel_happy", 1.3},
          {"swimming_ani", 0.7},
          {"swimming ani ( eyeblink )", 0.7}},
         228},
    };
    return all;
}

const Design* findDesign(const std::string& name) {
    for (const Design& d : designs()) {
        if (d.name == name) return &d;
    }
    return nullptr;
}

}  // namespace skelgen
