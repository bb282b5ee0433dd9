// The scene graph: transforms, boxes, the tree, z-order, drawing order,
// entering and leaving the scene, names.
#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

#include <set>

using namespace eng;
using enginetest::EngineTest;
using enginetest::RecordingRenderer;
using ::testing::ElementsAre;

// A game class: outside namespace eng, so it has a class name.
class OctopusView : public Layer {};

namespace {

// Rotations go through floating-point sine and cosine, so a quarter turn leaves tiny remainders
// where the exact answer is 0; exact comparison would fail on them.
constexpr float kTol = 1e-3f;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
}

void expectNear(const Rect& actual, const Rect& expected) {
    expectNear(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, kTol);
    EXPECT_NEAR(actual.size.height, expected.size.height, kTol);
}

class NodeTest : public EngineTest {};

// With its centre at (100, 100) and scale 2, the 200 x 100 picture covers 400 x 200, which puts
// its corner at (-100, 0). The child's offset doubles to (128, 332), and the sum is (28, 332).
TEST_F(NodeTest, AChildIsPlacedFromItsParentsLowerLeftCornerInUnscaledUnits) {
    textures->setSize("octopus.png", 200, 100);
    auto parent = Sprite::create("octopus.png");  // anchor at its centre
    parent->setPosition(100, 100);
    parent->setScale(2);
    auto eye = Node::create();
    eye->setPosition(64, 166);
    parent->addChild(eye);
    // The parent's lower-left corner is at (100 - 200, 100 - 100); the child is 2 x (64, 166) from
    // it.
    expectNear(eye->convertToWorldSpace({0, 0}), {28, 332});
    // The position reads back as it was set: the parent's scale enters only when converting to
    // world space.
    expectNear(eye->getPosition(), {64, 166});
}

// With y pointing up, a positive angle turns the x axis downwards: (10, 0) at 90 degrees lands on
// (0, -10). A change of sign in the transform would swap the two expectations.
TEST_F(NodeTest, RotationIsClockwiseOnScreen) {
    auto node = Node::create();
    node->setRotation(90);
    expectNear(node->convertToWorldSpace({10, 0}), {0, -10});
    node->setRotation(-90);
    expectNear(node->convertToWorldSpace({10, 0}), {0, 10});
}

// Uneven parent scale around a rotated child gives a skewed combined transform. Only inverting the
// whole chain leads back to the start; negating angles and dividing by scales one node at a time
// in the wrong order would not.
TEST_F(NodeTest, ConvertingToNodeSpaceUndoesConvertingToWorldSpace) {
    auto parent = Node::create();
    parent->setPosition(30, 40);
    parent->setRotation(33);
    parent->setScale(1.5f, 0.5f);
    auto child = Node::create();
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(7, -3);
    child->setRotation(-12);
    parent->addChild(child);
    Vec2 local{3.5f, 8.25f};
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace(local)), local);
}

// One row of the table below. The content is fixed at 100 x 50 by the test, and the expected box
// is in the parent's units.
struct BoxCase {
    const char* name;
    Vec2 position, anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class BoundingBox : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBox, IsTheContentRectangleInTheParentsSpace) {
    const BoxCase& c = GetParam();
    auto node = Node::create();
    node->setContentSize({100, 50});
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    // A parent transform must not leak into the box.
    auto parent = Node::create();
    // If the parent's transform did get in, the plain case would measure 300 x 150 instead of 100
    // x 50.
    parent->setPosition(500, 500);
    parent->setScale(3);
    parent->addChild(node);
    expectNear(node->boundingBox(), c.expected);
}

// Scaled by 2 about its centre, the box is 200 x 100 and starts at (10 - 100, 20 - 50) = (-90,
// -30). A negative scale still gives a positive size: 0.4 x 100 = 40. A clockwise quarter turn
// about the corner sends the width downwards and the height to the right, hence 50 x 100 starting
// at y = -100. The row names become part of the test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, BoundingBox,
    ::testing::Values(
        BoxCase{"plain", {10, 20}, {0, 0}, 1, 1, 0, {10, 20, 100, 50}},
        BoxCase{"centred_and_scaled", {10, 20}, {0.5f, 0.5f}, 2, 2, 0, {-90, -30, 200, 100}},
        BoxCase{"mirrored", {0, 0}, {0.5f, 0.5f}, -0.4f, 0.35f, 0, {-20, -8.75f, 40, 17.5f}},
        BoxCase{"quarter_turn", {0, 0}, {0, 0}, 1, 1, 90, {0, -100, 50, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// The point tested is the sprite's own position, the middle of the box with a centred anchor, so
// no texture size has to be set. Code that must not react to hidden nodes has to check visibility
// itself.
TEST_F(NodeTest, HitTestsIgnoreVisibilityAndOpacity) {
    auto marker = Sprite::create("marker.png");
    marker->setPosition(100, 100);
    marker->setVisible(false);
    marker->setOpacity(0);
    EXPECT_TRUE(marker->boundingBox().containsPoint({100, 100}));
}

// Children are sorted by z, and equals stay in the order they were added: a and c both have z 0,
// so a comes first, while b at -1 moves ahead of both.
TEST_F(NodeTest, ChildrenAreKeptInDrawingOrder) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    parent->addChild(a);
    parent->addChild(b, -1);
    parent->addChild(c);
    parent->addChild(d, 1);
    EXPECT_THAT(parent->getChildren(), ElementsAre(b, a, c, d));
    // The value is unchanged, but the call still moves the node behind c. Setting z is therefore
    // not a no-op, even with the same number.
    a->setLocalZOrder(0);  // set again: last among its equals
    EXPECT_THAT(parent->getChildren(), ElementsAre(b, c, a, d));
    // The list is already re-sorted when it is next read: d goes from last to first without a
    // frame or a visit in between.
    d->setLocalZOrder(-5);
    EXPECT_THAT(parent->getChildren(), ElementsAre(d, b, c, a));
}

// The front child is added before the one behind, so the expected order can come only from z.
// Hiding a node also hides its subtree: the child of the hidden sprite is itself visible, yet it
// is not drawn.
TEST_F(NodeTest, NegativeZDrawsBehindTheParentTheRestInFront) {
    auto parent = Sprite::create("parent.png");
    parent->addChild(Sprite::create("front.png"), 1);
    parent->addChild(Sprite::create("behind.png"), -1);
    auto hidden = Sprite::create("hidden.png");
    hidden->addChild(Sprite::create("under_hidden.png"));
    hidden->setVisible(false);
    parent->addChild(hidden, 2);
    RecordingRenderer renderer;
    parent->visit(renderer, AffineTransform::identity());
    EXPECT_THAT(renderer.images(), ElementsAre("behind.png", "parent.png", "front.png"));
}

// The short form of addChild reads z and tag from the child, so values set beforehand survive. The
// long form overwrites them.
TEST_F(NodeTest, AddingKeepsTheChildsOwnZAndTagUnlessGiven) {
    auto parent = Node::create();
    auto child = Node::create();
    child->setLocalZOrder(4);
    child->setTag(9);
    parent->addChild(child);
    EXPECT_EQ(child->getLocalZOrder(), 4);
    EXPECT_EQ(parent->getChildByTag(9), child.get());
    auto other = Node::create();
    parent->addChild(other, 2, 11);
    EXPECT_EQ(other->getLocalZOrder(), 2);
    EXPECT_EQ(parent->getChildByTag(11), other.get());
    // An unknown tag gives null, so callers have to check the result before using it.
    EXPECT_EQ(parent->getChildByTag(12), nullptr);
}

// After the first removal the child has no parent and its tag is no longer found, so each later
// call meets a missing target, the last one a null pointer. Callers need not check before
// removing.
TEST_F(NodeTest, RemovingTwiceOrRemovingStrangersDoesNothing) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child, 0, 3);
    parent->removeChild(child.get());
    parent->removeChild(child.get());
    child->removeFromParent();
    parent->removeChildByTag(3);
    parent->removeChild(nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
}

// The middle child goes first, to show that its neighbours with tags 1 and 3 stay.
TEST_F(NodeTest, RemoveByTagAndRemoveAll) {
    auto parent = Node::create();
    parent->addChild(Node::create(), 0, 1);
    parent->addChild(Node::create(), 0, 2);
    parent->addChild(Node::create(), 0, 3);
    parent->removeChildByTag(2);
    EXPECT_EQ(parent->getChildByTag(2), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// Two additions are refused: a child that already has a parent, and a node added to itself. Each
// leaves one line in the log and execution goes on, so the tree can be checked afterwards. To move
// a node, remove it from its old parent first.
TEST_F(NodeTest, AddingANodeThatHasAParentIsAnAssertionAndChangesNothing) {
    auto first = Node::create(), second = Node::create(), child = Node::create();
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first.get());
    EXPECT_EQ(second->getChildrenCount(), 0u);
    first->addChild(first);
    // The count is asserted, not just expected, because the next line indexes into the log.
    ASSERT_EQ(logLines().size(), 2u);
    EXPECT_THAT(logLines()[0], ::testing::HasSubstr("assertion"));
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    struct Hooked : Node {
        // Must be set before the node enters a scene, since both hooks write through it unchecked.
        std::vector<std::string>* log;
        void onEnter() override {
            // The overrides pass the call on to Node, whose own enter and exit work would
            // otherwise be skipped.
            Node::onEnter();
            log->push_back("enter");
        }
        void onExit() override {
            log->push_back("exit");
            Node::onExit();
        }
    };
    std::vector<std::string> log;
    auto branch = Node::create();
    auto leaf = std::make_shared<Hooked>();
    leaf->log = &log;
    // Having a parent is not enough to run: the branch is not in a scene yet.
    branch->addChild(leaf);
    EXPECT_FALSE(leaf->isRunning());
    auto scene = runScene();
    // Only the branch is added and later removed, but entering and leaving travel down to the leaf
    // below it.
    scene->addChild(branch);
    EXPECT_TRUE(leaf->isRunning());
    branch->removeFromParent();
    EXPECT_FALSE(leaf->isRunning());
    EXPECT_THAT(log, ElementsAre("enter", "exit"));
}

// Each node is dropped as soon as its id is read, so ids must not be reused after a node dies, as
// an address could be. The set drops duplicates, so a size of 100 means no id came twice.
TEST_F(NodeTest, IdsAreUniqueAndNamesTellEngineTypesFromGameClasses) {
    std::set<std::uint64_t> ids;
    for (int i = 0; i < 100; ++i) ids.insert(Node::create()->id());
    EXPECT_EQ(ids.size(), 100u);
    // A game class reports its own name through className() and its engine base through
    // typeName(). For a plain engine type className() is empty, so an empty result marks an engine
    // type.
    auto game = std::make_shared<OctopusView>();
    EXPECT_EQ(game->className(), "OctopusView");
    EXPECT_STREQ(game->typeName(), "Layer");
    EXPECT_EQ(Layer::create()->className(), "");
    EXPECT_STREQ(Sprite::create("x.png")->typeName(), "Sprite");
    EXPECT_STREQ(Scene::create()->typeName(), "Scene");
}

// Content size comes from the whole texture until a texture rectangle is set; then it is the
// rectangle's size, here 30 x 40 out of 80 x 40. Layout that depends on the size has to be redone
// after either call.
TEST_F(NodeTest, ASpritesContentFollowsItsTexture) {
    textures->setSize("small.png", 20, 10);
    textures->setSize("large.png", 80, 40);
    auto sprite = Sprite::create("small.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    EXPECT_EQ(sprite->imageName(), "small.png");
    sprite->setTexture("large.png");
    EXPECT_EQ(sprite->getContentSize(), Size(80, 40));
    EXPECT_EQ(sprite->imageName(), "large.png");
    sprite->setTextureRect(Rect(10, 0, 30, 40));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 40));
    EXPECT_EQ(sprite->getTextureRect(), Rect(10, 0, 30, 40));
}

// Anchor (0, 0) and the identity transform make the drawn corners equal to local coordinates.
// Corner 0 is the lower left and corner 2 the upper right of the image; flipping keeps that order
// and swaps their x values, 0 and 20.
TEST_F(NodeTest, AFlippedSpriteDrawsMirroredCorners) {
    textures->setSize("s.png", 20, 10);
    auto sprite = Sprite::create("s.png");
    sprite->setAnchorPoint({0, 0});
    sprite->setOpacity(128);
    sprite->setColor({10, 20, 30});
    RecordingRenderer plain, flipped;
    sprite->visit(plain, AffineTransform::identity());
    sprite->setFlippedX(true);
    sprite->visit(flipped, AffineTransform::identity());
    ASSERT_EQ(plain.draws.size(), 1u);
    ASSERT_EQ(flipped.draws.size(), 1u);
    EXPECT_EQ(plain.draws[0].corners[0], Vec2(0, 0));
    EXPECT_EQ(plain.draws[0].corners[2], Vec2(20, 10));
    EXPECT_EQ(flipped.draws[0].corners[0], Vec2(20, 0))
        << "the texture's left edge lands on the right";
    EXPECT_EQ(flipped.draws[0].corners[2], Vec2(0, 10));
    // The tint joins the sprite's colour with its opacity as alpha.
    EXPECT_EQ(plain.draws[0].tint, (Color4B{10, 20, 30, 128}));
}

// The expected rectangle is in fractions of the bar, from 0 to 1, not in pixels.
struct BarCase {
    const char* name;
    Vec2 midpoint, rate;
    float percent;
    Rect expectedFraction;
};

class ProgressBarShape : public NodeTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarShape, ShowsTheShareGrowingFromItsMidpoint) {
    const BarCase& c = GetParam();
    auto bar = ProgressBar::create("bar.png");
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percent);
    expectNear(bar->visibleFraction(), c.expectedFraction);
}

// On an axis with rate 1 the visible size is the percentage; with rate 0 it stays full. The origin
// is the midpoint times the hidden share: at 50 percent from the centre, 0.5 x (1 - 0.5) = 0.25.
// Values above 100 count as 100, and an empty bar keeps its full height with no width.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgressBarShape,
    ::testing::Values(BarCase{"from_the_left", {0, 0}, {1, 0}, 25, {0, 0, 0.25f, 1}},
                      BarCase{"from_the_bottom", {0.5f, 0}, {0, 1}, 40, {0, 0, 1, 0.4f}},
                      BarCase{
                          "from_the_centre", {0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
                      BarCase{"clamped_above_full", {0, 0}, {1, 0}, 130, {0, 0, 1, 1}},
                      BarCase{"empty", {0, 0}, {1, 0}, 0, {0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A quarter of the 20 rows is 5. In the image these are rows 15 to 20, but on screen, where y
// points up, they reach from 0 to 5. Drawing the quad at full height would stretch the strip.
TEST_F(NodeTest, AProgressBarDrawsOnlyItsVisiblePart) {
    textures->setSize("fill.png", 100, 20);
    auto bar = ProgressBar::create("fill.png");
    bar->setAnchorPoint({0, 0});
    bar->setMidpoint({0.5f, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(25);
    RecordingRenderer renderer;
    bar->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.draws.size(), 1u);
    // The bottom quarter of the content is the bottom quarter of the image (rows run top-down).
    EXPECT_EQ(renderer.draws[0].source, Rect(0, 15, 100, 5));
    EXPECT_EQ(renderer.draws[0].corners[2], Vec2(100, 5));
    EXPECT_EQ(bar->imageName(), "fill.png");
}

// The fake measurer gives 10 units per character and the font size as height, so "hello" is 50 x
// 24. Changing the string has to measure again, giving 20 x 24 for "hi".
TEST_F(NodeTest, ALabelDrawsItsTextAndMeasuresThroughTheMeasurer) {
    Label::setMeasurer([](const std::string& text, const std::string&, float size) {
        return Size(static_cast<float>(text.size()) * 10, size);
    });
    auto label = Label::create("hello", "arial", 24);
    EXPECT_EQ(label->getContentSize(), Size(50, 24));
    label->setString("hi");
    EXPECT_EQ(label->getContentSize(), Size(20, 24));
    RecordingRenderer renderer;
    label->visit(renderer, AffineTransform::identity());
    EXPECT_THAT(renderer.images(), ElementsAre("text:hi"));
    // The measurer is shared by all labels, not held by this one; left in place, it would carry
    // over into later tests. The checks above are expectations, so a failed one still lets this
    // line run.
    Label::setMeasurer(nullptr);
}

}  // namespace
