#pragma once
// The bath scene as the build lays it out: the decoration, the taps, the
// tools at their homes, the water layers and effects, the legs that grow for
// the sponge and the invisible hit zones. The level keeps this to reach what
// it moves; everything belongs to the layer it was built into.
#include "engine/core/Geometry.h"

#include <array>

namespace eng {
class Layer;
class ParticleNode;
class Sprite;
}  // namespace eng

struct BathLayout {
    // Homes of the tools, design points.
    static constexpr eng::Vec2 kShampooHome{104, 233};
    static constexpr eng::Vec2 kPinkHome{46, 120};
    static constexpr eng::Vec2 kGreenHome{160, 120};
    static constexpr eng::Vec2 kSpongeHome{300, 140};
    static constexpr eng::Vec2 kSoapHome{476, 148};
    static constexpr eng::Vec2 kShowerHome{90, 423};
    static constexpr eng::Vec2 kTowelHome{700, 166};
    static constexpr eng::Vec2 kShampooDropZoneAt{580, 880};

    void build(eng::Layer& layer);

    eng::Sprite* coldTap = nullptr;
    eng::Sprite* hotTap = nullptr;
    eng::Sprite* shampoo = nullptr;
    eng::Sprite* pink = nullptr;
    eng::Sprite* green = nullptr;
    eng::Sprite* sponge = nullptr;
    eng::Sprite* soap = nullptr;
    eng::Sprite* shower = nullptr;
    eng::ParticleNode* spray = nullptr;  // child of the shower head, stopped
    eng::Sprite* towel = nullptr;
    eng::Sprite* octopus = nullptr;
    eng::Sprite* hand = nullptr;
    eng::ParticleNode* stream = nullptr;
    eng::ParticleNode* tubBubbles = nullptr;
    eng::Sprite* pinkWater = nullptr;
    eng::Sprite* greenWater = nullptr;
    eng::Sprite* plainWater = nullptr;
    // Left leg, right leg, left dirt, right dirt, left and right leg water:
    // they grow and shrink together.
    std::array<eng::Sprite*, 6> legImages{};
    eng::Sprite* shampooBlob = nullptr;
    eng::Sprite* leftScrubZone = nullptr;
    eng::Sprite* rightScrubZone = nullptr;
    eng::Sprite* shampooDropZone = nullptr;
    eng::Sprite* shampooRinseZone = nullptr;
    eng::Sprite* soapRinseZone = nullptr;
    eng::Sprite* faceShowerZone = nullptr;
    eng::Sprite* headRubZone = nullptr;

private:
    void buildScenery(eng::Layer& layer);
    void buildTools(eng::Layer& layer);
    void buildEffects(eng::Layer& layer);
    void buildLegs(eng::Layer& layer);
    void buildZones(eng::Layer& layer);
};
