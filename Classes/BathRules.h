#pragma once
// The bath's numbers: where each task's counter changes what is shown, and
// the rows of the two colour bottles and the two legs.
#include "Classes/BathLayout.h"
#include "Classes/Bath_View.h"

#include <cstddef>

struct BathRules {
    // A step of a counter: at `count` an opacity becomes `opacity`.
    struct Step {
        int count;
        int opacity;
    };

    static constexpr Step kFaceShowerSteps[] = {{5, 50}, {10, 150}, {20, 255}};
    static constexpr int kFaceShowerLast = 20;
    static constexpr Step kShampooRinseSteps[] = {{20, 200}, {50, 150}, {80, 100}, {100, 0}};
    static constexpr int kShampooRinseLast = 100;
    static constexpr Step kTowelWipeSteps[] = {
        {30, 200}, {60, 150}, {90, 100}, {120, 30}, {150, 0}};
    static constexpr int kTowelWipeLast = 150;
    // Leg dirt fades at these scrubs, each with a new dirt puff.
    static constexpr Step kScrubSteps[] = {{10, 200}, {20, 150}, {30, 100}};
    static constexpr int kScrubLast = 35;
    // Head rubs: foam opacity, and the blob's opacity where it changes (-1: not).
    struct RubStep {
        int count;
        int foam;
        int blob;
    };
    static constexpr RubStep kHeadRubSteps[] = {
        {1, 50, -1}, {20, 100, -1}, {30, 180, 100}, {40, 210, 150}};
    static constexpr int kHeadRubLast = 50;
    // Rubbing this far starts the shampoo rinse over.
    static constexpr int kRubRestartsRinse = 20;
    // Soap rinse: every tenth count takes the bubbles at one value to the next.
    static constexpr int kSoapRinseSteps[] = {255, 200, 150, 100, 50, 0};
    static constexpr int kSoapRinseEvery = 10;
    static constexpr int kSoapRinseLast = 50;

    template <std::size_t N>
    static constexpr const Step* stepAt(const Step (&steps)[N], int count) {
        for (const Step& s : steps) {
            if (s.count == count) return &s;
        }
        return nullptr;
    }

    // Bath appreciation lines, in turn.
    static constexpr const char* kAppreciation[] = {"BathView_baby is enjoying.mp3",
                                                    "BathView_wow baby likes it.mp3",
                                                    "BathView_wow.mp3",
                                                    "BathView_good colour.mp3",
                                                    "BathView_baby is enjoying.mp3",
                                                    "BathView_ooo baby is enjoying .mp3",
                                                    "BathView_good colour.mp3",
                                                    "BathView_nice choice .mp3"};

    // Per leg: its dirt puff's place, the timer that reopens its scrub sound, its
    // finish and its mark.
    struct LegRow {
        eng::Vec2 puffAt;
        void (Bath_View::*reopen)(float);
        void (Bath_View::*finish)(float);
        bool Bath_View::Marks::*scrubbed;
        eng::Vec2 burstAt;
    };
    static constexpr LegRow kLegRows[] = {
        {{290, 360},
         &Bath_View::leg_soap_sound1,
         &Bath_View::leg_1_partical,
         &Bath_View::Marks::leftLegScrubbed,
         {285, 340}},
        {{530, 360},
         &Bath_View::leg_soap_sound,
         &Bath_View::leg_2_partical,
         &Bath_View::Marks::rightLegScrubbed,
         {532, 340}},
    };

    // The two colour bottles, by `Bath_View::Colour`: the steps of their pour
    // counter (the water layer's opacity), the last pour and what it marks.
    struct ColourRow {
        Step steps[5];
        int last;
        // The green bottle has no mark of its own: its last pour sets the shampoo-placed mark.
        bool Bath_View::Marks::*lastMark;
        bool clapsAtEnd;
        void (Bath_View::*drops)(float);
        void (Bath_View::*homeZ)(float);
        eng::Vec2 home;
        const char* particle;
        eng::Vec2 dropAt;
        const char* leftWater;
        const char* rightWater;
    };
    static constexpr ColourRow kColours[] = {
        {{{20, 80}, {40, 120}, {60, 170}, {80, 200}, {100, 200}},
         120,
         &Bath_View::Marks::pinkDone,
         false,
         &Bath_View::blue_Water,
         &Bath_View::setzorder_color_1,
         BathLayout::kPinkHome,
         "Blue_Water_Particle.plist",
         {67, 130},
         "phase2_pink Left.png",
         "phase2_pink right.png"},
        {{{10, 80}, {30, 120}, {50, 160}, {70, 200}, {90, 200}},
         110,
         &Bath_View::Marks::shampooPlaced,
         true,
         &Bath_View::orange_Water,
         &Bath_View::setzorder_color_2,
         BathLayout::kGreenHome,
         "Orange_Water_Particle.plist",
         {66, 132},
         "phase2_green Left.png",
         "phase2_green right.png"},
    };
};
