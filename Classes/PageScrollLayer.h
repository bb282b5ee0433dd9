#pragma once
// Vertically stacked pages that follow the finger and settle on the
// neighbouring page (or spring back) when it lifts. Publishes every frame which
// page is on screen (Which_Page) and records the page the player paged to
// (level_count). Claims touches at priority 0 without swallowing them, so the
// layer underneath sees the same touches.
#include "engine/scene/Layer.h"

#include <vector>

// The window size when the last scroll layer was created; the page check reads it.
extern eng::Size s;

class PageScrollLayer : public eng::Layer {
public:
    // `pages` bottom to top; the page height is the window height minus `offset`;
    // drags are followed only inside `touchRect` (window points).
    static eng::Ptr<PageScrollLayer> create(const std::vector<eng::Ptr<eng::Layer>>& pages,
                                            int offset, eng::Rect touchRect);
    bool init(const std::vector<eng::Ptr<eng::Layer>>& pages, int offset, eng::Rect touchRect);

    void moveToPage(int page);
    void GoToPage(int page);
    void moveToNextPage();
    void moveToPreviousPage();
    void Page_CHeck(float dt = 0);

    int currentPage() const { return currentPage_; }
    int pageHeight() const { return pageHeight_; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    // A touch the system took away settles like a lifted one.
    void onTouchCancelled(eng::Touch* touch) override;

protected:
    void registerWithTouchDispatcher() override;

private:
    eng::Vec2 inParent(const eng::Touch& touch) const;
    void settleTo(eng::Vec2 position);

    int pageHeight_ = 0;
    int pageCount_ = 0;
    int currentPage_ = 1;
    eng::Rect touchRect_;
    float touchStartY_ = 0;
};
