/*
 * Moves a container node behind a fixed window: drags shift the container and visit() clips
 * drawing to the window. The scroll offset has no field of its own; it is the container's
 * position, so code and drags change the same value. The child list owns the container, and
 * container_ is a raw pointer to it. Registration with the touch dispatcher follows entering,
 * leaving and setTouchEnabled(), and one finger at a time drives a drag.
 */
#include "engine/scene/ScrollView.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {

Ptr<ScrollView> ScrollView::create(Size viewSize, Ptr<Node> container) {
    auto view = std::make_shared<ScrollView>();
    view->setViewSize(viewSize);
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    view->setContainer(std::move(container));
    return view;
}

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
    // The check keeps a view destroyed when there is no current director from calling instance().
    if (Director::current()) Director::instance().touchDispatcher().removeTargetedHandler(this);
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // Goes straight to Node, because this class's own setContentSize() resizes the container
    // instead.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Ptr<Node> container) {
    if (!container) return;
    if (container_) removeChild(container_);
    // Taken before the move at the end, which leaves `container` empty.
    container_ = container.get();
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    addChild(std::move(container));
}

void ScrollView::setContentSize(Size size) {
    if (container_) container_->setContentSize(size);
}

void ScrollView::setContentOffset(Vec2 offset) {
    if (container_) container_->setPosition(offset);
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {};
    Size content = container_->getContentSize();
    // A view 100 wide over content 300 wide at scale 1 gives -200. Content smaller than the view
    // gives 0, which pins it and keeps the lower bound from passing the upper one, as std::clamp
    // requires.
    return {std::min(0.0f, viewSize_.width - content.width * container_->getScaleX()),
            std::min(0.0f, viewSize_.height - content.height * container_->getScaleY())};
}

void ScrollView::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    dragging_ = false;
    // Outside a running scene only the flag changes; onEnter() registers the view later.
    if (!isRunning()) return;
    auto& touches = Director::instance().touchDispatcher();
    enabled ? touches.addTargetedHandler(this, 0, false) : touches.removeTargetedHandler(this);
}

Rect ScrollView::visibleRect() const {
    return nodeToWorldTransform().applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::onEnter() {
    if (touchEnabled_) Director::instance().touchDispatcher().addTargetedHandler(this, 0, false);
    Node::onEnter();
}

void ScrollView::onExit() {
    Director::instance().touchDispatcher().removeTargetedHandler(this);
    dragging_ = false;
    Node::onExit();
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is dragging, so dragFinger_ stays that of the first.
    if (dragging_ || !container_ || !isVisibleInTree()) return false;
    if (!visibleRect().containsPoint(touch->location())) return false;
    dragging_ = true;
    dragFinger_ = touch->id;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_ || touch->id != dragFinger_ || !container_) return;
    // Both points are taken in the view's own space, so the delta fits the container's position
    // even when the view is scaled.
    Vec2 delta =
        convertToNodeSpace(touch->location()) - convertToNodeSpace(touch->previousLocation());
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (direction_ == Direction::Vertical) delta.x = 0;
    Vec2 target = getContentOffset() + delta;
    Vec2 low = minContainerOffset(), high = maxContainerOffset();
    container_->setPosition(std::clamp(target.x, low.x, high.x),
                            std::clamp(target.y, low.y, high.y));
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->id == dragFinger_) dragging_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch) {
    onTouchEnded(touch);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!isVisible()) return;
    // Node::visit() is given the parent's transform, so the view's own is worked out here just for
    // the clip.
    AffineTransform world = parentWorld * nodeToParentTransform();
    renderer.pushClip(world.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Node::visit(renderer, parentWorld);
    renderer.popClip();
}

}  // namespace eng
