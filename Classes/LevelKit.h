#pragma once
// Small pieces every level uses the same way: parking, design rectangles, the
// button press, pulses, the baby's reset to an idle loop, publishing a node
// of the running scene in a global that must not outlive it, and showing what
// a finger carries.
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <functional>
#include <optional>

namespace eng {
class Action;
class SkeletonNode;
}  // namespace eng

namespace kit {

// Objects out of sight sit here, in unscaled screen points, so no finger and
// no box test can reach them.
inline constexpr eng::Vec2 kParked{100000, 100000};

void park(eng::Node* node);
// True when the node sits at kParked or beyond (levels park at their own far points too).
bool isParked(const eng::Node* node);

// A rectangle whose origin is the design point `at` (scaled by fx, fy) and whose size is unscaled.
eng::Rect designRect(eng::Vec2 at, float width, float height);

// The press of the level-list and back buttons: full height for 0.1 s, then (fx, fy x 0.85).
eng::Ptr<eng::Action> pop();

// Scales to `factor` times (sx, sy) in `half` seconds and back to (sx, sy), for ever.
eng::Ptr<eng::Action> pulse(float factor, float half, float sx, float sy);
// The same around the uniform scale `scale`.
eng::Ptr<eng::Action> pulse(float factor, float half, float scale);

// Clears track 0, puts the slots to their setup pose and loops `idle` (when given).
void resetBaby(eng::SkeletonNode* baby, const char* idle = nullptr);

// The title screen's music, restarted when a level hands back to the menus.
inline constexpr const char* kTitleMusic = "cubby_nest_Ui_Screen 1.mp3";

// Points `global` at `node` while the node is in the running scene; sets it to
// null when the node leaves it (scene replaced or node removed), unless the
// global has been pointed elsewhere meanwhile.
template <class T>
void publish(T*& global, T* node);

// Lets the scene dump show, as the level layer's "carried", whether a finger
// carries one of the level's tools now (`carrying` is asked at each dump). A
// tool still carried while every finger is up is stuck on a finger.
void showCarrying(eng::Node* level, std::function<bool()> carrying);
// What showCarrying() shows for `level`; nullopt when it shows nothing.
std::optional<bool> carrying(const eng::Node& level);

namespace detail {
void clearOnExit(eng::Node* node, std::function<void()> clear);
}

template <class T>
void publish(T*& global, T* node) {
    global = node;
    detail::clearOnExit(node, [&global, node] {
        if (global == node) global = nullptr;
    });
}

}  // namespace kit
