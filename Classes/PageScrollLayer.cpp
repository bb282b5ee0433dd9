/*
 * Scrolls a vertical stack of pages by moving the whole layer. Page p is at rest when the layer's
 * y is pageHeight_ * (1 - p), and the drag, the settling moves and the page check all build on
 * that rule. A touch records its start height, moves shift the layer from the current page's rest
 * position, and the lift decides whether to turn a page or spring back. Meanwhile a callback
 * scheduled between onEnter and onExit turns the layer's y into Which_Page.
 */
#include "Classes/PageScrollLayer.h"

#include "Classes/GameGlobals.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/director/Director.h"

eng::Size s;

namespace {
constexpr float kSettleSeconds = 0.3f;
constexpr int kSwipeFraction = 7;  // a swipe longer than 1/7 of a page turns it
}  // namespace

eng::Ptr<PageScrollLayer> PageScrollLayer::create(const std::vector<eng::Ptr<eng::Layer>>& pages,
                                                  int offset, eng::Rect touchRect) {
    auto layer = std::make_shared<PageScrollLayer>();
    if (!layer->init(pages, offset, touchRect)) return nullptr;
    return layer;
}

bool PageScrollLayer::init(const std::vector<eng::Ptr<eng::Layer>>& pages, int offset,
                           eng::Rect touchRect) {
    eng::Size window = eng::director().winSize();
    pageHeight_ = static_cast<int>(window.height - static_cast<float>(offset));
    s = window;
    pageCount_ = static_cast<int>(pages.size());
    currentPage_ = 1;
    touchRect_ = touchRect;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i]->setAnchorPoint({0, 0});
        // Page i sits i page heights up, so with a height of 480 the second page is at y 480 and
        // shows when the layer moves to -480.
        pages[i]->setPosition(0, static_cast<float>(static_cast<int>(i) * pageHeight_));
        addChild(pages[i]);
    }
    setTouchEnabled(true);
    return true;
}

void PageScrollLayer::onEnter() {
    eng::Layer::onEnter();
    schedule(&PageScrollLayer::Page_CHeck, 0);
}

void PageScrollLayer::onExit() {
    unschedule(&PageScrollLayer::Page_CHeck);
    eng::Layer::onExit();
}

void PageScrollLayer::registerWithTouchDispatcher() {
    eng::touchDispatcher().addTargetedHandler(this, 0, false);
}

void PageScrollLayer::settleTo(eng::Vec2 position) {
    runAction(eng::EaseBackOut::create(eng::MoveTo::create(kSettleSeconds, position)));
}

void PageScrollLayer::moveToPage(int page) {
    settleTo({0, static_cast<float>(pageHeight_ * (1 - page))});
    currentPage_ = page;
}

void PageScrollLayer::GoToPage(int page) {
    moveToPage(page);
}

void PageScrollLayer::moveToNextPage() {
    // The target is worked out from the old currentPage_, so the increment must come after it:
    // from page 1 at height 480 the layer goes to -480, the rest position of page 2. There is no
    // range check here; onTouchEnded makes it before calling.
    settleTo({0, static_cast<float>(-(pageHeight_ * currentPage_))});
    currentPage_ += 1;
}

void PageScrollLayer::moveToPreviousPage() {
    settleTo({0, static_cast<float>((2 - currentPage_) * pageHeight_)});
    currentPage_ -= 1;
}

// Touches are measured in the parent's space because the layer itself moves during a drag; in its
// own space the start point would shift along with it.
eng::Vec2 PageScrollLayer::inParent(const eng::Touch& touch) const {
    const eng::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace(touch.location()) : touch.location();
}

bool PageScrollLayer::onTouchBegan(eng::Touch* touch) {
    touchStartY_ = inParent(*touch).y;
    return true;
}

void PageScrollLayer::onTouchMoved(eng::Touch* touch) {
    eng::Vec2 point = inParent(*touch);
    if (!touchRect_.containsPoint(point)) return;
    setPosition(0, static_cast<float>(pageHeight_ * (1 - currentPage_)) + (point.y - touchStartY_));
}

void PageScrollLayer::onTouchEnded(eng::Touch* touch) {
    eng::Vec2 point = inParent(*touch);
    // In whole points, against a threshold that is itself an integer division.
    int distance = static_cast<int>(point.y) - static_cast<int>(touchStartY_);
    if (!touchRect_.containsPoint(point)) {
        // Lifting outside the touch area turns no page, however long the swipe was.
        moveToPage(currentPage_);
    } else if (distance < pageHeight_ / -kSwipeFraction && currentPage_ < pageCount_) {
        eng::audio().playEffect("scroll.mp3");
        moveToNextPage();
        level_count = 2;
    } else if (distance > pageHeight_ / kSwipeFraction && currentPage_ >= 2) {
        eng::audio().playEffect("scroll.mp3");
        moveToPreviousPage();
        level_count = 1;
    } else {
        moveToPage(currentPage_);
    }
}

void PageScrollLayer::onTouchCancelled(eng::Touch* touch) {
    onTouchEnded(touch);
}

void PageScrollLayer::Page_CHeck(float) {
    float y = getPositionY();
    if (s != eng::Size(320, 480)) {
        Which_Page = y == 0 ? 1 : 2;
        return;
    }
    constexpr int kSmallPageHeight = 480;
    constexpr int kSmallPages = 11;
    Which_Page = 0;
    for (int page = 1; page <= kSmallPages; ++page) {
        // Exact comparison, so a layer between two rest positions leaves Which_Page at 0; y -960
        // gives page 3.
        if (y == static_cast<float>(-kSmallPageHeight * (page - 1))) Which_Page = page;
    }
}
