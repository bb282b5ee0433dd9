#pragma once
// A window of viewSize onto a larger container node. The container starts at
// offset (0, 0), its origin at the view's lower-left corner; dragging moves it
// along the allowed direction, kept within bounds (the content never leaves a
// gap at an edge). With touches enabled it claims touches that begin inside
// the view at priority 0 without swallowing, so menus inside it and the layer
// see the same touches; it ignores touches while it or an ancestor is hidden.
#include "engine/input/TouchHandlers.h"
#include "engine/scene/Node.h"

namespace eng {

class ScrollView : public Node, public TargetedTouchHandler {
public:
    enum class Direction { Horizontal, Vertical, Both };

    // With no container, an empty layer is created.
    static Ptr<ScrollView> create(Size viewSize, Ptr<Node> container = nullptr);
    ScrollView();
    ~ScrollView() override;
    const char* typeName() const override { return "ScrollView"; }

    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    void setContainer(Ptr<Node> container);
    Node* getContainer() const { return container_; }
    // The container's content size.
    void setContentSize(Size size) override;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // The container's position. Set by code it is kept as given; drags keep it
    // within [minContainerOffset, maxContainerOffset].
    void setContentOffset(Vec2 offset);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return {0, 0}; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isDragging() const { return dragging_; }

    // The part of the window the view shows, in world points.
    Rect visibleRect() const;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;

private:
    Size viewSize_;
    Node* container_ = nullptr;
    Direction direction_ = Direction::Both;
    bool touchEnabled_ = true;
    bool dragging_ = false;
    int dragFinger_ = -1;
};

}  // namespace eng
