/*
 * Creates the bath scene's fixed sprites and particle effects from tables and adds them to the
 * layer that is passed in. The parts the level needs later are kept as raw pointers, valid as long
 * as the layer holds the nodes. Positions are in design points, which sprite converts and scales
 * for the actual canvas. Much of what is built starts hidden, by scale 0, opacity 0 or visibility,
 * and Bath_View reveals it during play; its code relies on the z-orders, homes and array order set
 * here.
 */
#include "Classes/BathLayout.h"

#include "engine/actions/Actions.h"
#include "engine/director/DesignCanvas.h"
#include "engine/particles/ParticleNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <utility>

namespace {

using eng::Vec2;

// How a sprite of the build is scaled: (x·fx, y·fy), or uniformly by x·fm.
// Sprites are scaled by the canvas factors (fx, fy), or uniformly by fm.
constexpr bool kMean = true;

// A row that pulses must not also set mean, because tubPulse scales to (fx, fy) and would replace
// the uniform scale.
struct SceneryRow {
    const char* image;
    Vec2 at;
    int z;
    bool mean = false;
    bool flipped = false;
    bool pulses = false;
};

// Decoration after the tub front, in the order it is added.
constexpr SceneryRow kScenery[] = {
    {"phase2_tube_up].png", {396, 498}, 0, false, false, true},
    {"bathview_tube.png", {395, 498}, 0, false, false, true},
    {"phase2_Shower_pipe.png", {47, 781}, 0},
    {"bathview_Shower_pipe_up.png", {47, 781}, 1, false, true},
    {"bathview_Shower_pipe_up.png", {47, 781}, 3, false, true},
    {"bathview_faucet01.png", {263, 225}, 1},
    {"bathview_faucet01.png", {504, 225}, 1},
    {"bathview_faucet1.png", {388, 320}, 2, kMean},
    {"phase2_shampoo_bg.png", {119, 163}, 1},
    {"phase2_shampoobg_up.png", {119, 163}, 3},
    {"phase2_color_bottle_bg.png", {57, 76}, 1},
    {"phase2_color_bottle_bg_up.png", {57, 76}, 5},
    {"phase2_color_bottle_bg.png", {169, 78}, 1},
    {"phase2_color_bottle_bg_up.png", {169, 78}, 5},
};

// The octopus's legs wave between two frames, a second each.
constexpr struct {
    // The first frame is also the picture the sprite is created with, so the wave starts without a
    // jump.
    const char* frames[2];
    Vec2 at;
} kOctopusLegs[] = {{{"phase2_leg2_octo.png", "phase2_leg1_octo.png"}, {691, 461}},
                    {{"phase2_leg4_octo.png", "phase2_leg3_octo.png"}, {765, 454}}};

// Takes a design point and a factor on top of the canvas scale: factor 5 without mean gives a
// scale of 5·fx by 5·fy, with mean 5·fm both ways.
eng::Ptr<eng::Sprite> sprite(const char* image, Vec2 at, float factor = 1, bool mean = false) {
    auto s = eng::Sprite::create(image);
    s->setPosition(eng::designPoint(at.x, at.y));
    if (mean) {
        s->setScale(factor * eng::fm());
    } else {
        s->setScale(factor * eng::fx(), factor * eng::fy());
    }
    return s;
}

// Grow 5 % in 2 s, back in 2 s, rest 2 s.
eng::Ptr<eng::Action> tubPulse() {
    // The targets are absolute, so the pulse does not drift however long it repeats, but it only
    // suits sprites that rest at (fx, fy).
    return eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(2.0f, 1.05f * eng::fx(), 1.05f * eng::fy()),
         eng::ScaleTo::create(2.0f, eng::fx(), eng::fy()), eng::DelayTime::create(2.0f)}));
}

}  // namespace

void BathLayout::build(eng::Layer& layer) {
    buildScenery(layer);
    buildTools(layer);
    buildEffects(layer);
    buildLegs(layer);
    buildZones(layer);
}

void BathLayout::buildScenery(eng::Layer& layer) {
    layer.addChild(sprite("phase2_backgrounds_ipad.png", {384, 512}), 0);
    layer.addChild(sprite("phase2_ipad_water_grayscale.png", {383, 449}), 0);
    // Both coloured layers start transparent. Bath_View::tintWater raises one of them while it
    // sets the other and the plain water to 0.
    for (const auto& colour : {std::pair{&pinkWater, "bath_View_water 1.png"},
                               std::pair{&greenWater, "bath_View_water 2.png"}}) {
        auto water = sprite(colour.second, {384, 450});
        water->setOpacity(0);
        *colour.first = water.get();
        layer.addChild(water, 0);
    }
    auto plain = sprite("phase2_ipad_water.png", {383, 448});
    plainWater = plain.get();
    layer.addChild(plain, 0);
    layer.addChild(sprite("phase2_ipad_up_part.png", {383, 512}), 0);
    for (const SceneryRow& row : kScenery) {
        auto s = sprite(row.image, row.at, 1, row.mean);
        s->setFlippedX(row.flipped);
        if (row.pulses) s->runAction(tubPulse());
        layer.addChild(s, row.z);
    }
    for (const auto& leg : kOctopusLegs) {
        auto s = sprite(leg.frames[0], leg.at);
        eng::Animation wave;
        wave.frames.assign(std::begin(leg.frames), std::end(leg.frames));
        wave.delayPerFrame = 1.0f;
        s->runAction(eng::RepeatForever::create(eng::Animate::create(wave)));
        layer.addChild(s, 0);
    }
}

void BathLayout::buildTools(eng::Layer& layer) {
    // Each row names the member that receives its sprite, so a tool's pointer, picture, home and
    // z-order stay together. The z-orders here are the ones the level's setzorder methods restore
    // after a tool has been carried.
    const struct {
        eng::Sprite** into;
        const char* image;
        Vec2 at;
        int z;
    } tools[] = {
        {&coldTap, "bathview_faucet_blue.png", {264, 246}, 3},
        {&hotTap, "bathview_faucet_read.png", {502, 246}, 3},
        {&shampoo, "phase2_shampoo.png", kShampooHome, 2},
        {&pink, "phase2_pink.png", kPinkHome, 4},
        {&green, "phase2_green.png", kGreenHome, 4},
        {&sponge, "bathview_sponge.png", kSpongeHome, 1},
        {&soap, "phase2_soapFoam.png", kSoapHome, 1},
        {&shower, "bathview_shower.png", kShowerHome, 2},
        {&towel, "bathview_towel.png", kTowelHome, 1},
        {&octopus, "phase2_octopus.png", {742, 516}, 0},
        {&hand, "Indication_Hand.png", {290, 100}, 200},
    };
    for (const auto& tool : tools) {
        auto s = sprite(tool.image, tool.at);
        *tool.into = s.get();
        layer.addChild(s, tool.z);
    }
    // Moves the shower's reference point near the upper right of its picture. Its home and the
    // finger position in Bath_View::carryShower both refer to this point, not to the middle.
    shower->setAnchorPoint({0.9f, 0.8f});
    auto showerSpray = eng::ParticleNode::create("shower_view1_particle.plist");
    // In the shower picture's own coordinates, not design points, because the spray is its child
    // and travels with it.
    showerSpray->setPosition(800, 640);
    spray = showerSpray.get();
    shower->addChild(showerSpray, 5);
    // Silent until Bath_View::pickShower restarts it; releaseShower stops it again.
    spray->stopSystem();
    // The same faded look that Bath_View::disableTowel gives a towel that cannot be used yet.
    towel->setOpacity(50);
    hand->setVisible(false);

    for (const auto& eye : {std::pair{"phase2_eye_left.png", Vec2{64, 166}},
                            std::pair{"phase2_eye_right.png", Vec2{106, 153}}}) {
        auto s = eng::Sprite::create(eye.first);
        // Measured inside the octopus picture. As children the eyes follow its pulse without
        // actions of their own.
        s->setPosition(eye.second);
        octopus->addChild(s);
    }
    octopus->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(1.0f, 0.9f * eng::fy()), eng::ScaleTo::create(1.0f, eng::fy()),
         eng::DelayTime::create(2.0f)})));
}

// Both effects exist from the start but stay invisible; opening either tap shows them and closing
// it hides them.
void BathLayout::buildEffects(eng::Layer& layer) {
    auto water = eng::ParticleNode::create("Water_Particle.plist");
    water->setPosition(eng::designPoint(354, 395));
    water->setRotation(18);
    water->setScale(eng::fm());
    water->setVisible(false);
    stream = water.get();
    layer.addChild(water, 1);
    auto bubbles = eng::ParticleNode::create("bubbles (5).plist");
    bubbles->setPosition(eng::designPoint(281, 290));
    bubbles->setScale(0.3f * eng::fx(), 0.5f * eng::fy());
    bubbles->setVisible(false);
    tubBubbles = bubbles.get();
    layer.addChild(bubbles, 1);
}

void BathLayout::buildLegs(eng::Layer& layer) {
    // The order is part of the contract: Bath_View takes entries 2 and 3 as the left and right
    // dirt and recolours entries 4 and 5 as the water around the legs.
    const struct {
        const char* image;
        Vec2 at;
    } legs[] = {{"phase2_leg1.png", {274, 264}},
                {"phase2_leg2.png", {527, 262}},
                {"phase2_leg1dirt.png", {271, 265}},
                {"phase2_leg2dirt.png", {529, 249}},
                {"phase2_leg_water_ left.png", {298, 291}},
                {"phase2_leg_water_-right.png", {502, 289}}};
    for (std::size_t i = 0; i < legImages.size(); ++i) {
        auto s = sprite(legs[i].image, legs[i].at);
        // Legs and dirt are anchored at their bottom edge, so they grow upwards out of the water;
        // the two water pictures keep their default anchor.
        if (i < 4) s->setAnchorPoint({0.5f, 0});
        // Replaces the scale given by sprite. The legs stay unseen until Bath_View::pickSponge
        // grows them to fm.
        s->setScale(0);
        legImages[i] = s.get();
        layer.addChild(s, 0);
    }
    auto blob = sprite("phase2_shampoo_image.png", {461, 908});
    // Unseen until the shampoo drips: Bath_View::shampoo_on_Head grows it and the last head rub
    // sets it back to 0.
    blob->setScale(0);
    shampooBlob = blob.get();
    layer.addChild(blob, 3);
}

// Adds the rectangles against which Bath_View tests tools and fingers. Only their bounding boxes
// are read, so a zone that is invisible or fully transparent still takes hits; picture, factor and
// mean serve to set its size.
void BathLayout::buildZones(eng::Layer& layer) {
    const struct {
        eng::Sprite** into;
        const char* image;
        Vec2 at;
        float factor;
        bool mean;
        int z;
        bool visible;
        std::uint8_t opacity;
    } zones[] = {
        {&leftScrubZone, "Hidden_Swing_Img.png", {280, 300}, 1, kMean, -1, true, 255},
        {&rightScrubZone, "Hidden_Swing_Img.png", {540, 300}, 1, kMean, -1, true, 255},
        {&shampooDropZone, "Hidden_Swing_Img.png", kShampooDropZoneAt, 5, false, -1, true, 255},
        {&shampooRinseZone, "Hidden_Swing_Img.png", {350, 900}, 5, false, -1, true, 255},
        {&soapRinseZone, "Hidden_Swing_Img.png", {400, 600}, 5, false, 0, false, 255},
        {&faceShowerZone, "phase2_tube.png", {406, 750}, 1, false, 10, false, 255},
        {&headRubZone, "phase2_shampoo.png", {370, 890}, 1, false, 5, true, 0},
    };
    for (const auto& zone : zones) {
        auto s = sprite(zone.image, zone.at, zone.factor, zone.mean);
        s->setVisible(zone.visible);
        s->setOpacity(zone.opacity);
        *zone.into = s.get();
        layer.addChild(s, zone.z);
    }
}
