#pragma once
// The scene-graph node: transform, look, children in drawing order, and the
// node's timers and actions (which run only while it is in the running scene
// and not paused).
//
// Positions are in the parent's own space: measured from the parent's
// lower-left content corner, in the parent's unscaled units. Rotation is in
// degrees, positive clockwise on screen.
#include "engine/core/Geometry.h"
#include "engine/scene/Ptr.h"
#include "engine/scheduler/Scheduler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class Action;
class Renderer;
struct Touch;

class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kNoTag = -1;

    static Ptr<Node> create();

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity ---------------------------------------------------------
    // A number unique to this node for the whole run.
    std::uint64_t id() const { return id_; }
    // The engine type: "Node", "Scene", "Layer", "Sprite", ...
    virtual const char* typeName() const { return "Node"; }
    // The dynamic C++ class when it is a game class (outside namespace eng), else empty.
    std::string className() const;
    // The image shown now; empty when the node shows none.
    virtual std::string imageName() const { return {}; }

    // --- transform --------------------------------------------------------
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }

    // (0, 0) is the lower-left corner of the content, (1, 1) the upper-right.
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    virtual void setContentSize(Size size) { contentSize_ = size; }
    Size getContentSize() const { return contentSize_; }

    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float sx) { scaleX_ = sx; }
    void setScaleY(float sy) { scaleY_ = sy; }
    // The x scale; meant for uniformly scaled nodes.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // Maps content points to the parent's space.
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    // Maps content points to world (window) points.
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    // The content rectangle through nodeToParentTransform: in the parent's
    // space, always of positive size (also for mirrored nodes). Ignores
    // visibility and opacity.
    virtual Rect boundingBox() const;

    // --- look -------------------------------------------------------------
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // --- tree -------------------------------------------------------------
    // Equal z keeps insertion order; setting z again puts the node last among
    // its equals. Negative z draws behind the parent.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Without z or tag the child keeps its own.
    void addChild(Ptr<Node> child);
    void addChild(Ptr<Node> child, int z);
    void addChild(Ptr<Node> child, int z, int tag);
    // With cleanup (the default) the child's actions and timers are dropped.
    // The child itself is released only at the end of the frame, so a
    // callback may remove its own node. A node that is not a child: nothing.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    // In drawing order.
    const std::vector<Ptr<Node>>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // Called when the node joins / leaves the running scene. Overrides must
    // call the base version.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Drops the actions and timers of this node and its subtree.
    virtual void cleanup();

    // --- drawing ----------------------------------------------------------
    virtual void draw(Renderer& renderer, const AffineTransform& world);
    // Children with z < 0, then this node, then the other children; nothing
    // when invisible.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld);

    // --- time -------------------------------------------------------------
    virtual void update(float dt);

    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        static_assert(std::is_base_of_v<Node, T>, "callbacks are methods of a node class");
        T* self = dynamic_cast<T*>(this);
        if (!self) return reportForeignCallback();
        schedule(
            memberKey(fn), [self, fn](float dt) { (self->*fn)(dt); }, interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        schedule(fn, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(memberKey(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(memberKey(fn));
    }

    // Named callbacks, for engine services and code without a method to name.
    void schedule(const std::string& key, Scheduler::Callback fn, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, Scheduler::Callback fn, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    void unscheduleAllCallbacks();  // the per-frame update included
    void scheduleUpdate();
    void unscheduleUpdate();

    // --- actions ----------------------------------------------------------
    Action* runAction(Ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Pauses this node's actions and timers where they are.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // True when its timers and actions advance: running and not paused.
    bool isActive() const { return running_ && !paused_; }

private:
    void insertChild(Ptr<Node> child);
    void detachChild(std::size_t index, bool cleanup);
    void reportForeignCallback() const;

    std::uint64_t id_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    int z_ = 0;
    int tag_ = kNoTag;
    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;
    bool running_ = false;
    bool paused_ = false;
};

}  // namespace eng
