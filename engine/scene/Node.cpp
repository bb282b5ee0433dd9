/*
 * Builds the scene tree: it places nodes, keeps children sorted by z, passes entering, leaving,
 * cleanup and drawing down the tree, and forwards timers and actions to the director's services. A
 * parent owns its children through shared pointers while a child has only a plain pointer back, so
 * attaching and detaching must change both. A child enters when its parent runs and exits before
 * it is detached. Timers and actions are registered elsewhere with a pointer to the node, so they
 * must be removed there before the node dies.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <typeinfo>

namespace eng {
namespace {
// A plain counter without locking, so nodes must not be created on two threads at once.
std::uint64_t g_nextId = 1;

// Nodes of equal z count as neither before the other, which insertChild() relies on.
bool drawsBefore(const Ptr<Node>& a, const Ptr<Node>& b) {
    return a->getLocalZOrder() < b->getLocalZOrder();
}
}  // namespace

Ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() : id_(g_nextId++) {}

Node::~Node() {
    // A node that dies with timers or actions (it never joined a scene, or was
    // removed without cleanup) takes them along.
    if (Director* director = Director::current()) {
        director->scheduler().unscheduleAllForTarget(this);
        director->scheduler().unscheduleUpdate(this);
        director->actionManager().removeAllActionsFromTarget(this);
    }
    // A child that someone else still holds lives on, and its parent pointer must not lead to this
    // dead node.
    for (auto& child : children_) child->parent_ = nullptr;
}

std::string Node::className() const {
    // Gives the dynamic type, except during construction or destruction, when it is the class
    // whose constructor or destructor is running.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // With null buffers the result is allocated by malloc, hence the free below. It is null on
    // failure; then the raw name is used and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = demangled ? demangled : mangled;
    std::free(demangled);
    return name.starts_with("eng::") ? std::string() : name;
}

AffineTransform Node::nodeToParentTransform() const {
    // At 90 degrees and scale 1, c is 0 and s is 1, so the point (1, 0) maps to (0, -1): right
    // turns to down, which is clockwise.
    float radians = rotation_ * std::numbers::pi_v<float> / 180;
    float c = std::cos(radians), s = std::sin(radians);
    // Rotation is clockwise on screen, i.e. negative in GL's y-up space.
    AffineTransform m{c * scaleX_, -s * scaleX_, s * scaleY_, c * scaleY_, 0, 0};
    Vec2 anchor = getAnchorPointInPoints();
    // Shifts the content so that the anchor lands exactly on position_. With position (100, 50),
    // content 40 by 20, anchor (0.5, 0.5) and scale 2 without rotation, the anchor is at (20, 10),
    // so tx = 100 - 40 = 60 and ty = 50 - 20 = 30.
    m.tx = position_.x - (m.a * anchor.x + m.c * anchor.y);
    m.ty = position_.y - (m.b * anchor.x + m.d * anchor.y);
    return m;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform m = nodeToParentTransform();
    // Ancestors multiply from the left, so the node's own transform applies first and the root's
    // last. Nothing is cached; each call walks up to the root.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    // Needs an invertible chain: a scale of 0 on this node or an ancestor leaves no inverse.
    return worldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}
Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.location());
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// ------------------------------------------------------------------- tree
void Node::setLocalZOrder(int z) {
    // Must be set before the node is reinserted, since insertChild() sorts by it.
    z_ = z;
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Moved out before the erase so that the node keeps an owner while it is in no list.
    Ptr<Node> self = std::move(*it);
    siblings.erase(it);
    // Lands after its equals: with A and B at 0 and C at 1, setting A to 0 again gives B, A, C.
    parent_->insertChild(std::move(self));
}

void Node::insertChild(Ptr<Node> child) {
    // After every child of the same z: equal z keeps insertion order.
    auto at = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(at, std::move(child));
}

void Node::addChild(Ptr<Node> child) {
    // The null test is needed here because the child's own z and tag are read for the call.
    if (child) addChild(child, child->z_, child->tag_);
}

void Node::addChild(Ptr<Node> child, int z) {
    if (child) addChild(child, z, child->tag_);
}

void Node::addChild(Ptr<Node> child, int z, int tag) {
    if (!child) return log::assertion("addChild: no child");
    if (child->parent_) return log::assertion("addChild: the node already has a parent");
    // The check above turns away any ancestor that has a parent, so this one catches the root and
    // the node itself. Either would close a loop that walks up the parents could not leave.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child.get()) return log::assertion("addChild: a node cannot contain itself");
    }
    child->z_ = z;
    child->tag_ = tag;
    child->parent_ = this;
    Node* added = child.get();
    insertChild(std::move(child));
    // Runs after linking, so onEnter can see its parent and siblings. Under a parent that is not
    // running, the child enters later together with it.
    if (running_ && !added->running_) added->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // This copy keeps the child alive through the callbacks, even if they drop other references.
    Ptr<Node> child = children_[index];
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have rearranged the children; find it again.
    std::erase(children_, child);
    // Cleared only after the callbacks, which can still reach the parent.
    child->parent_ = nullptr;
    // Handing over the reference lets a callback of this child finish before the child is
    // released. Without a director the reference is dropped on return.
    if (Director* director = Director::current()) director->releaseLater(std::move(child));
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Works from the back, so the highest z leaves first, and reads the size afresh each time because
// exit callbacks may change the list.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children only. With duplicate tags the first in drawing order wins, and
    // kNoTag matches the first untagged child.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [tag](const auto& c) { return c->tag_ == tag; });
    return it == children_.end() ? nullptr : it->get();
}

// Children are walked over a copy: entering or leaving may add or remove nodes.
void Node::onEnter() {
    // Set before the walk: a child added during it is not in the copy and enters through
    // addChild() instead, which tests this flag.
    running_ = true;
    for (const auto& child : std::vector<Ptr<Node>>(children_)) {
        // Skips children that a sibling has removed or that have already entered since the copy
        // was made.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    for (const auto& child : std::vector<Ptr<Node>>(children_)) {
        if (child->running_) child->onExit();
    }
    // Children leave first, the reverse of entering.
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (const auto& child : std::vector<Ptr<Node>>(children_)) child->cleanup();
}

// ---------------------------------------------------------------- drawing
void Node::draw(Renderer&, const AffineTransform&) {}

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!visible_) return;
    // Builds the world transform on the way down, so each visit computes only the node's own part.
    AffineTransform world = parentWorld * nodeToParentTransform();
    std::size_t i = 0;
    // Sorted children let one index split the list: with z -2, -1, 0 and 3 the loop stops at 2,
    // the node draws, and the rest follow. The list is walked directly, so drawing must not add or
    // remove children.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

// ------------------------------------------------------------------- time
void Node::update(float) {}

// Reached from the schedule() template when the method belongs to a class this node is not;
// nothing is scheduled then.
void Node::reportForeignCallback() const {
    log::assertion("schedule: the callback is not a method of this node");
}

void Node::schedule(const std::string& key, Scheduler::Callback fn, float interval, unsigned repeat,
                    float delay) {
    // Timers are filed under this node and the key. The method overloads pass a key made from the
    // method, so unscheduling the same method finds the timer again.
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay);
}

void Node::scheduleOnce(const std::string& key, Scheduler::Callback fn, float delay) {
    schedule(key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    Director::instance().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::instance().scheduler().unscheduleAllForTarget(this);
    unscheduleUpdate();
}

void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}

// ---------------------------------------------------------------- actions
Action* Node::runAction(Ptr<Action> action) {
    // Taken before the move empties the argument. The caller gets a pointer that does not own the
    // action.
    Action* raw = action.get();
    Director::instance().actionManager().addAction(std::move(action), this);
    return raw;
}

void Node::stopAllActions() {
    Director::instance().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action running on another node is left alone. The test reads the action, so the pointer
    // must still be valid.
    if (action && action->getTarget() == this)
        Director::instance().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::instance().actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::instance().actionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActionsInTarget(this);
}

}  // namespace eng
