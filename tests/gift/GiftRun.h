#pragma once
// One headless run of the gift level on the level harness, with the generated
// pack decoded for real (the hit zones are the art's own sizes), and the moves
// a child makes: picking, dragging, delivering and unwrapping packets.
#include "Classes/gift_view.h"
#include "tests/harness/LevelRun.h"

#include <optional>
#include <string>
#include <vector>

namespace gift_test {

namespace at {
inline constexpr eng::Vec2 kHomes[gift_view::kGiftCount] = {{620, 347}, {747, 373}, {736, 291},
                                                            {620, 347}, {747, 373}, {736, 291}};
inline constexpr eng::Vec2 kBox{309, 270};
// A finger here puts the dragged box over the delivery point (289, 190).
inline constexpr eng::Vec2 kOnBaby{289, 150};
// The dragged box over the baby's face, clear of the delivery point.
inline constexpr eng::Vec2 kOverFace{330, 400};
// Neither a packet nor the box nor the corner menu.
inline constexpr eng::Vec2 kNowhere{450, 800};
inline constexpr eng::Vec2 kBesideBox{120, 600};
}  // namespace at

class GiftRun : public harness::LevelRun<gift_view> {
public:
    explicit GiftRun(std::optional<int> storedLevel = 6);

    // Frames pass until game time `t` (nothing when it has passed).
    void waitTo(double t);
    // Frames pass until a packet can be picked (at most `limit` seconds).
    void waitUntilPickable(double limit = 12);
    void waitUntilUnwrapping(double limit = 4);
    // Down on packet g at its home and a move that holds its box over the baby's face.
    void holdOverFace(int gift, int finger = 0);
    // Down on packet g at its home and one move that delivers it; the finger stays down.
    void deliverHeld(int gift, int finger = 0);
    // A whole delivery, the finger lifted on the baby.
    void deliver(int gift);
    // Four taps on the box, `gap` seconds apart.
    void unwrap(double gap = 0.3);
    // The next gift from the moment packets can be picked to its fourth tap.
    void giveGift(int gift);

    // Names set on track 0 of the baby (or the crying baby) at or after `since`.
    std::vector<std::string> babyAnimations(double since = 0, double until = 1e9) const;
    std::vector<std::string> cryingAnimations(double since = 0) const;
    // Time of the first `anim` set of `name` on the baby at or after `since`; -1 when none.
    double firstSet(const std::string& name, double since = 0) const;
    // Time of the first sound event (op, file) at or after `since`; -1 when none.
    double firstSound(const std::string& op, const std::string& file = {}, double since = 0) const;
    bool audible(const std::string& effect) const;
    bool audibleLooped(const std::string& effect) const;
};

}  // namespace gift_test
